#include "document/document.hpp"
#include "import/parser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarvok;

namespace {

std::string lines(std::initializer_list<const char*> rows) {
    std::string text;
    for (const char* r : rows) text += std::string(r) + "\n";
    return text;
}

struct cue {
    const char* qnum;
    const char* qin;
    const char* qout;
    const char* qline1;
};

void expectcues(const qarray_t& got, std::vector<cue> want) {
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

class Parser : public ::testing::Test {
protected:
    Parser() : doc(cfg) {
        cfg.putint("cuelen", 0);
        doc.buildopts.syear = "2024";
    }
    void load(std::initializer_list<const char*> rows) {
        doc.VXimporttext("list.txt", lines(rows));
    }

    config cfg;
    document doc;
};

TEST(Findtc, Table) {
    struct {
        const char* line;
        int format;
        char sep;
    } cases[] = {
        {"10:00:00:00", 1, ':'},
        {"10;00;00;00", 2, ';'},
        {"10 00 00 00", 3, ' '},
        {"100000 ", 3, ' '},
        {"10:00:00 PM", 3, ' '},
        {"10:00;00:00", 1, ':'},
        {"x 10:00:05;12", 2, ';'},
        {"10:00", 0, 0},
        {"1:00:00:00", 0, 0},
        {"100000", 0, 0},
        {"10:00:00\t00", 0, 0},
        {"1000000:", 0, 0},
        {"", 0, 0},
    };
    for (auto& c : cases) {
        auto style = Findtc(c.line);
        EXPECT_EQ(style.has_value(), c.format != 0) << c.line;
        if (style) {
            EXPECT_EQ(style->format, c.format) << c.line;
            EXPECT_EQ(style->sep, static_cast<uint8_t>(c.sep)) << c.line;
        }
    }
}

TEST_F(Parser, FindtcKeepsTheStyleWhenNothingIsFound) {
    EXPECT_TRUE(doc.Findtc("10;00;00;00"));
    EXPECT_FALSE(doc.Findtc("no timecode"));
    EXPECT_EQ(doc.parse.tcformat, 2);
    EXPECT_EQ(doc.parse.tcsep, ';');
}

TEST(Replacetab, EveryTabBecomesABar) {
    std::string s = "\t101\tJOHN\t\t";
    Replacetab(s);
    EXPECT_EQ(s, "|101|JOHN||");
}

TEST(Skipline, IncludeOptionsAndAlwaysSkippedRows) {
    buildoptions none;
    none.syear = "2024";
    buildoptions all = none;
    all.fdate = all.fyear = all.fpage = true;
    struct {
        const char* line;
        bool skipnone, skipall;
    } cases[] = {
        {"Page 12", true, false},
        {"PAGE 3", true, false},
        {"Homepage", true, false},
        {"Date: 12/03/2024", true, false},
        {"UPDATED", true, false},
        {"(c) 2024 Films", true, false},
        {"Frame Rate: 25", true, true},
        {"FRAME RATE", true, true},
        {"EDICUE v2", true, true},
        {"edicue", true, true},
        {"", true, true},
        {"Hello there", false, false},
        {"Frame  rate", false, false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(skipline(c.line, none), c.skipnone) << c.line;
        EXPECT_EQ(skipline(c.line, all), c.skipall) << c.line;
    }
    buildoptions noyear;
    EXPECT_FALSE(skipline("Hello", noyear)) << "an empty year excludes nothing";
}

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

TEST_F(Parser, NumberBeforeTheOutpointReplacesTheNumber) {
    load({"101", "10:00:00:00", "102", "10:00:04:00", "JOHN"});
    doc.parse.out2 = true;
    doc.parselist();
    expectcues(doc.qarray, {{"102", "10:00:00:00", "10:00:04:00", "|JOHN"}});
}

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

TEST_F(Parser, CueNumberBeforeATabIsLeftInTheText) {
    load({"101\t10:00:00:00\t10:00:02:00\tJOHN", "Hello", "102\t10:00:03:00\t10:00:05:00\tMARY"});
    EXPECT_EQ(doc.parse.qnum1st, 1) << "the analysis reads the row as it is";
    EXPECT_EQ(doc.parse.q1end, 1);
    doc.parselist();
    expectcues(doc.qarray, {{"1", "10:00:00:00", "10:00:02:00", "|101|||JOHN|Hello"},
                            {"2", "10:00:03:00", "10:00:05:00", "|102|||MARY"}});
}

TEST_F(Parser, NoRowSelectedGivesOneEmptyCue) {
    load({"101 10:00:00:00", "Hello"});
    doc.rawsel.clear();
    doc.parselist();
    EXPECT_EQ(doc.parse.q1start, 3);
    expectcues(doc.qarray, {{"1", "", "", ""}});
}

TEST_F(Parser, BuildingTwiceAddsBlankRowsAndGivesTheSameList) {
    load({"Header", "101 10:00:00:00", "Hello", "102 10:00:01:00"});
    doc.kok_Action();
    EXPECT_EQ(doc.page, 1);
    EXPECT_TRUE(doc.kparsevisible);
    const qarray_t first = doc.qarray;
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

} // namespace
