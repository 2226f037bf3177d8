// The document's SRT import: the file in each frame rate and encoding, and a
// file that cannot be read.
#include "config/config.hpp"
#include "document/document.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tarvok;
using testsupport::datafile;
using testsupport::tempdir;
using testsupport::writebytes;

namespace {

TEST(Srt, ImportsBomCrlfFileAtEachRate) {
    // For each rate, the expected out and in times plus two frame counts. The counts fit the
    // timecodes at different frames per second: 610 = 24 s × 25 + 10, 732 = 24 × 30 + 12, 585 = 24
    // × 24 + 9, and the third cue's 90001 = 3600 × 25 + 1.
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
        // frmrate_Change is called before SRTimport, so the millisecond times are converted at
        // that rate; the first cue's in time, 00:00:20:00, is the same at all three.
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
        // rawrows holds all 12 lines of the file, blank separators included, and row 0 is "1" with
        // the mark removed.
        EXPECT_EQ(doc.rawrows.size(), 12u);
        EXPECT_EQ(doc.rawrows[0], "1");
        EXPECT_EQ(doc.rawrows[4], "");
        // No raw row is left selected, and scrollmax is 2 for the three cues.
        EXPECT_EQ(doc.rawsel.count(), 0u);
        EXPECT_EQ(doc.scrollmax, 2);
    }
}

TEST(Srt, EncodingFollowsSetting) {
    // Byte 0xEB: Mac Central European "Ž", Windows ANSI "ë", Mac Roman "Î".
    // A setting of 0, a missing one or one no encoding has is Automatic.
    tempdir dir;
    // A setting of -1 in the table skips setencoding, which is the missing case. 77 matches no
    // encoding. For the cp1250 fixture, both give the same Automatic result as 0.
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
        document doc(cfg);
        if (c.setting >= 0) doc.setencoding(c.setting);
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
    // FF FE is the UTF-16 little-endian byte-order mark. Each ASCII character is then followed by
    // a zero byte, which is its little-endian two-byte form.
    std::string bytes = "\xFF\xFE";
    for (char c : text) bytes += std::string{c, '\0'};
    writebytes(path, bytes);
    config cfg;
    document doc(cfg);
    ASSERT_FALSE(doc.SRTimport(path));
    ASSERT_EQ(doc.qarray.size(), 1u);
    // 1,000 ms gives 00:00:01:00, and the text reads "Wide", so the wide file was decoded, not
    // rejected.
    EXPECT_EQ(doc.qarray[0].qin, "00:00:01:00");
    EXPECT_EQ(doc.qarray[0].qline1, "Wide");
}

TEST(Srt, UnreadableFileChangesNothing) {
    config cfg;
    document doc(cfg);
    ASSERT_FALSE(doc.SRTimport(datafile("srt/bom_crlf.srt")));
    // qsel and fname are set after a good import, so the failed imports can be shown to leave them
    // alone.
    doc.qsel = 2;
    doc.fname = "kept.txt";
    tempdir dir;
    // Both a missing path and a directory fail. The error carries the path and a non-empty reason,
    // while the cue list, the raw rows and the selection stay as the earlier import left them.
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
    // qsel returns to 0 after the good import, while fname keeps the value set above.
    EXPECT_EQ(doc.fname, "kept.txt");
    EXPECT_EQ(doc.qsel, 0);
}

TEST(Srt, WebVttByEndingHeaderOrKind) {
    tempdir dir;
    // A WebVTT text with a NOTE block and a cue numbered 5 whose time line carries a setting after
    // the end time. Every case expects that one cue, with the NOTE not counted.
    const std::string vtt = "WEBVTT\n\nNOTE not a cue\n\n5\n00:01.000 --> 00:02.000 line:0\nHi\n";
    struct {
        const char* name;
        std::string text;
        doctype kind; ///< `none`: the "SRT" button, which looks at the name and the text
        const char* qnum;
    } cases[] = {
        {"a.vtt", vtt, doctype::none, "5"},
        {"a.txt", vtt, doctype::none, "5"},
        {"a.srt", vtt, doctype::vtt, "5"},
        // Read as SRT, the note's lines are no cue either: no time line follows them.
        {"a.srt", "1\n00:00:01,000 --> 00:00:02,000\nHi\n", doctype::none, "1"},
    };
    for (const auto& c : cases) {
        const std::string path = dir.path() + "/" + c.name;
        writebytes(path, c.text);
        config cfg;
        document doc(cfg);
        // For doctype::none the test goes through SRTimport, which tells SRT from WebVTT itself.
        // Other kinds call subtitleimport with the kind given, so a.srt is read as WebVTT.
        ASSERT_FALSE(c.kind == doctype::none ? doc.SRTimport(path) : doc.subtitleimport(path, c.kind));
        ASSERT_EQ(doc.qarray.size(), 1u) << c.name;
        EXPECT_EQ(doc.qarray[0].qnum, c.qnum);
        EXPECT_EQ(doc.qarray[0].qin, "00:00:01:00");
        EXPECT_EQ(doc.qarray[0].qline1, "Hi");
        // With plain ASCII content, the recorded encoding is UTF-8 in all four cases.
        EXPECT_EQ(doc.lastimport.encoding, "UTF-8");
    }
}

