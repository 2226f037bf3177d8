/*
 * Checks parsesrt, which reads SubRip text at a given rate into cues: a number, raw and converted
 * in and out times, frame counts and at most two text lines, plus the file's rows as read and the
 * rows whose time could not be read. expectcues compares the number, the converted times and the
 * two lines against compact tables. The counting tests check that countsubtitles and
 * subtitlesexpected count arrows and rows however the text falls around a block boundary.
 */
#include "import/srtimport.hpp"
#include "text/textutil.hpp"
#include "timecode/vxsr.hpp"

#include <gtest/gtest.h>

#include <tuple>

using namespace tarvok;
using enum vxsr::tcstd;

namespace {

/// A cue as the tables below expect it.
struct cuewant {
    const char* qnum;
    // The in time as a converted timecode, or empty when the subtitle has no readable time line;
    // qout follows the same rule.
    const char* qin;
    const char* qout;
    const char* qline1;
    const char* qline2;
};

// The count is asserted first so that got.cues[i] below stays in range. The name and index label
// each failure.
void expectcues(const srtcontent& got, const std::vector<cuewant>& want, const char* name) {
    ASSERT_EQ(got.cues.size(), want.size()) << name;
    for (size_t i = 0; i < want.size(); ++i) {
        const cuedata& q = got.cues[i];
        const cuewant& w = want[i];
        EXPECT_EQ(q.qnum, w.qnum) << name << " cue " << i;
        EXPECT_EQ(q.qin, w.qin) << name << " cue " << i;
        EXPECT_EQ(q.qout, w.qout) << name << " cue " << i;
        EXPECT_EQ(q.qline1, w.qline1) << name << " cue " << i;
        EXPECT_EQ(q.qline2, w.qline2) << name << " cue " << i;
    }
}

// At 25 fps, 24,400 ms is 24 s plus 0.4 × 25 = 10 frames, giving "00:00:24:10" and 24 × 25 + 10 =
// 610 frames; 20 s gives 500. rows keeps every line, including the final empty one.
TEST(Srt, BlockBecomesCue) {
    srtcontent got = parsesrt("1\n00:00:20,000 --> 00:00:24,400\nHello\nthere\n\n", fps25);
    ASSERT_EQ(got.cues.size(), 1u);
    const cuedata& q = got.cues[0];
    EXPECT_EQ(q.qnum, "1");
    EXPECT_EQ(q.rawin, "00:00:20,000");
    EXPECT_EQ(q.rawout, "00:00:24,400");
    EXPECT_EQ(q.qin, "00:00:20:00");
    EXPECT_EQ(q.qout, "00:00:24:10");
    EXPECT_EQ(q.infrms, 500);
    EXPECT_EQ(q.outfrms, 610);
    EXPECT_EQ(q.qline1, "Hello");
    EXPECT_EQ(q.qline2, "there");
    EXPECT_EQ(q.qchar, "");
    EXPECT_TRUE(q.io);
    EXPECT_TRUE(got.badtimes.empty());
    EXPECT_EQ(got.rows, (std::vector<std::string>{"1", "00:00:20,000 --> 00:00:24,400", "Hello",
                                                  "there", ""}));
}

TEST(Srt, NumbersTimeLinesAndText) {
    const char* t1 = "00:00:01,000 --> 00:00:02,000\n";
    const char* t2 = "00:00:03,000 --> 00:00:04,000\n";
    const char* t3 = "00:00:05,000 --> 00:00:06,000\n";
    struct {
        const char* name;
        std::string text;
        std::vector<cuewant> cues;
        // The 0-based row indexes left untimed: the time line that could not be read, or the
        // number line of a subtitle with no time line. In the orphan case, rows 5 and 12 hold "2"
        // and "4".
        std::vector<size_t> badtimes;
    } cases[] = {
        {"no numbers at all", std::string(t1) + "A\n\n" + t2 + "B\n",
         {{"1", "00:00:01:00", "00:00:02:00", "A", ""}, {"2", "00:00:03:00", "00:00:04:00", "B", ""}},
         {}},
        {"one number missing: counted on from the previous",
         std::string("7\n") + t1 + "A\n\n" + t2 + "B\n\n9\n" + t3 + "C\n",
         {{"7", "00:00:01:00", "00:00:02:00", "A", ""},
          {"8", "00:00:03:00", "00:00:04:00", "B", ""},
          {"9", "00:00:05:00", "00:00:06:00", "C", ""}},
         {}},
        {"a time line before any number starts the first cue",
         std::string("stray text\n") + t1 + "A\n",
         {{"1", "00:00:01:00", "00:00:02:00", "A", ""}}, {}},
        {"digit lines in the text: a number only before a time line",
         std::string("1\n") + t1 + "The year was\n1999\n100%\n" + t2 + "B\n\n10000\n" + t3 +
             "C\n",
         {{"1", "00:00:01:00", "00:00:02:00", "The year was", "100%"},
          {"2", "00:00:03:00", "00:00:04:00", "B", ""},
          {"10000", "00:00:05:00", "00:00:06:00", "C", ""}},
         {}},
        {"three text lines: the first and the last; blank lines inside are skipped",
         std::string("1\n") + t1 + "first\n\nsecond\n  third  \n",
         {{"1", "00:00:01:00", "00:00:02:00", "first", "third"}}, {}},
        {"a subtitle without its time line keeps its number and text; the cue before is intact",
         std::string("1\n") + t1 + "A\nA2\n\n2\nOrphan\n\n3\n" + t3 + "C\n\n4\n",
         {{"1", "00:00:01:00", "00:00:02:00", "A", "A2"},
          {"2", "", "", "Orphan", ""},
          {"3", "00:00:05:00", "00:00:06:00", "C", ""},
          {"4", "", "", "", ""}},
         {5, 12}},
        {"time lines that cannot be read leave the times empty and are counted",
         std::string("1\n-0:00:04,567 --> 00:00:05,000\nNeg\n\n2\n         --> 00:00:02,000\nNo start\n\n"
                     "3\nabc --> def\nWords\n\n4\n") + t3 + "Fine\n",
         {{"1", "", "", "Neg", ""},
          {"2", "", "", "No start", ""},
          {"3", "", "", "Words", ""},
          {"4", "00:00:05:00", "00:00:06:00", "Fine", ""}},
         {1, 5, 9}},
        {"a number whose time line comes after blank lines still numbers the subtitle",
         std::string("5\n\n\n") + t1 + "A\n",
         {{"5", "00:00:01:00", "00:00:02:00", "A", ""}}, {}},
        {"digits between blank lines, or before blank lines at the end, are text",
         std::string("1\n") + t1 + "A\n\n42\n\nB\n\n43\n\n\n",
         {{"1", "00:00:01:00", "00:00:02:00", "A", "43"}}, {}},
        {"digits opening the file's last block, without a line end, number an untimed subtitle",
         std::string("1\n") + t1 + "A\n\n2",
         {{"1", "00:00:01:00", "00:00:02:00", "A", ""}, {"2", "", "", "", ""}},
         {4}},
        {"formatting in the text is removed",
         std::string("1\n") + t1 + "{\\an8}<i>Tom &amp; Jerry</i>\n<font color=\"red\">red</font>\n",
         {{"1", "00:00:01:00", "00:00:02:00", "Tom & Jerry", "red"}}, {}},
        {"a first line of tags alone takes no line", std::string("1\n") + t1 + "<i>\nline A\nline B</i>\n",
         {{"1", "00:00:01:00", "00:00:02:00", "line A", "line B"}}, {}},
        {"nor does a last one", std::string("1\n") + t1 + "<font color=red>\nA\nB\n</font>\n",
         {{"1", "00:00:01:00", "00:00:02:00", "A", "B"}}, {}},
        {"an override block alone is a line that shows nothing",
         std::string("1\n") + t1 + "{\\an8}\nA\n",
         {{"1", "00:00:01:00", "00:00:02:00", "", "A"}}, {}},
        {"blank lines only", " \n\n\t\n", {}, {}},
    };
    // Every case is read at 25 fps, so a whole second always ends as frame 00.
    for (const auto& c : cases) {
        srtcontent got = parsesrt(c.text, fps25);
        expectcues(got, c.cues, c.name);
        EXPECT_EQ(got.badtimes, c.badtimes) << c.name;
    }
}

// rows keep the blanks and entities as written. rawin and rawout are split at the arrow with its
// blanks dropped, and rawout keeps the trailing "X1:1". The in time 1.5 s gives 0.5 × 25 = 12.5,
// which is cut to frame 12.
TEST(Srt, RawRowsKeepTheFileAsRead) {
    const std::string text = "1\n00:00:01.5  -->  00:00:02,000 X1:1\n  <i>Hi &amp; bye</i>  \n\n";
    srtcontent got = parsesrt(text, fps25);
    EXPECT_EQ(got.rows, (std::vector<std::string>{"1", "00:00:01.5  -->  00:00:02,000 X1:1",
                                                  "  <i>Hi &amp; bye</i>  ", ""}));
    ASSERT_EQ(got.cues.size(), 1u);
    EXPECT_EQ(got.cues[0].rawin, "00:00:01.5");
    EXPECT_EQ(got.cues[0].rawout, "00:00:02,000 X1:1");
    EXPECT_EQ(got.cues[0].qin, "00:00:01:12");
    EXPECT_EQ(got.cues[0].qout, "00:00:02:00");
    EXPECT_EQ(got.cues[0].qline1, "Hi & bye");
}

TEST(Srt, NumberOfCharactersNotBytes) {
    // A line of other characters than digits is text, however short.
    srtcontent got = parsesrt("1\n00:00:01,000 --> 00:00:02,000\n1\xC3\xA9\n", fps25);
    ASSERT_EQ(got.cues.size(), 1u);
    EXPECT_EQ(got.cues[0].qline1, "1\xC3\xA9");
}

TEST(Srt, ExpectedSubtitlesCountEveryArrow) {
    // Arrows and line ends at every place around the counter's blocks of 255
    // bytes, and dashes and ">" that make no arrow.
    for (size_t at = 0; at < 520; ++at) {
        // 600 filler bytes hold a moving arrow, decoys at 560 that form no arrow, and a fixed
        // arrow at 590. That makes two real arrows, for an expected count of 3.
        std::string text(600, 'x');
        text.replace(at, 3, "-->");
        text.replace(560, 6, "-> ->>");
        text.replace(590, 3, "-->");
        // The line feed sits 300 bytes from the moving arrow, so the two never overlap. Line feeds
        // from 588 on are skipped to keep them off the arrow at 590.
        if (const size_t lf = (at + 300) % 600; lf < 588) text[lf] = '\n'; // away from the arrows
        EXPECT_EQ(subtitlesexpected(text), 3u) << at;
        const subtitlecount count = countsubtitles(text);
        EXPECT_EQ(count.cues, 3u) << at;
        EXPECT_EQ(count.rows, linebound(text)) << at;
    }
    // rows is one more than the number of line feeds, and CRLF counts as one. cues is one more
    // than the number of arrows, so "" gives 1 and "-->\r\n-->" gives 3.
    for (const auto& [text, rows, cues] : {std::tuple<const char*, size_t, size_t>{"", 1, 1},
                                           {"\n", 2, 1},
                                           {"\n\n-->\n", 4, 2},
                                           {"-->\r\n-->", 2, 3}}) {
        EXPECT_EQ(countsubtitles(text).rows, rows) << text;
        EXPECT_EQ(countsubtitles(text).cues, cues) << text;
    }
    EXPECT_EQ(subtitlesexpected(""), 1u);
    EXPECT_EQ(subtitlesexpected("--"), 1u);
    // "--->" holds an arrow from its second dash, so "--->-->" has two arrows and gives 3.
    EXPECT_EQ(subtitlesexpected("--->-->"), 3u);
}

TEST(Srt, LongFileHasNoCap) {
    // Past 9999 the sequence numbers have five digits: still cues, since a
    // time line follows them.
    std::string text;
    // 12000 subtitles go past the 9999 mark, and each takes four rows: number, time line, text and
    // a blank line.
    constexpr int count = 12000;
    for (int n = 1; n <= count; ++n) {
        text += std::to_string(n) + "\n";
        // The in time is the hh:mm:ss part of n × 100 frames plus 40 ms. The out time of zero is
        // not what is checked here.
        text += vxsr::frms2str(n * 100, fps25).substr(0, 8) + ",040 --> 00:00:00,000\n";
        text += "Line " + std::to_string(n) + "\n\n";
    }
    srtcontent got = parsesrt(text, fps25);
    ASSERT_EQ(got.cues.size(), static_cast<size_t>(count));
    EXPECT_EQ(got.rows.size(), 4u * count);
    // The sampled indexes include the boundary where the numbers go from four to five digits.
    for (int i : {0, 2000, 2001, 2002, 9998, 9999, 10000, count - 1}) {
        const cuedata& q = got.cues[static_cast<size_t>(i)];
        EXPECT_EQ(q.qnum, std::to_string(i + 1));
        EXPECT_EQ(q.qline1, "Line " + std::to_string(i + 1));
        // n × 100 frames is a whole number of seconds at 25 fps, and 40 ms adds one frame. So
        // subtitle 1 starts at 00:00:04,040, which is 4 × 25 + 1 = 101 frames.
        EXPECT_EQ(q.infrms, (i + 1) * 100 / 25 * 25 + 1) << i;
    }
}

} // namespace
