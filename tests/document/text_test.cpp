// The document's text intake, first-block analysis and Build, as the import
// page drives them.
#include "config/config.hpp"
#include "document/document.hpp"
#include "support/cues.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace tarvok;
using rows = std::vector<std::string>;

namespace {

// Appends a newline after every row, the last one included, so {"a", "b"} gives "a\nb\n" and an
// empty list gives an empty text.
std::string lines(std::initializer_list<const char*> rows) {
    std::string text;
    for (const char* r : rows) text += std::string(r) + "\n";
    return text;
}

// Holds only the four fields that differ between cues in these tests; expectcues requires the
// character and second text line to be empty on every cue.
struct cue {
    const char* qnum;
    const char* qin;
    const char* qout;
    const char* qline1;
};

// The count is checked with ASSERT first, so the loop never indexes past the end of the list it
// got; SCOPED_TRACE tags each failure with the index of the cue that failed.
void expectcues(const cuelist& got, std::vector<cue> want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("cue " + std::to_string(i));
        EXPECT_EQ(got[i].qnum, want[i].qnum);
        EXPECT_EQ(got[i].qin, want[i].qin);
        EXPECT_EQ(got[i].qout, want[i].qout);
        EXPECT_EQ(got[i].qline1, want[i].qline1);
        EXPECT_EQ(got[i].qchar, "");
        EXPECT_EQ(got[i].qline2, "");
        EXPECT_TRUE(got[i].io);
    }
}

// Each test gets a fresh config and document, with a cue length of 0 stored before any import is
// run.
class Parser : public ::testing::Test {
protected:
    // doc is built from cfg in the initialiser list, which works only because cfg is declared
    // above doc. syear is the year that SkippedRowsAndIncludeOptions writes into one of its rows.
    Parser() : doc(cfg) {
        cfg.putint("cuelen", 0);
        doc.buildopts.syear = "2024";
    }
    // VXimporttext also runs the first-block analysis, so the parse fields are already set when
    // load returns and no initialparse call is needed.
    void load(std::initializer_list<const char*> rows) {
        doc.VXimporttext("list.txt", lines(rows));
    }

    config cfg;
    document doc;
};

// The failed search leaves tcformat and tcsep as the successful ";" search set them (format 2),
// rather than resetting them.
TEST_F(Parser, FindtcKeepsTheStyleWhenNothingIsFound) {
    EXPECT_TRUE(doc.Findtc("10;00;00;00"));
    EXPECT_FALSE(doc.Findtc("no timecode"));
    EXPECT_EQ(doc.parse.tcformat, 2);
    EXPECT_EQ(doc.parse.tcsep, ';');
}

// out2 is set to true in advance so the test shows the analysis clearing it when the out point
// shares a row with the in point. The character name and the text row are joined with "|" into
// qline1.
TEST_F(Parser, NumberTimecodesAndTextOnOneRow) {
    load({"101 JOHN 10:00:00:00 10:00:05:00", "Hello there", "102 MARY 10:00:06:00 10:00:09:00"});
    doc.parse.out2 = true; // the analysis unticks it
    doc.initialparse();
    EXPECT_EQ(doc.parse.qnum1st, 1);
    EXPECT_EQ(doc.parse.q1start, 0);
    EXPECT_EQ(doc.parse.q1end, 1);
    EXPECT_FALSE(doc.parse.out2);
    EXPECT_EQ(doc.parse.tcformat, 1);
    EXPECT_EQ(doc.parse.tcsep, ':');
    EXPECT_EQ(doc.tcstart, "10:00:00:00");
    doc.parselist();
    expectcues(doc.qarray, {{"101", "10:00:00:00", "10:00:05:00", "|JOHN|Hello there"},
                            {"102", "10:00:06:00", "10:00:09:00", "|MARY"}});
}