TEST(Srt, ImportsThatGiveNoCueOrNoTimesAreSaid) {
    tempdir dir;
    struct {
        const char* name;
        std::string text;
        doctype kind;
        std::vector<std::string> said;
    } cases[] = {
        {"blank.srt", " \n\n\t\n", doctype::srt,
         {"The file holds no subtitle: no cue was made."}},
        {"header.vtt", "WEBVTT\n", doctype::vtt, {"The file holds no subtitle: no cue was made."}},
        {"bad.srt", "1\n00:00:01 --> soon\nA\n\n2\nB\n\n3\n00:00:05,000 --> 00:00:06,000\nC\n",
         doctype::srt,
         {"2 subtitles have no times: the time line could not be read or is missing (line 2, "
          "5)."}},
        {"good.srt", "1\n00:00:01,000 --> 00:00:02,000\nA\n", doctype::srt, {}},
        {"joined.vtt",
         "WEBVTT\n00:00:01.000 --> 00:00:02.000\nA\n00:00:03.000 --> 00:00:04.000\nB\n",
         doctype::vtt,
         {"2 cues follow other lines without a blank line between: each time line was read as "
          "the start of a cue."}},
        {"empty.vxl", "", doctype::vxl, {"The cue-list file holds no cue."}},
        {"script.txt", "INT. HOUSE - NIGHT\nJOHN\nHello there.\n", doctype::text,
         {"The Build found no cue with a timecode: the list holds no recognisable cue number "
          "and timecode."}},
        {"list.txt", "101 JOHN 10:00:00:00\nHello\n", doctype::text, {}},
        {"dated.txt",
         "101 JOHN 10:00:00:00\nUPDATED TC\nPage 3\n102 MARY 10:00:05:00\nOn the date\n"
         "Homepage\n",
         doctype::text,
         {"The Build left out 4 lines (2 holding \"date\", 2 holding \"page\"); the boxes "
          "under \"Include\" (--include) keep such lines."}},
    };
    for (const auto& c : cases) {
        const std::string path = dir.path() + "/" + c.name;
        writebytes(path, c.text);
        config cfg;
        cfg.putint("cuelen", 0);
        document doc(cfg);
        ASSERT_FALSE(doc.importfile(path, c.kind)) << c.name;
        // A text import only loads rows; kok_Action runs the Build, whose warnings the text cases
        // expect.
        if (c.kind == doctype::text) doc.kok_Action();
        EXPECT_EQ(doc.importwarnings(c.kind), c.said) << c.name;
    }
}

TEST(Srt, SubtitlesTakenInAsTextAskForTheSubtitleImport) {
    tempdir dir;
    config cfg;
    document doc(cfg);
    // EF BB BF is the UTF-8 byte-order mark. A blank line follows before the cue, and the
    // subtitles are still recognised behind both.
    writebytes(dir.path() + "/subs.txt", "\xEF\xBB\xBF\n1\r\n00:00:01,000 --> 00:00:02,000\r\nHi\r\n");
    writebytes(dir.path() + "/list.txt", "101 JOHN 10:00:00:00\nHello\n");
    ASSERT_FALSE(doc.importfile(dir.path() + "/subs.txt", doctype::text));
    // subtitlehint is set by a text import of subtitles and cleared by the next text import of a
    // plain list.
    ASSERT_TRUE(doc.subtitlehint());
    EXPECT_TRUE(doc.subtitlehint()->starts_with("The file holds SRT subtitles"));
    ASSERT_FALSE(doc.importfile(dir.path() + "/list.txt", doctype::text));
    EXPECT_FALSE(doc.subtitlehint());
    EXPECT_EQ(doc.importerbycontentof(dir.path() + "/subs.txt"), doctype::srt);
    // importerbycontentof answers srt for a .srt path that does not exist, where there is no
    // content to read.
    EXPECT_EQ(doc.importerbycontentof(dir.path() + "/gone.srt"), doctype::srt);
}

// A new encoding chosen for the file shown reads it again, as one step;
// a file gone since changes nothing; with no file, the choice waits.
TEST(Srt, AnotherEncodingReadsTheFileAgain) {
    testsupport::tempdir tmp;
    const std::string path = tmp.path() + "/subs.srt";
    testsupport::writebytes(path, "1\n00:00:01,000 --> 00:00:02,000\nA\xEB\n");
    config cfg;
    document doc(cfg);
    // reread with no file shown returns no error and only stores the encoding for the next import.
    ASSERT_FALSE(doc.reread(1));
    EXPECT_EQ(doc.kencoding, 1) << "no file shown: the choice is the next import's";
    ASSERT_FALSE(doc.SRTimport(path));
    EXPECT_EQ(doc.qarray.at(0).qline1, "A\u00CE");
    // Setting 3 reads 0xEB as ë and records windows-1252. The reread is one undo step named
    // Encoding and does not mark the document modified.
    ASSERT_FALSE(doc.reread(3));
    EXPECT_EQ(doc.qarray.at(0).qline1, "A\u00EB");
    EXPECT_EQ(doc.lastimport.encoding, "windows-1252");
    EXPECT_EQ(doc.history.undoname(), "Encoding");
    EXPECT_FALSE(doc.modified());
    // Undo brings back the text, setting 1 and the MacRoman name together, leaving the Import step
    // on top.
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.qarray.at(0).qline1, "A\u00CE");
    EXPECT_EQ(doc.kencoding, 1);
    EXPECT_EQ(doc.lastimport.encoding, "MacRoman");
    EXPECT_EQ(doc.history.undoname(), "Import");

    std::filesystem::remove(path);
    // Once the file is removed, reread returns an error and keeps setting 1 and the cues. cfg
    // never receives kencoding from these calls.
    EXPECT_TRUE(doc.reread(3));
    EXPECT_EQ(doc.kencoding, 1);
    EXPECT_EQ(doc.qarray.at(0).qline1, "A\u00CE");
    EXPECT_EQ(cfg.getint("kencoding"), -1) << "the choice is not stored";
}

} // namespace
