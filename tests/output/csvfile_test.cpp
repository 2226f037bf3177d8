/*
 * Tests the CSV export: csvfield's quoting and its apostrophe guard for cells a spreadsheet would
 * evaluate, csvtext's whole-file text, and savecsv writing that text to disk. Cue lists are built
 * as cuedata vectors and turned into a cuelist by testsupport::listof. The expected header is
 * shared: every csvtext result begins with it, and an empty list gives it alone.
 */
#include "output/csvfile.hpp"

#include "support/cues.hpp"
#include "support/files.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

using namespace tarvok;
using vxsr::tcstd;

namespace {

// The header row ends in CRLF, as each cue row in FileBytes does; the leading bytes come before
// the first column name.
constexpr std::string_view header = "\xEF\xBB\xBF"
                                    "Cue,Character,In,Out,Duration,Line 1,Line 2,"
                                    "GPO 1,GPO 2,GPO 3,GPO 4\r\n";

// A cell with a comma, a double quote, CR or LF is wrapped in quotes with inner quotes doubled. A
// cell starting with =, +, @, tab or CR, or with a dash in the listed forms, gets an apostrophe
// first.
TEST(Csv, CellsQuotedAndGuarded) {
    struct {
        const char* text;
        const char* cell;
    } cases[] = {
        {"", ""},
        {"Hello there", "Hello there"},
        {"Zoë, ça va ?", "\"Zoë, ça va ?\""},
        {"He said \"no\"", "\"He said \"\"no\"\"\""},
        {"\"", "\"\"\"\""},
        {"one\r\ntwo", "\"one\r\ntwo\""},
        {"one\ntwo", "\"one\ntwo\""},
        {"one\rtwo", "\"one\rtwo\""},
        {"|JOHN|Hello|World", "|JOHN|Hello|World"},
        {"'quoted'", "'quoted'"},
        {"a=b+c", "a=b+c"},
        // What a spreadsheet would run gets an apostrophe first.
        {"=1+1", "'=1+1"},
        {"+33 1 23 45", "'+33 1 23 45"},
        {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
        {"\tindent", "'\tindent"},
        {"\rx", "\"'\rx\""},
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"-2+3", "'-2+3"},
        {"-Hello", "'-Hello"},
        {"-", "'-"},
        {"--", "'--"},
        {"- 5 minutes", "'- 5 minutes"},
        {"- cmd|' /C calc'!A0", "'- cmd|' /C calc'!A0"},
        {"- Hi (beat) there", "'- Hi (beat) there"},
        // Dialogue dashes stay as they are.
        {"- Hello", "- Hello"},
        {"- Élan, vite !", "\"- Élan, vite !\""},
        {"- Привет", "- Привет"},
    };
    // Where a cell needs both, the apostrophe goes inside the quotes, as "\rx" and the HYPERLINK
    // case show.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(csvfield(c.text), c.cell);
    }
}

TEST(Csv, FileBytes) {
    std::vector<cuedata> cues(3);
    cues[0].qnum = "101";
    cues[0].qchar = "NORA";
    cues[0].qin = "01:00:04:10";
    cues[0].qout = "01:00:06:20";
    cues[0].qline1 = "Station four, over.";
    cues[0].qline2 = "- Hello";
    // Bit 0 is GPO 1, so 0b1010 reads off,on,off,on and 0b0101 reads on,off,on,off.
    cues[0].gpoenab = 0b1010;
    cues[1].qnum = "=2";
    cues[1].qin = "01:00:07:05";
    cues[1].qline1 = "two\nlines";
    cues[1].gpoenab = 0b0101;
    cues[2].qnum = "103";
    cues[2].qchar = "Zoë";
    cues[2].qin = "01:00:10:00";
    cues[2].qout = "01:00:09:00";
    cues[2].gpoenab = 0b1111;
    const cuelist list = testsupport::listof(cues);
    // Cue 1's duration is 01:00:06:20 minus 01:00:04:10, or 2 seconds 10 frames at 25 fps. Cue 2
    // has no out time and cue 3's out is before its in: both leave Duration empty. "=2" is guarded
    // and "two\nlines" quoted.
    const std::string want = std::string(header) +
                             "101,NORA,01:00:04:10,01:00:06:20,00:00:02:10,\"Station four, over.\","
                             "- Hello,off,on,off,on\r\n"
                             "'=2,,01:00:07:05,,,\"two\nlines\",,on,off,on,off\r\n"
                             "103,Zoë,01:00:10:00,01:00:09:00,,,,on,on,on,on\r\n";
    EXPECT_EQ(csvtext(list, tcstd::fps25), want);
}

TEST(Csv, EmptyListIsTheHeaderAlone) {
    EXPECT_EQ(csvtext({}, tcstd::fps25), header);
}

// At 30 fps non-drop, 00:00:59:29 to 00:01:00:02 is 3 frames. In drop-frame, frame numbers 00 and
// 01 are skipped at the start of minute 1, so the same two labels are 1 frame apart.
TEST(Csv, DurationsAtTheStandardGiven) {
    std::vector<cuedata> cues(1);
    cues[0].qin = "00:00:59:29";
    cues[0].qout = "00:01:00:02";
    const cuelist list = testsupport::listof(cues);
    EXPECT_NE(csvtext(list, tcstd::fps30).find(",00:00:00:03,"), std::string::npos);
    EXPECT_NE(csvtext(list, tcstd::fps30drop).find(",00:00:00:01,"), std::string::npos);
}

// The old file is longer than the new text, so equal bytes show the old content did not survive
// past the new end; one file in the folder means no temporary was left.
TEST(Csv, SavedFileHoldsTheBytesAndReplacesAnOldOne) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/list.csv";
    testsupport::writebytes(path, "an older and much longer file than the new one will be");
    std::vector<cuedata> cues(1);
    cues[0].qnum = "1";
    const cuelist list = testsupport::listof(cues);
    ASSERT_FALSE(savecsv(path, list, tcstd::fps25, protectedfile::keep));
    EXPECT_EQ(testsupport::slurp(path), csvtext(list, tcstd::fps25));
    EXPECT_EQ(testsupport::filecount(dir.path()), 1u);
}

} // namespace