// With out2 ticked, the timecode on the row below the in point is read as the out point. With it
// unticked, that row starts a cue of its own and takes the next number row, "102". The last cue
// has no number row left, so it is numbered by its position, 3.
TEST_F(Parser, OutpointOnNewLineTickedAndUnticked) {
    load({"101", "10:00:00:00", "10:00:04:00", "JOHN", "102", "10:00:05:00"});
    EXPECT_EQ(doc.parse.qnum1st, 1);
    EXPECT_EQ(doc.parse.q1start, 0);
    EXPECT_EQ(doc.parse.q1end, 3);
    EXPECT_TRUE(doc.parse.out2);
    doc.parselist();
    expectcues(doc.qarray,
               {{"101", "10:00:00:00", "10:00:04:00", "|JOHN"}, {"102", "10:00:05:00", "", ""}});

    doc.parse.out2 = false;
    doc.parselist();
    expectcues(doc.qarray, {{"101", "10:00:00:00", "", ""},
                            {"102", "10:00:04:00", "", "|JOHN"},
                            {"3", "10:00:05:00", "", ""}});
}

// The number row that appears before the out point replaces 101, so the single cue is numbered
// 102.
TEST_F(Parser, NumberBeforeTheOutpointReplacesTheNumber) {
    load({"101", "10:00:00:00", "102", "10:00:04:00", "JOHN"});
    doc.parse.out2 = true;
    doc.parselist();
    expectcues(doc.qarray, {{"102", "10:00:00:00", "10:00:04:00", "|JOHN"}});
}

// The first cue starts at its timecode row (q1start 1) and ends at row 3. The number row sits one
// row below the start, and qnum1st is 2 here, while in the tests above the number row opens the
// cue and qnum1st is 1. The selection starts at row 1, so the "Reel 1" heading is left out of the
// Build.
TEST_F(Parser, TimecodeAboveTheCueNumber) {
    load({"Reel 1", "10:00:00:00 10:00:02:00", "101 JOHN", "Hello", "10:00:03:00 10:00:05:00",
          "102 MARY"});
    EXPECT_EQ(doc.parse.qnum1st, 2);
    EXPECT_EQ(doc.parse.q1start, 1);
    EXPECT_EQ(doc.parse.q1end, 3);
    EXPECT_FALSE(doc.parse.out2);
    EXPECT_EQ(doc.rawsel.first(), 1);
    doc.parselist();
    expectcues(doc.qarray, {{"101", "10:00:00:00", "10:00:02:00", "|JOHN|Hello"},
                            {"102", "10:00:03:00", "10:00:05:00", "|MARY"}});
}

// Rows of timecodes with digits before them, in the plain form and near it:
// digits too few or too many for a cue number stay in the text, ";" and ":"
// mix, a third timecode or a word after them stays in the text, and two
// timecodes without a blank between them still count as two.
TEST_F(Parser, TimecodeRowsWithDigitsBeforeThem) {
    // With only one timecode on the "1234" row and out2 ticked, the row below supplies the out
    // point. Its "101" replaces the number, as in NumberBeforeTheOutpointReplacesTheNumber, and
    // the out point kept is 10:00:06;00. The "102" row below the third timecode row numbers that
    // cue.
    load({"Title", "12 10:00:00:00 10:00:02:00", "JOHN", "1234   10:00:03:00",
          "101  10;00;05;00   10:00:06;00", "MARY", "10:00:07:00  10:00:08:00", "102",
          "103 10:00:09:00 10:00:10:00 10:00:11:00", "104 10:00:12:0010:00:13:00",
          "105 10:00:14:00 10:00:15:00 x"});
    EXPECT_TRUE(doc.parse.out2);
    doc.parselist();
    expectcues(doc.qarray, {{"1", "10:00:00:00", "10:00:02:00", "|12|JOHN"},
                            {"101", "10:00:03:00", "10:00:06;00", "|1234|MARY"},
                            {"102", "10:00:07:00", "10:00:08:00", ""},
                            {"103", "10:00:09:00", "10:00:10:00", "|10:00:11:00"},
                            {"104", "10:00:12:00", "10:00:13:00", ""},
                            {"105", "10:00:14:00", "10:00:15:00", "|x"}});
}

