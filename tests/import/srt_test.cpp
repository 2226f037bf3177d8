#include "import/srtimport.hpp"
#include "timecode/vxsr.hpp"

#include <gtest/gtest.h>

using namespace tarvok;
using enum vxsr::tcstd;

namespace {

TEST(Srt, MillisecondsToFrames) {
    struct {
        const char* thou;
        vxsr::tcstd std;
        const char* frames;
    } cases[] = {
        {"000", fps25, "00"}, {"040", fps25, "01"}, {"400", fps25, "10"}, {"999", fps25, "24"},
        {"500", fps30, "15"}, {"999", fps30, "29"}, {"999", fps24, "23"}, {"960", fps30drop, "28"},
        {"", fps25, "00"},    {"x12", fps25, "00"}, {"4", fps25, "00"},   {"40:", fps25, "01"},
    };
    for (auto& c : cases)
        EXPECT_EQ(thou2frm(c.thou, c.std), c.frames) << c.thou << " @" << static_cast<int>(c.std);
}

TEST(Srt, SrtTimeToTimecode) {
    struct {
        const char* time;
        vxsr::tcstd std;
        const char* tc;
    } cases[] = {
        {"00:00:24,400", fps25, "00:00:24:10"},
        {"00:00:24,400", fps30, "00:00:24:12"},
        {"00:00:24,400", fps24, "00:00:24:09"},
        // Position values after the end time: only three characters after the comma count.
        {"00:00:24,400 X1:100 X2:200", fps25, "00:00:24:10"},
        // No comma: empty prefix, the first three characters read as milliseconds.
        {"00:00:20.000", fps25, ":00"},
        {"999.000", fps25, ":24"},
        {"01:02:03,", fps25, "01:02:03:00"},
        {"", fps25, ":00"},
    };
    for (auto& c : cases)
        EXPECT_EQ(splitsrt(c.time, c.std), c.tc) << c.time << " @" << static_cast<int>(c.std);
}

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
    EXPECT_EQ(got.rows, (std::vector<std::string>{"1", "00:00:20,000 --> 00:00:24,400", "Hello",
                                                  "there", ""}));
}

TEST(Srt, TextLineRules) {
    srtcontent got = parsesrt("stray text before any number\n"
                              "00:00:01,000 --> 00:00:02,000\n"
                              "  1  \n"
                              "00:00:20,000 --> 00:00:24,400 X1:100\n"
                              "  first  \n"
                              "second\n"
                              "third\n"
                              "\n"
                              "2\n"
                              "00:00:30,000 --> 00:00:31,000\n"
                              "The year was\n"
                              "1999\n"
                              "and then some\n"
                              "12345\n"
                              "\n"
                              "3\n"
                              "00:00:40.000  -->  00:00:41.000\n"
                              "Dots\n",
                              fps25);
    ASSERT_EQ(got.cues.size(), 4u);
    // Lines before the first number, the early time line included, reach no cue.
    EXPECT_EQ(got.cues[0].qnum, "1");
    EXPECT_EQ(got.cues[0].qline1, "first");
    EXPECT_EQ(got.cues[0].qline2, "third"); // only the last further line is kept
    EXPECT_EQ(got.cues[0].rawout, "00:00:24,400 X1:100");
    EXPECT_EQ(got.cues[0].qout, "00:00:24:10");
    EXPECT_EQ(got.cues[1].qline1, "The year was");
    EXPECT_EQ(got.cues[1].qline2, "");
    // A four-character line starting with a digit is a sequence number.
    EXPECT_EQ(got.cues[2].qnum, "1999");
    EXPECT_EQ(got.cues[2].qin, "");
    EXPECT_EQ(got.cues[2].qline1, "and then some");
    // Five digits are text of the current cue.
    EXPECT_EQ(got.cues[2].qline2, "12345");
    // Dots and doubled blanks give malformed times rather than failing.
    EXPECT_EQ(got.cues[3].qnum, "3");
    EXPECT_EQ(got.cues[3].rawin, "00:00:40.000");
    EXPECT_EQ(got.cues[3].rawout, "-->  00:00:41.000");
    EXPECT_EQ(got.cues[3].qin, ":00");
    EXPECT_EQ(got.cues[3].qout, ":00");
    EXPECT_EQ(got.cues[3].qline1, "Dots");
    EXPECT_EQ(got.rows.size(), 18u);
    EXPECT_EQ(got.rows[2], "  1  ");
}

TEST(Srt, NumberOfCharactersNotBytes) {
    // "1é" is three bytes but two characters: a sequence number.
    srtcontent got = parsesrt("1\xC3\xA9\n1\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\n", fps25);
    ASSERT_EQ(got.cues.size(), 1u);
    EXPECT_EQ(got.cues[0].qnum, "1\xC3\xA9");
    EXPECT_EQ(got.cues[0].qline1, "1\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
}

TEST(Srt, LongFileHasNoCap) {
    // Past 9999 the sequence numbers have five digits: still cues, since a
    // time line follows them.
    std::string text;
    constexpr int count = 12000;
    for (int n = 1; n <= count; ++n) {
        text += std::to_string(n) + "\n";
        text += vxsr::frms2str(n * 100, fps25).substr(0, 8) + ",040 --> 00:00:00,000\n";
        text += "Line " + std::to_string(n) + "\n\n";
    }
    srtcontent got = parsesrt(text, fps25);
    ASSERT_EQ(got.cues.size(), static_cast<size_t>(count));
    EXPECT_EQ(got.rows.size(), 4u * count);
    for (int i : {0, 2000, 2001, 2002, 9998, 9999, 10000, count - 1}) {
        const cuedata& q = got.cues[static_cast<size_t>(i)];
        EXPECT_EQ(q.qnum, std::to_string(i + 1));
        EXPECT_EQ(q.qline1, "Line " + std::to_string(i + 1));
        EXPECT_EQ(q.infrms, (i + 1) * 100 / 25 * 25 + 1) << i;
    }
}

} // namespace
