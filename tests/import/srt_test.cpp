#include "config/config.hpp"
#include "document/document.hpp"
#include "import/srtimport.hpp"
#include "support/tempdir.hpp"
#include "timecode/vxsr.hpp"

#include <gtest/gtest.h>

using namespace tarvok;
using testsupport::datafile;
using testsupport::tempdir;
using testsupport::writebytes;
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

TEST(Srt, ImportsBomCrlfFileAtEachRate) {
    struct {
        int32_t frmrate;
        const char* out1;
        const char* in2;
        const char* out2;
        const char* in3;
        const char* out3;
        int32_t outfrms1;
        int32_t infrms3;
    } cases[] = {
        {0, "00:00:24:10", "00:01:02:12", "00:01:04:24", "01:00:00:01", "01:00:01:24", 610, 90001},
        {1, "00:00:24:12", "00:01:02:15", "00:01:04:29", "01:00:00:01", "01:00:01:28", 732, 108001},
        {2, "00:00:24:09", "00:01:02:12", "00:01:04:23", "01:00:00:00", "01:00:01:23", 585, 86400},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.frmrate);
        config cfg;
        document doc(cfg);
        doc.frmrate_Change(c.frmrate);
        ASSERT_FALSE(doc.SRTimport(datafile("srt/bom_crlf.srt")));
        ASSERT_EQ(doc.qarray.size(), 3u);
        EXPECT_EQ(doc.qarray[0].qnum, "1"); // the byte-order mark does not hide the number
        EXPECT_EQ(doc.qarray[0].qin, "00:00:20:00");
        EXPECT_EQ(doc.qarray[0].qout, c.out1);
        EXPECT_EQ(doc.qarray[0].outfrms, c.outfrms1);
        EXPECT_EQ(doc.qarray[0].qline2, "there"); // no carriage return left behind
        EXPECT_EQ(doc.qarray[1].qin, c.in2);
        EXPECT_EQ(doc.qarray[1].qout, c.out2);
        EXPECT_EQ(doc.qarray[2].qin, c.in3);
        EXPECT_EQ(doc.qarray[2].qout, c.out3);
        EXPECT_EQ(doc.qarray[2].infrms, c.infrms3);
        EXPECT_EQ(doc.qarray[2].qline1, "Last");
        EXPECT_EQ(doc.rawrows.size(), 12u);
        EXPECT_EQ(doc.rawrows[0], "1");
        EXPECT_EQ(doc.rawrows[4], "");
        EXPECT_EQ(doc.rawsel.count(), 0u);
        EXPECT_EQ(doc.scrollmax, 2);
    }
}

TEST(Srt, EncodingFollowsSetting) {
    // Byte 0xEB: Mac Central European "Ž", Windows ANSI "ë", Mac Roman "Î".
    tempdir dir;
    std::string path = dir.path() + "/latin.srt";
    writebytes(path, "1\n00:00:01,000 --> 00:00:02,000\nA\xEB\n");
    struct {
        int32_t setting;
        const char* text;
    } cases[] = {
        {2, "A\u017D"}, {3, "A\u00EB"}, {0, "A\u00CE"},
        {1, "A\u00CE"}, {5, "A\u00CE"}, {-1, "A\u00CE"},
    };
    for (auto& c : cases) {
        config cfg;
        if (c.setting >= 0) cfg.putint("kencoding", c.setting);
        document doc(cfg);
        ASSERT_FALSE(doc.SRTimport(path));
        ASSERT_EQ(doc.qarray.size(), 1u);
        EXPECT_EQ(doc.qarray[0].qline1, c.text) << c.setting;
        EXPECT_EQ(doc.rawrows[2], c.text) << c.setting;
    }
    // Valid UTF-8 without a mark is UTF-8 whatever the setting.
    writebytes(path, "1\n00:00:01,000 --> 00:00:02,000\nA\xC5\xBD\n");
    config cfg;
    cfg.putint("kencoding", 0);
    document doc(cfg);
    ASSERT_FALSE(doc.SRTimport(path));
    EXPECT_EQ(doc.qarray.at(0).qline1, "A\u017D");
}

TEST(Srt, UnreadableFileChangesNothing) {
    config cfg;
    document doc(cfg);
    ASSERT_FALSE(doc.SRTimport(datafile("srt/bom_crlf.srt")));
    doc.qsel = 2;
    doc.fname = "kept.txt";
    tempdir dir;
    for (const std::string& bad : {dir.path() + "/missing.srt", dir.path()}) {
        auto err = doc.SRTimport(bad);
        ASSERT_TRUE(err) << bad;
        EXPECT_EQ(err->path, bad);
        EXPECT_FALSE(err->reason.empty());
        EXPECT_EQ(doc.qarray.size(), 3u);
        EXPECT_EQ(doc.rawrows.size(), 12u);
        EXPECT_EQ(doc.qsel, 2);
    }
    // A good import leaves the text intake's state alone.
    ASSERT_FALSE(doc.SRTimport(datafile("srt/bom_crlf.srt")));
    EXPECT_EQ(doc.fname, "kept.txt");
    EXPECT_EQ(doc.qsel, 0);
}

TEST(Srt, SetencodingIsStored) {
    config cfg;
    document doc(cfg);
    doc.setencoding(2);
    EXPECT_EQ(doc.kencoding, 2);
    EXPECT_EQ(cfg.getint("kencoding"), 2);
}

} // namespace