// No cue number is found (qnum1st 0), so cues are numbered 1, 2, 3 by position. The start keeps
// the hour of the first timecode and zeroes the rest: 10:23:45:12 gives 10:00:00:00.
TEST_F(Parser, NoCueNumbersNumbersByPosition) {
    load({"Title", "10:23:45:12 JOHN", "Hi", "10:23:47:00 MARY", "Bye", "10:23:49:00"});
    EXPECT_EQ(doc.parse.qnum1st, 0);
    EXPECT_EQ(doc.parse.q1start, 1);
    EXPECT_EQ(doc.parse.q1end, 2);
    EXPECT_EQ(doc.tcstart, "10:00:00:00");
    doc.parselist();
    expectcues(doc.qarray, {{"1", "10:23:45:12", "", "|JOHN|Hi"},
                            {"2", "10:23:47:00", "", "|MARY|Bye"},
                            {"3", "10:23:49:00", "", ""}});
}

// fzero makes the start 00:00:00:00. Clearing fzero has no effect until initialparse runs again,
// which then gives the hour of 23:59:59:29 as 23:00:00:00. Without any timecode, the cue number is
// still found.
TEST_F(Parser, StartTimecodeFollowsDefaultZeroAndMissingTimecodes) {
    doc.fzero = true;
    load({"101 JOHN 23:59:59:29", "Hi"});
    EXPECT_EQ(doc.tcstart, "00:00:00:00");
    doc.fzero = false;
    doc.initialparse();
    EXPECT_EQ(doc.tcstart, "23:00:00:00");

    load({"101 JOHN", "Hi"});
    EXPECT_EQ(doc.tcstart, "") << "no timecode anywhere: an empty start";
    EXPECT_EQ(doc.parse.qnum1st, 1);
}

// The ":" out point found below the ";" in point sets the style, so the style comes from the last
// timecode read inside the first cue.
TEST_F(Parser, StyleIsThatOfTheLastTimecodeTheAnalysisFound) {
    // The search below the first timecode row finds the out point in another style.
    load({"101", "10;00;00;00", "10:00:04:00", "JOHN", "102"});
    EXPECT_TRUE(doc.parse.out2);
    EXPECT_EQ(doc.parse.tcformat, 1);
    EXPECT_EQ(doc.parse.tcsep, ':');
    // The search stops at the end of the first cue: a later style does not count.
    load({"101 10:00:00:00", "Hello", "102 10;00;05;00"});
    EXPECT_EQ(doc.parse.q1end, 1);
    EXPECT_EQ(doc.parse.tcformat, 1);
    EXPECT_EQ(doc.parse.tcsep, ':');
    // Blank-separated timecodes are split with a blank.
    load({"101 10 00 00 00 10 00 02 00", "Hi"});
    EXPECT_EQ(doc.parse.tcsep, ' ');
    EXPECT_EQ(doc.parse.tcformat, 3);
    doc.parselist();
    expectcues(doc.qarray, {{"101", "10 00 00 00", "10 00 02 00", "|Hi"}});
}

// Rows holding only blanks and tabs are dropped, which leaves no rows. Only qnum1st and q1start go
// back to 0, while q1end, the start timecode and out2 keep their earlier values. The Build of
// nothing then gives one empty cue numbered 1.
TEST_F(Parser, EmptyRawListOnlyResetsTheLayout) {
    load({"101 JOHN 10:00:00:00", "Hi", "102 MARY 10:00:01:00"});
    doc.parse.out2 = true;
    doc.parse.qnum1st = 2;
    const auto q1end = doc.parse.q1end;
    const auto start = doc.tcstart;
    doc.VXimporttext("blank.txt", " \n\n\t\n");
    EXPECT_TRUE(doc.rawrows.empty());
    EXPECT_EQ(doc.parse.qnum1st, 0);
    EXPECT_EQ(doc.parse.q1start, 0);
    EXPECT_EQ(doc.parse.q1end, q1end);
    EXPECT_EQ(doc.tcstart, start);
    EXPECT_TRUE(doc.parse.out2);
    EXPECT_EQ(doc.rawsel.count(), 0u);
    doc.parselist();
    expectcues(doc.qarray, {{"1", "", "", ""}});
}

