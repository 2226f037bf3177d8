#include "import/doctype.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

using namespace tarvok;

namespace {

TEST(Doctype, ImporterByTheNamesLastThreeCharacters) {
    // A name that is not a PDF's, a subtitle file's, a cue-list file's or a
    // spreadsheet's is a text list's. The folder never counts.
    using enum doctype;
    struct {
        const char* name;
        doctype kind;
    } cases[] = {
        {"/x/SCRIPT.TXT", text}, {"notes.mytxt", text},  {"a.PDF", pdf},
        {"notes.text", text},    {"list.srt", srt},      {"LIST.Vxl", vxl},
        {"talk.VTT", vtt},       {"sheet.CSV", csv},     {"sheet.tsv", tsv},
        {"sheet.xlsx", csv},     {"old.XLS", csv},       {"calc.ods", csv},
        {"tx", text},            {"/cues.pdf/list", text}, {"", text},
        {"reel2.EDL", markers},  {"script.DETX", detx},  {"context", text},
    };
    for (const auto& c : cases) EXPECT_EQ(importerbyname(c.name), c.kind) << c.name;
}

/// ASCII text in UTF-16 LE, without a byte-order mark.
std::string utf16le(std::string_view ascii) {
    std::string out;
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

TEST(Doctype, ContentBeforeName) {
    const std::string dialogue = "101 JOHN 10:00:00:00 10:00:05:00\nHello there\n";
    const std::string subs = "1\r\n00:00:01,000 --> 00:00:02,000\r\nHi\r\n";
    const std::string tabs = "101\t10:00:00:00\t10:00:05:00\t\t|JOHN|Hello\t\n";
    struct {
        const char* name;
        std::string bytes;
        doctype kind;
    } cases[] = {
        {"reel.txt", "%PDF-1.4\n%\xE2\xE3\n", doctype::pdf},
        {"reel", "\n\n%PDF-1.7\n", doctype::pdf},
        {"notes.text", dialogue, doctype::text},
        {"subtitles.txt", subs, doctype::srt},
        {"subtitles.txt", "\xEF\xBB\xBF\n\n" + subs, doctype::srt},
        {"list.tab", tabs, doctype::vxl},
        {"list.txt", "\n\t\t\t\t\t\n" + tabs, doctype::vxl},
        {"talk.txt", "\xEF\xBB\xBFWEBVTT\n\n00:01.000 --> 00:02.000\nHi\n", doctype::vtt},
        {"spotting.txt", "SESSION NAME:\tReel 2\n", doctype::session},
        {"markers.txt", "Ida\t01:00:05:12\tV1\tred\tFix it\t1\n", doctype::markers},
        {"reel.edl", "TITLE: x\n001  AX V C 00:00:00:00 00:00:10:00 01:00:00:00 01:00:10:00\n",
         doctype::markers},
        {"locators", "TITLE: x\n* LOC: 01:00:00:10 RED hiss\n", doctype::markers},
        {"script.xml", "<?xml version=\"1.0\"?>\n<detx copyright=\"x\">\n", doctype::detx},
        // In UTF-16 as well.
        {"subtitles.txt", utf16le("1\r\n00:00:01,000 --> 00:00:02,000\r\nHi\r\n"), doctype::srt},
        {"markers.csv",
         "\xFF\xFE" + utf16le("Marker Name\tDescription\tIn\tOut\tDuration\tMarker Type\n"
                              "\tHiss\t00;00;05;12\t00;00;05;12\t00;00;00;00\tComment\n"),
         doctype::markers},
        // A marker CSV is no spotting list, whatever its name says.
        {"markers.csv", "Marker Name,Description,In,Out\n,Hiss,00:00:01:00,00:00:01:00\n",
         doctype::markers},
        // A spreadsheet's name holds whatever its columns look like.
        {"cues.tsv", tabs, doctype::tsv},
        {"cues.csv", subs, doctype::csv},
        // The shape alone is not enough: a number line needs its time line,
        // a tab line needs a timecode in the in field.
        {"numbers.txt", "1\n2\n3 --> 4\n", doctype::text},
        {"table.txt", "a\tb\tc\td\te\tf\n", doctype::text},
        // Content that tells nothing goes by the name.
        {"empty.srt", "", doctype::srt},
        {"old.vxl", "\n\n", doctype::vxl},
        {"odd.pdf", "not really", doctype::pdf},
    };
    for (const auto& c : cases) EXPECT_EQ(detectdoctype(c.name, c.bytes), c.kind) << c.name;
}

TEST(Doctype, FileThatCannotBeReadIsAnError) {
    testsupport::tempdir dir;
    doctype kind = doctype::none;
    const auto err = detectfile(dir.path() + "/gone.srt", kind);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->path, dir.path() + "/gone.srt");
    EXPECT_EQ(kind, doctype::none);
    EXPECT_TRUE(detectfile(dir.path(), kind)) << "a folder";
    testsupport::writebytes(dir.path() + "/x.txt", "1\n00:00:01,000 --> 00:00:02,000\n");
    EXPECT_FALSE(detectfile(dir.path() + "/x.txt", kind));
    EXPECT_EQ(kind, doctype::srt);
}

TEST(Doctype, SessionExportByContent) {
    // A session export saved as text goes to its own reader whatever its
    // name; other importers keep theirs.
    using enum doctype;
    EXPECT_EQ(importerbycontent(text, "SESSION NAME:\tReel 2\n"), session);
    EXPECT_EQ(importerbycontent(text, "101 01:00:10:02 NORA\n"), text);
    EXPECT_EQ(importerbycontent(srt, "SESSION NAME:\tReel 2\n"), srt);
    EXPECT_EQ(importerbycontent(csv, "SESSION NAME:\tReel 2\n"), csv);
    // So does a marker list, and a marker CSV.
    EXPECT_EQ(importerbycontent(text, "Ida\t01:00:05:12\tV1\tred\tFix it\t1\n"), markers);
    EXPECT_EQ(importerbycontent(tsv, "Name\tStart\tColor\nA\t0:01.000\tRed\n"), markers);
    EXPECT_EQ(importerbycontent(csv, "Cue,In,Out\n1,01:00:00:00,01:00:01:00\n"), csv);
    EXPECT_EQ(importerbycontent(srt, "Ida\t01:00:05:12\tV1\tred\tFix it\t1\n"), srt);
    EXPECT_EQ(doctypename(markers), "markers");
    EXPECT_EQ(importerbycontent(text, "<detx>\n<roles/>"), detx);
    EXPECT_EQ(doctypename(detx), "detx");
    EXPECT_EQ(doctypename(session), "session");
    EXPECT_EQ(doctypename(tsv), "tsv");
}

} // namespace
