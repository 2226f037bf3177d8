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
    EXPECT_EQ(got.cues[0].rawout, "00:02.500 align:start line:90%");
    EXPECT_EQ(got.badtimes, std::vector<size_t>{28});
    EXPECT_EQ(got.rows.size(), 34u);
    EXPECT_EQ(got.rows[14], "<v Anna>Morning,</v>");
}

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

} // namespace