// Before the click, the analysis starts at row 0 ("000 header"). Clicking row 7 reruns it from
// there: the first cue becomes rows 7 to 8, and the selection is that one row.
TEST_F(Parser, ClickedRowStartsTheSearchAndTheBuild) {
    load({"000 header", "10:00:00:00 x", "a", "b", "c", "d", "e", "201 JOHN 10:00:10:00", "Hi",
          "202 MARY 10:00:12:00"});
    EXPECT_EQ(doc.parse.q1start, 0);
    doc.rawlb_CellClick(7);
    EXPECT_EQ(doc.parse.q1start, 7);
    EXPECT_EQ(doc.parse.q1end, 8);
    EXPECT_EQ(doc.tcstart, "10:00:00:00");
    EXPECT_EQ(doc.rawsel.count(), 1u);
    EXPECT_EQ(doc.rawsel.first(), 7);
    doc.parselist();
    EXPECT_EQ(doc.parse.q1start, 7);
    expectcues(doc.qarray,
               {{"201", "10:00:10:00", "", "|JOHN|Hi"}, {"202", "10:00:12:00", "", "|MARY"}});

    // A click below the first cue: the analysis searches from there, so the
    // next cue number gives the layout.
    doc.rawlb_CellClick(3);
    EXPECT_EQ(doc.parse.q1start, 7);
    EXPECT_EQ(doc.rawsel.first(), 3) << "the clicked row alone stays selected";
    EXPECT_EQ(doc.rawsel.count(), 1u);
}

// A click on a lower row makes the Build leave out the cues above it: the
// Build says so, and one Undo (or `buildall`) gives the Build of every row.
TEST_F(Parser, ABuildThatLeavesCuesOutIsTakenBackInOneStep) {
    // The first Build leaves out only the heading row, which is not reported as left out.
    load({"REEL 1", "101 10:00:00:00", "a", "102 10:00:01:00", "b", "103 10:00:02:00", "c"});
    doc.parselist();
    EXPECT_FALSE(doc.leftoutshown()) << "only the heading row is above the first cue";
    EXPECT_EQ(doc.history.undoname(), "Build");

    // Starting at row 5 drops rows 0 to 4: five rows holding cues 101 and 102. Undo brings back
    // the three-cue Build, and its history entry is still named "Build".
    doc.rawlb_CellClick(5);
    doc.parselist();
    expectcues(doc.qarray, {{"103", "10:00:02:00", "", "|c"}});
    ASSERT_TRUE(doc.leftoutshown());
    EXPECT_EQ(doc.leftout.rows, 5u);
    EXPECT_EQ(doc.leftout.cues, 2u);
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.qarray.size(), 3u);
    EXPECT_EQ(doc.history.undoname(), "Build");
    EXPECT_FALSE(doc.leftoutshown());
    ASSERT_TRUE(doc.redo());
    EXPECT_TRUE(doc.leftoutshown());
    // buildall returns true while rows are left out and rebuilds all three cues; once nothing is
    // left out it returns false.
    EXPECT_TRUE(doc.buildall());
    EXPECT_EQ(doc.qarray.size(), 3u);
    EXPECT_FALSE(doc.buildall()) << "nothing is left out now";
}

// Clicking row 4 and then dragging to rows 3 and 2 selects three rows. Dragging to 99, past the
// six rows, adds nothing. The Build starts at row 2, the first selected row, so it holds cues 102
// and 103.
TEST_F(Parser, DragAddsRowsAndTheBuildStartsAtTheFirstSelected) {
    load({"101 10:00:00:00", "a", "102 10:00:01:00", "b", "103 10:00:02:00", "c"});
    doc.rawlb_CellClick(4);
    doc.rawlb_MouseDrag(3);
    doc.rawlb_MouseDrag(2);
    doc.rawlb_MouseDrag(99);
    EXPECT_EQ(doc.rawsel.count(), 3u);
    doc.parselist();
    expectcues(doc.qarray, {{"102", "10:00:01:00", "", "|b"}, {"103", "10:00:02:00", "", "|c"}});
}

// With a cue length of 0, "A101" is not read as a cue number. cuelen_Action(1) stores 1 and reruns
// the analysis, which then finds it; setcuelen only stores the value.
TEST_F(Parser, CueLengthChoiceIsStoredAndReanalyses) {
    load({"A101 JOHN 10:00:00:00", "Hi", "A102 MARY 10:00:02:00"});
    EXPECT_EQ(doc.parse.qnum1st, 0);
    doc.cuelen_Action(1);
    EXPECT_EQ(cfg.getint("cuelen"), 1);
    EXPECT_EQ(doc.parse.qnum1st, 1);
    EXPECT_EQ(doc.parse.q1end, 1);
    doc.setcuelen(0);
    EXPECT_EQ(cfg.getint("cuelen"), 0);
    EXPECT_EQ(doc.parse.qnum1st, 1) << "stored without running the analysis";
}

