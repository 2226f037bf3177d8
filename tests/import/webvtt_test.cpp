/*
 * Checks parsewebvtt, which reads WebVTT text at a given rate into an srtcontent. The result holds
 * the cues with their number, timecodes, character and two text lines, the raw rows of the text,
 * the rows whose time could not be read, and a count of cues not set off by blank lines. The
 * header and the STYLE, REGION and NOTE blocks give no cue, while a time line outside them starts
 * one even in an odd block.
 */
#include "import/webvtt.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarvok;
using enum vxsr::tcstd;

namespace {

TEST(WebVtt, BlocksWithoutCuesAreSkipped) {
    const std::string text = "WEBVTT - a film\n"
                             "Kind: captions\n"
                             "\n"
                             "STYLE\n"
                             "::cue { color: yellow }\n"
                             "\n"
                             "REGION\n"
                             "id:bill width:40%\n"
                             "\n"
                             "NOTE written by hand\n"
                             "00:00:00.000 --> 00:00:00.500 in a note is no cue\n"
                             "\n"
                             "12\n"
                             "00:01.000 --> 00:02.500 align:start line:90%\n"
                             "<v Anna>Morning,</v>\n"
                             "<c.loud>all of you</c> &amp; me\n"
                             "\n"
                             "intro-2\n"
                             "01:00:03.000 --> 01:00:04.000\n"
                             "Named\n"
                             "\n"
                             "00:00:05.000 --> 00:00:06.040\n"
                             "No identifier\n"
                             "\n"
                             "NOTE\n"
                             "a closing remark\n"
                             "\n"
                             "7\n"
                             "-00:00:07.000 --> 00:00:08.000\n"
                             "Bad start\n"
                             "\n"
                             "STYLEISH words\n"
                             "00:00:09.000 --> 00:00:10.000\n"
                             "Not a style block\n";
    const srtcontent got = parsewebvtt(text, fps25);
    // A numeric identifier gives the cue's number, and otherwise numbering counts on from the last
    // cue: intro-2 and the unnamed cue become 13 and 14 after 12, and the cue after 7 is 8. Times
    // truncate to frames, so 2.500 s ends on frame 12 and 6.040 s on frame 1. The cue with a
    // negative start still appears, with both times empty.
    struct {
        const char* qnum;
        const char* qin;
        const char* qout;
        const char* qline1;
        const char* qline2;
    } want[] = {
        {"12", "00:00:01:00", "00:00:02:12", "Morning,", "all of you & me"},
        {"13", "01:00:03:00", "01:00:04:00", "Named", ""},
        {"14", "00:00:05:00", "00:00:06:01", "No identifier", ""},
        {"7", "", "", "Bad start", ""},
        {"8", "00:00:09:00", "00:00:10:00", "Not a style block", ""},
    };
    ASSERT_EQ(got.cues.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(got.cues[i].qnum, want[i].qnum) << i;
        EXPECT_EQ(got.cues[i].qin, want[i].qin) << i;
        EXPECT_EQ(got.cues[i].qout, want[i].qout) << i;
        EXPECT_EQ(got.cues[i].qline1, want[i].qline1) << i;
        EXPECT_EQ(got.cues[i].qline2, want[i].qline2) << i;
    }
    // The raw out time keeps the cue settings written after it on the line.
    EXPECT_EQ(got.cues[0].rawout, "00:02.500 align:start line:90%");
    // Rows count from 0 across the whole text, blank rows included, so the negative time line is
    // row 28 of 34. Row 14 keeps its voice tag because rows are stored as read.
    EXPECT_EQ(got.badtimes, std::vector<size_t>{28});
    EXPECT_EQ(got.rows.size(), 34u);
    EXPECT_EQ(got.rows[14], "<v Anna>Morning,</v>");
}

// The cue with no identifier is numbered 1, alpha is numbered 2 after it, and CR LF ends are read
// like LF.
TEST(WebVtt, FirstCueWithoutIdentifierAndCrlf) {
    const srtcontent got =
        parsewebvtt("WEBVTT\r\n\r\n00:00:01.000 --> 00:00:02.000\r\nOne\r\n\r\nalpha\r\n"
                    "00:00:03.000 --> 00:00:04.000\r\nTwo\r\n",
                    fps25);
    ASSERT_EQ(got.cues.size(), 2u);
    EXPECT_EQ(got.cues[0].qnum, "1");
    EXPECT_EQ(got.cues[0].qline1, "One");
    EXPECT_EQ(got.cues[1].qnum, "2");
    EXPECT_EQ(got.cues[1].qline1, "Two");
}

// Cues as real files write them: without the blank lines between, under the
// header, with lines of blanks, with voices.
TEST(WebVtt, CueStructureAsWrittenInTheWild) {
    const char* t1 = "00:00:01.000 --> 00:00:02.000\n";
    const char* t2 = "00:00:03.000 --> 00:00:04.000\n";
    const char* t3 = "00:00:05.000 --> 00:00:06.000\n";
    struct want {
        const char* qnum;
        const char* qin;
        const char* qchar;
        const char* qline1;
        const char* qline2;
    };
    // unseparated counts the cues whose time line neither opens a blank-separated block nor
    // follows that block's first line. In these cases that means back-to-back cues 2 and 3, a cue
    // right under the Kind line, and a cue after two stray lines.
    struct {
        const char* name;
        std::string text;
        std::vector<want> cues;
        size_t unseparated;
    } cases[] = {
        {"a line of blanks is no line of the cue",
         std::string("WEBVTT\n\n") + t1 + " \nfirst real line\n",
         {{"1", "00:00:01:00", "", "first real line", ""}}, 0},
        {"cues without blank lines between",
         std::string("WEBVTT\n\n1\n") + t1 + "A\n2\n" + t2 + "B\nB2\n" + t3 + "C\n",
         {{"1", "00:00:01:00", "", "A", ""},
          {"2", "00:00:03:00", "", "B", "B2"},
          {"3", "00:00:05:00", "", "C", ""}},
         2},
        {"the first cue right under the header",
         std::string("WEBVTT\nKind: captions\n") + t1 + "Hello\n\n" + t2 + "There\n",
         {{"1", "00:00:01:00", "", "Hello", ""}, {"2", "00:00:03:00", "", "There", ""}}, 1},
        {"a time line in a comment block starts no cue",
         std::string("WEBVTT\n\nNOTE\n") + t1 + "\n" + t2 + "B\n",
         {{"1", "00:00:03:00", "", "B", ""}}, 0},
        {"a block that starts with words still gives its cue",
         std::string("WEBVTT\n\nstray words\nmore\n") + t1 + "A\n",
         {{"1", "00:00:01:00", "", "A", ""}}, 1},
        {"the first voice names the character; the text keeps the words",
         std::string("WEBVTT\n\n") + t1 + "<v Anna>Hello</v>\n<v Bob>Hi</v>\n\n" + t2 +
             "<v.loud Anna Smith>Ho <c.yellow>ho</c>\n\n" + t3 + "<v>nobody</v>\n",
         {{"1", "00:00:01:00", "Anna", "Hello", "Hi"},
          {"2", "00:00:03:00", "Anna Smith", "Ho ho", ""},
          {"3", "00:00:05:00", "", "nobody", ""}},
         0},
        {"a voice alone on its line",
         std::string("WEBVTT\n\n") + t1 + "<v Anna>\nHello\n",
         {{"1", "00:00:01:00", "Anna", "Hello", ""}}, 0},
    };
    for (const auto& c : cases) {
        // qchar takes the name of the first <v> tag, leaving out any class written after a dot.
        // Later voices in the cue don't replace it, and a <v> with no name leaves qchar empty.
        const srtcontent got = parsewebvtt(c.text, fps25);
        ASSERT_EQ(got.cues.size(), c.cues.size()) << c.name;
        for (size_t i = 0; i < c.cues.size(); ++i) {
            EXPECT_EQ(got.cues[i].qnum, c.cues[i].qnum) << c.name << " " << i;
            EXPECT_EQ(got.cues[i].qin, c.cues[i].qin) << c.name << " " << i;
            EXPECT_EQ(got.cues[i].qchar, c.cues[i].qchar) << c.name << " " << i;
            EXPECT_EQ(got.cues[i].qline1, c.cues[i].qline1) << c.name << " " << i;
            EXPECT_EQ(got.cues[i].qline2, c.cues[i].qline2) << c.name << " " << i;
        }
        EXPECT_EQ(got.unseparated, c.unseparated) << c.name;
    }
}

} // namespace
