// The document's SRT import: the file in each frame rate and encoding, and a
// file that cannot be read.
#include "config/config.hpp"
#include "document/document.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

using namespace tarvok;
using testsupport::datafile;
using testsupport::tempdir;
using testsupport::writebytes;

namespace {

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
    // A setting of 0, a missing one or one no encoding has is Automatic.
    tempdir dir;
    const std::string latin = dir.path() + "/latin.srt";
    writebytes(latin, "1\n00:00:01,000 --> 00:00:02,000\nA\xEB\n");
    struct {
        std::string path;
        int32_t setting;
        const char* text;
    } cases[] = {
        {latin, 2, "A\u017D"},
        {latin, 3, "A\u00EB"},
        {latin, 1, "A\u00CE"},
        {datafile("encodings/cp1250.srt"), -1, "Zašto ste došli tako kasno? Čekali smo vas."},
        {datafile("encodings/cp1250.srt"), 0, "Zašto ste došli tako kasno? Čekali smo vas."},
        {datafile("encodings/cp1250.srt"), 77, "Zašto ste došli tako kasno? Čekali smo vas."},
    };
    for (auto& c : cases) {
        config cfg;
        if (c.setting >= 0) cfg.putint("kencoding", c.setting);
        document doc(cfg);
        ASSERT_FALSE(doc.SRTimport(c.path));
        ASSERT_FALSE(doc.qarray.empty());
        EXPECT_EQ(doc.qarray.back().qline1, c.text) << c.setting;
    }
    // Valid UTF-8 without a mark is UTF-8 in Automatic.
    writebytes(latin, "1\n00:00:01,000 --> 00:00:02,000\nA\xC5\xBD\n");
    config cfg;
    document doc(cfg);
    ASSERT_FALSE(doc.SRTimport(latin));
    EXPECT_EQ(doc.qarray.at(0).qline1, "A\u017D");
}

TEST(Srt, Utf16FileIsNotRefused) {
    tempdir dir;
    const std::string path = dir.path() + "/wide.srt";
    const std::string text = "1\r\n00:00:01,000 --> 00:00:02,000\r\nWide\r\n";
    std::string bytes = "\xFF\xFE";
    for (char c : text) bytes += std::string{c, '\0'};
    writebytes(path, bytes);
    config cfg;
    document doc(cfg);
    ASSERT_FALSE(doc.SRTimport(path));
    ASSERT_EQ(doc.qarray.size(), 1u);
    EXPECT_EQ(doc.qarray[0].qin, "00:00:01:00");
    EXPECT_EQ(doc.qarray[0].qline1, "Wide");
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