// By default, every row between the cue row and "Hello" is filtered out. Setting fpage, fdate and
// fyear brings back four of them, while "Frame Rate: 25" and "EDICUE" stay out.
TEST_F(Parser, SkippedRowsAndIncludeOptions) {
    load({"101 10:00:00:00", "Page 12", "Homepage", "updated", "(c) 2024", "Frame Rate: 25",
          "EDICUE", "Hello"});
    doc.parselist();
    expectcues(doc.qarray, {{"101", "10:00:00:00", "", "|Hello"}});
    doc.buildopts.fpage = doc.buildopts.fdate = doc.buildopts.fyear = true;
    doc.parselist();
    expectcues(doc.qarray,
               {{"101", "10:00:00:00", "", "|Page 12|Homepage|updated|(c) 2024|Hello"}});
}

// Rows of every length, to past the longest looked at in one block: a
// timecode and a filter word at their ends are found whatever the length.
TEST_F(Parser, TimecodesAndFilterWordsAtTheEndOfRowsOfEveryLength) {
    // For each n, the loop writes a row of n 'w's followed by a timecode 25 frames further on for
    // each n, then a row of n 'x's ending in "page". With fpage unset, the "page" row is dropped,
    // so each cue's text is only its 'w' row.
    std::string text;
    std::vector<std::string> ins, lines;
    for (size_t n = 1; n <= 70; ++n) {
        const std::string words(n, 'w');
        ins.push_back(vxsr::frms2str(900000 + 25 * static_cast<int64_t>(n), vxsr::tcstd::fps25));
        lines.push_back("|" + words);
        text += words + " " + ins.back() + "\n" + std::string(n, 'x') + "page\n";
    }
    doc.VXimporttext("list.txt", text);
    doc.parselist();
    ASSERT_EQ(doc.qarray.size(), ins.size());
    for (size_t i = 0; i < ins.size(); ++i) {
        EXPECT_EQ(doc.qarray[i].qin, ins[i]) << i;
        EXPECT_EQ(doc.qarray[i].qline1, lines[i]) << i;
    }
}

// A row is looked at where it stands in the file, in blocks of 16 bytes
// that reach past its end: a tab or timecode at the end of a row of every
// length is found, whether the row is followed by another or ends the file.
TEST_F(Parser, TabsAndTimecodesAtTheEndOfTheLastRowOfEveryLength) {
    // The first row, "10:00:00:00", is cue 1 and the 'w' row with its timecode is cue 2. The tab
    // splits the third row into two text pieces, giving "|w..|w..|x". When that row is not the
    // last, a fourth row starts cue 3 with the same timecode.
    for (const bool lastrow : {false, true}) {
        for (size_t n = 1; n <= 70; ++n) {
            const std::string words(n, 'w');
            const std::string tc =
                vxsr::frms2str(900000 + 25 * static_cast<int64_t>(n), vxsr::tcstd::fps25);
            std::string text = "10:00:00:00\n" + words + " " + tc + "\n" + words + "\tx";
            if (!lastrow) text += "\n" + words + " " + tc;
            doc.VXimporttext("list.txt", text);
            doc.parselist();
            SCOPED_TRACE(std::to_string(n) + (lastrow ? " last" : " inside"));
            ASSERT_EQ(doc.qarray.size(), lastrow ? 2u : 3u);
            EXPECT_EQ(doc.qarray[1].qin, tc);
            EXPECT_EQ(doc.qarray[1].qline1, "|" + words + "|" + words + "|x");
            if (!lastrow) {
                EXPECT_EQ(doc.qarray[2].qin, tc);
            }
        }
    }
}

// The analysis finds the number (qnum1st 1), but the Build keeps "101" in the text and numbers
// cues by position. Each tab starts a text piece, and the two timecodes leave two empty pieces:
// "|101|||JOHN".
TEST_F(Parser, CueNumberBeforeATabIsLeftInTheText) {
    load({"101\t10:00:00:00\t10:00:02:00\tJOHN", "Hello", "102\t10:00:03:00\t10:00:05:00\tMARY"});
    EXPECT_EQ(doc.parse.qnum1st, 1) << "the analysis reads the row as it is";
    EXPECT_EQ(doc.parse.q1end, 1);
    doc.parselist();
    expectcues(doc.qarray, {{"1", "10:00:00:00", "10:00:02:00", "|101|||JOHN|Hello"},
                            {"2", "10:00:03:00", "10:00:05:00", "|102|||MARY"}});
}

// With no row selected, the Build has no start row: q1start ends at 3 and the list is a single
// empty cue.
TEST_F(Parser, NoRowSelectedGivesOneEmptyCue) {
    load({"101 10:00:00:00", "Hello"});
    doc.rawsel.clear();
    doc.parselist();
    EXPECT_EQ(doc.parse.q1start, 3);
    expectcues(doc.qarray, {{"1", "", "", ""}});
}

// Each kok_Action Build appends one " " row, taking the four rows to six, and switches to page 1.
// The second Build gives the same cues, resets qsel to 0 and keeps row 1 selected.
TEST_F(Parser, BuildingTwiceAddsBlankRowsAndGivesTheSameList) {
    load({"Header", "101 10:00:00:00", "Hello", "102 10:00:01:00"});
    doc.kok_Action();
    EXPECT_EQ(doc.page, 1);
    EXPECT_TRUE(doc.kparsevisible);
    const cuelist first = doc.qarray;
    doc.qsel = 1;
    doc.kok_Action();
    EXPECT_EQ(doc.qarray, first);
    EXPECT_EQ(doc.qsel, 0);
    ASSERT_EQ(doc.rawrows.size(), 6u);
    EXPECT_EQ(doc.rawrows[4], " ");
    EXPECT_EQ(doc.rawrows[5], " ");
    EXPECT_EQ(doc.rawsel.first(), 1) << "the selection survives the added rows";
    expectcues(first, {{"101", "10:00:00:00", "", "|Hello"}, {"102", "10:00:01:00", "", ""}});
}

// The fixture's rows end in CR only, and VXimport returns no error. The cues set up beforehand are
// cleared, and the q1start of 4 is reset to 0 by the analysis.
TEST(TextIntake, ImportSetsNameTitleAndRunsTheAnalysis) {
    config cfg;
    cfg.putint("cuelen", 0);
    document doc(cfg);
    doc.qarray = testsupport::numbered({"1", "2", "3"});
    doc.parse.q1start = 4;
    ASSERT_FALSE(doc.VXimport(testsupport::datafile("text/cr_only.txt")));
    EXPECT_EQ(doc.fname, "cr_only.txt");
    EXPECT_EQ(doc.title, "Cue List - cr_only.txt");
    EXPECT_TRUE(doc.qarray.empty());
    EXPECT_EQ(doc.rawrows, (rows{"101 10:00:01:00 10:00:02:10", "JOHN", "Hello",
                                 "102 10:00:03:00 10:00:04:00", "MARY", "Bye"}));
    EXPECT_EQ(doc.parse.q1start, 0);
    EXPECT_EQ(doc.parse.q1end, 2);
    EXPECT_EQ(doc.parse.qnum1st, 1);
    EXPECT_EQ(doc.tcstart, "10:00:00:00");
    EXPECT_EQ(doc.rawsel.first(), 0);
    EXPECT_EQ(doc.rawsel.count(), 1u);
}

TEST(TextIntake, EncodingsOfTheFixtures) {
    // Windows ANSI detected, UTF-8 with and without a mark; a chosen encoding
    // is used as chosen: Windows ANSI's undefined bytes keep their number.
    const rows expect = {
        "101 10:00:01:00 10:00:02:10", "REN\u00C9E", "\u00C7a va, Zo\u00EB?",
        "102 10:00:03:00 10:00:04:00", "JOS\u00C9",  "\u201CS\u00ED\u201D \u2013 claro"};
    // Each case uses a fresh config and document, so no encoding choice carries over from one case
    // to the next; kencoding 0 lets the reader detect the encoding and 3 forces windows-1252.
    struct {
        const char* file;
        int32_t kencoding;
        const char* encoding;
    } cases[] = {
        {"text/ansi_names.txt", 0, "windows-1252"},
        {"text/utf8_bom.txt", 0, "UTF-8"},
        {"text/utf8_nobom.txt", 0, "UTF-8"},
        {"text/ansi_names.txt", 3, "windows-1252"},
    };
    for (const auto& c : cases) {
        config cfg;
        document doc(cfg);
        doc.setencoding(c.kencoding);
        ASSERT_FALSE(doc.VXimport(testsupport::datafile(c.file))) << c.file;
        EXPECT_EQ(doc.rawrows, expect) << c.file;
        EXPECT_EQ(doc.lastimport.encoding, c.encoding) << c.file;
    }
    config cfg;
    document doc(cfg);
    doc.setencoding(3);
    doc.VXimporttext("list.txt", "a\x81\x8D\x8F\x90\x9D");
    EXPECT_EQ(doc.rawrows, rows{"a\u0081\u008D\u008F\u0090\u009D"});
}

TEST(TextIntake, WithoutAStoredCueLengthNoCueNumberIsFound) {
    // Without a stored cue length, "101" stays in the text and cues are numbered by position.
    config cfg; // no "cuelen" yet: the setting reads -1
    document doc(cfg);
    doc.VXimporttext("list.txt", "101 JOHN 10:00:00:00\nHi\n102 MARY 10:00:02:00\n");
    EXPECT_EQ(doc.parse.qnum1st, 0);
    doc.parselist();
    ASSERT_EQ(doc.qarray.size(), 2u);
    EXPECT_EQ(doc.qarray[0].qnum, "1") << "numbered by position";
    EXPECT_EQ(doc.qarray[0].qline1, "|101 JOHN|Hi");
}

// The second import replaces the rows, clears the built cues, and takes the new name and title.
TEST(TextIntake, SecondImportReplacesTheFirst) {
    config cfg;
    cfg.putint("cuelen", 0);
    document doc(cfg);
    doc.VXimporttext("first.txt", "101 10:00:00:00\nHello\n102 10:00:01:00\n");
    doc.parselist();
    ASSERT_EQ(doc.qarray.size(), 2u);
    doc.VXimporttext("second.txt", "just one line\n");
    EXPECT_EQ(doc.rawrows, rows{"just one line"});
    EXPECT_TRUE(doc.qarray.empty());
    EXPECT_EQ(doc.fname, "second.txt");
    EXPECT_EQ(doc.title, "Cue List - second.txt");
}

// The kept document is built first, so each failed import can be compared against it.
TEST(TextIntake, UnreadableFileChangesNothing) {
    testsupport::tempdir dir;
    config cfg;
    cfg.putint("cuelen", 0);
    document doc(cfg);
    doc.VXimporttext("kept.txt", "101 10:00:00:00\nHello\n");
    doc.parselist();
    const rows rawbefore = doc.rawrows;
    const cuelist cuesbefore = doc.qarray;

    std::string unreadable = dir.path() + "/locked.txt";
    testsupport::writebytes(unreadable, "secret\n");
    std::filesystem::permissions(unreadable, std::filesystem::perms::none);
    // A user who can read files without permission can still read the locked file, so that path is
    // tried only when access() refuses it.
    bool rootcanread = ::access(unreadable.c_str(), R_OK) == 0;

    std::vector<std::string> paths = {dir.path() + "/missing.txt", dir.path()};
    if (!rootcanread) paths.push_back(unreadable);
    // Each failing path (a missing file, a directory, an unreadable file) must return an error
    // that names the path with a non-empty reason, and must leave the rows, cues, name and title
    // as they were.
    for (const std::string& path : paths) {
        auto err = doc.VXimport(path);
        ASSERT_TRUE(err) << path;
        EXPECT_EQ(err->path, path);
        EXPECT_FALSE(err->reason.empty());
        EXPECT_EQ(doc.rawrows, rawbefore) << path;
        EXPECT_EQ(doc.qarray, cuesbefore) << path;
        EXPECT_EQ(doc.fname, "kept.txt");
        EXPECT_EQ(doc.title, "Cue List - kept.txt");
    }
}

// 250000 cues of four rows each make a million lines. The "  " rows are dropped at intake, leaving
// three rows per cue, and q1end is 2 (timecode, JOHN, Hello).
TEST(TextIntake, AMillionLinesGoThroughImportAndBuild) {
    std::string bytes;
    const int cues = 250000;
    // Each cue is 38 bytes (24 + 5 + 3 + 6), so 48 per cue reserves enough.
    bytes.reserve(static_cast<size_t>(cues) * 48);
    for (int i = 0; i < cues; ++i) {
        bytes += "10:00:00:00 10:00:01:00\n";
        bytes += "JOHN\n";
        bytes += "  \n";
        bytes += "Hello\n";
    }
    config cfg;
    cfg.putint("cuelen", 0);
    document doc(cfg);
    doc.VXimporttext("big.txt", bytes);
    ASSERT_EQ(doc.rawrows.size(), static_cast<size_t>(cues) * 3);
    EXPECT_EQ(doc.parse.qnum1st, 0);
    EXPECT_EQ(doc.parse.q1end, 2);
    doc.parselist();
    ASSERT_EQ(doc.qarray.size(), static_cast<size_t>(cues));
    EXPECT_EQ(doc.qarray.back().qnum, std::to_string(cues));
    EXPECT_EQ(doc.qarray.back().qline1, "|JOHN|Hello");
}

// The Build tells its caller the rows read as it goes. Told to stop, it
// changes nothing (rows, selection, cues, page, undo history); going on, it
// builds what a Build nobody is told about builds, on a short list and a long one.
TEST(TextIntake, BuildReportsItsProgressAndStopsWhenTold) {
    // A report that returns false stops the Build: ++reports < 3 is false on the third call.
    // Nothing is changed, and no row is added after the last one.
    for (const int cues : {3000, 100000}) {
        SCOPED_TRACE(cues);
        std::string bytes = "Header\n";
        for (int i = 0; i < cues; ++i) bytes += "10:00:00:00 10:00:01:00\nJOHN\nHello\n";
        config cfg;
        cfg.putint("cuelen", 0);
        document doc(cfg);
        doc.VXimporttext("long.txt", bytes);
        const size_t from = static_cast<size_t>(doc.rawsel.first());
        ASSERT_EQ(from, 1u);
        const rowlist rows = doc.rawrows;
        const std::string undo = doc.history.undoname();
        const int32_t page = doc.page;

        int reports = 0;
        // The callback is given the rows done so far and the total number of rows.
        EXPECT_FALSE(doc.kok_Action([&](size_t, size_t) { return ++reports < 3; }));
        EXPECT_EQ(reports, 3);
        EXPECT_EQ(doc.rawrows, rows);
        EXPECT_EQ(doc.rawsel.first(), static_cast<int64_t>(from));
        EXPECT_EQ(doc.rawsel.count(), 1u);
        // The blank row a Build appends would sit at index rows.size(), so this checks that no
        // such row is selected, which it would be had the stopped Build left one behind.
        EXPECT_FALSE(doc.rawsel.selected(rows.size()));
        EXPECT_TRUE(doc.qarray.empty());
        EXPECT_EQ(doc.page, page);
        EXPECT_EQ(doc.history.undoname(), undo);

        std::vector<size_t> told;
        size_t total = 0;
        // Worked example for 3000 cues: 9001 rows, starting from row 1, plus the added blank row
        // gives a total of 9001. The reports arrive at 0, progressstride, 2·progressstride and so
        // on, ceil(9001 / progressstride) of them.
        EXPECT_TRUE(doc.kok_Action([&](size_t done, size_t all) {
            told.push_back(done);
            total = all;
            return true;
        }));
        // The rows from the first selected one, the blank row the Build adds included.
        EXPECT_EQ(total, rows.size() + 1 - from);
        ASSERT_EQ(told.size(), (total + progressstride - 1) / progressstride);
        for (size_t i = 0; i < told.size(); ++i) EXPECT_EQ(told[i], i * progressstride);
        EXPECT_EQ(doc.history.undoname(), "Build");

        // A second document built without a callback gives the list that the reported Build must
        // match.
        document untold(cfg);
        untold.VXimporttext("long.txt", bytes);
        untold.kok_Action();
        ASSERT_EQ(doc.qarray.size(), static_cast<size_t>(cues));
        EXPECT_EQ(doc.qarray, untold.qarray);
        EXPECT_EQ(doc.rawrows, untold.rawrows);
    }
}

} // namespace
