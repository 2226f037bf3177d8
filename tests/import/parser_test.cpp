/*
 * Table-driven tests of the line-level helpers used when turning a text or PDF cue list into cues.
 * The helpers find a timecode and its style in a line, turn tabs into bars, and skip rows of
 * boilerplate. Others recognise and take out cue numbers, cut out timecode placeholders and the
 * separators between them, find page headers and footers by their place on each page, and split a
 * row into positioned cells with a kind per cell. Each helper is called directly on short strings,
 * so the tests share no state.
 */
#include "import/cueword.hpp"
#include "import/listcolumns.hpp"
#include "import/pagefurniture.hpp"
#include "import/parser.hpp"
#include "import/tcwords.hpp"
#include "import/textintake.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace tarvok;

namespace {

// As the cases show, the separator before the frames picks the style, so "10:00;00:00" is colon
// style and "10:00:05;12" semicolon style. Six bare digits count only with a space after them. Two
// fields, a one-digit hour, a tab inside, seven digits or an empty line give no style.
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

TEST(Replacetab, EveryTabBecomesABar) {
    std::string s = "\t101\tJOHN\t\t";
    Replacetab(s);
    EXPECT_EQ(s, "|101|JOHN||");
}

// Page, date and year rows are skipped unless fpage, fdate or fyear keep them. "Frame Rate",
// "EDICUE" and empty rows are skipped under both option sets. Matching ignores case and finds the
// word inside others ("Homepage"), but the letters must stand together, so "Frame  rate" with two
// spaces is kept.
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
        // The words in any case, at either end, and near misses with the same letters.
        {"dAtE", true, false},
        {"see Pag", false, false},
        {"Dude, fame is a prize", false, false},
        {"the EdiC ue", false, false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(skipline(c.line, none), c.skipnone) << c.line;
        EXPECT_EQ(skipline(c.line, all), c.skipall) << c.line;
    }
    buildoptions noyear;
    EXPECT_FALSE(skipline("Hello", noyear)) << "an empty year excludes nothing";
}

// Cue numbers with letters and a separator, whose digits fit the "Cue len"
// setting as the splitter counts them.
TEST(CueNumberWord, ShapesAndLengths) {
    struct {
        const char* word;
        int32_t cuelen;
        bool number;
    } cases[] = {
        {"101", 0, true},   {"106A", 0, true},      {"R2-101", 0, true},       {"R2-101A", 0, true},
        {"A101", 1, true},  {"1001B", 1, true},     {"12.50", 2, true},        {"R1/2001", 1, true},
        {"A101", 0, false}, {"1A", 0, false},       {"AB12", 0, false},        {"1234", 0, false},
        {"101", 1, false},  {"R2-101-3", 0, false}, {"101.", 0, false},        {"Flight", 0, false},
        {"714,", 0, false}, {"-101", 0, false},     {"10:00:00:00", 0, false}, {"101", -1, false},
    };
    // A negative cuelen rejects even "101". Trailing punctuation, a leading "-", a second
    // separator and a timecode are never cue numbers.
    for (const auto& c : cases)
        EXPECT_EQ(iscuenumberword(c.word, c.cuelen), c.number) << c.word << " " << c.cuelen;
}

// The taken word is cut from the line and the rest is rejoined with single spaces. "#101" gives up
// its digits and leaves "#". In "1234 JOHN 101" nothing is taken, although "101" alone would fit.
TEST(CueNumberWord, TakenWithItsWordWhereTheSplitterFindsIt) {
    struct {
        const char* line;
        int32_t cuelen;
        const char* number;
        const char* rest;
    } cases[] = {
        {"R2-101 JOSE", 0, "R2-101", "JOSE"},
        {"JOSE 106A", 0, "106A", "JOSE"},
        {"101 JOHN", 0, "101", "JOHN"},
        {"#101 JOHN", 0, "101", "# JOHN"}, // the word is no cue number: its digits only
        {"1234 JOHN 101", 0, "", "1234 JOHN 101"},
        {"no number", 0, "", "no number"},
    };
    for (const auto& c : cases) {
        std::string line = c.line;
        EXPECT_EQ(takecuenumber(line, c.cuelen), c.number) << c.line;
        EXPECT_EQ(line, c.rest) << c.line;
    }
}

// A placeholder must have the full four-field shape; a short one or a plain run of dashes is left
// alone. The separator between two placeholders goes with them, and the count returned is the
// number of placeholders cut. aftertimecodes drops only timecodes at the start of the line.
TEST(TimecodeWords, PlaceholdersAndSeparatorsAreCutOut) {
    struct {
        const char* line;
        int holes;
        const char* rest;
    } cases[] = {
        {"--:--:--:-- - --:--:--:--  BEN", 2, "BEN"},
        {"- --:--:--:--  CARL", 1, "CARL"},
        {"CARL xx:xx:xx:xx to ??;??;??;??", 2, "CARL"},
        {"101 __:__:__:__ JOHN", 1, "101 JOHN"},
        {"-----------  not one", 0, "-----------  not one"},
        {"--:--:--:- short", 0, "--:--:--:- short"},
        {"x-y to 10:00:00:00", 0, "x-y to 10:00:00:00"},
    };
    for (const auto& c : cases) {
        std::string line = c.line;
        EXPECT_EQ(cutplaceholders(line), c.holes) << c.line;
        EXPECT_EQ(line, c.rest) << c.line;
    }
    EXPECT_TRUE(isseparator(" \u2013 "));
    EXPECT_TRUE(isseparator("to"));
    EXPECT_FALSE(isseparator("top"));
    EXPECT_FALSE(isseparator(""));
    EXPECT_EQ(aftertimecodes("01:00:00:00 - 01:00:02;00  101 JOHN", ':'), "101 JOHN");
    EXPECT_EQ(aftertimecodes("JOHN 01:00:00:00", ':'), "JOHN 01:00:00:00");
}

// A page header or footer stands at the same place on more than half of the
// pages; what happens to repeat on fewer, and rows of timecodes, are not.
TEST(PageFurniture, SamePlaceOnMostPages) {
    // Page 1: rows 0-3; page 2: 4-7; page 3: 8-11; page 4: 12-15.
    const std::string text = "Title\nYes.\n101 A 10:00:00:00\nPage 1 of 4\n"
                             "\fTitle\nYes.\n102 B 10:00:01:00\nPage 2 of 4\n"
                             "\fTitle\nNo.\n102 B 10:00:01:00\nPage 3 of 4\n"
                             "\fHeading\nNo.\n103 C 10:00:02:00\nPage 4 of 4";
    // "Title" stands at rows 0, 4 and 8, on 3 of the 4 pages, so it is a header. "Yes." is on only
    // 2 of 4, which is not more than half. The "Page n of 4" rows (3, 7, 11, 15) match once
    // furniturekey turns their digits into "#". The repeated timecode row on pages 2 and 3 is
    // excluded.
    EXPECT_EQ(findfurniture(rawlines(text)), (std::vector<uint32_t>{0, 3, 4, 7, 8, 11, 15}));
    EXPECT_EQ(furniturekey("  Page  12\tof 30 "), "page ## of ##");
    EXPECT_TRUE(findfurniture(rawlines("Title\nYes.\nTitle\nYes.\n")).empty()) << "one page";
}

TEST(ListColumns, CellsTheirKindsAndColumns) {
    std::vector<rowcell> cells;
    // Cells are split at gaps of several spaces or a tab, so the two timecodes joined by " - "
    // stay one cell. Columns count characters, so the É in JOSÉ moves the next cell by one: 10 + 4
    // + 2 = 16.
    cellsof("101   JOS\u00C9  01:00:01:00 - 01:00:02:00   Hi there.\tx", 4, cells);
    ASSERT_EQ(cells.size(), 5u);
    const size_t cols[] = {4, 10, 16, 44, 56};
    const char* texts[] = {"101", "JOS\u00C9", "01:00:01:00 - 01:00:02:00", "Hi there.", "x"};
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].col, cols[i]) << i;
        EXPECT_EQ(cells[i].text, texts[i]) << i;
    }
    EXPECT_EQ(cellkind("101", 0, ':'), columnkind::number);
    EXPECT_EQ(cellkind("01:00:01:00 - 01:00:02:00", 0, ':'), columnkind::timecodes);
    EXPECT_EQ(cellkind("--:--:--:--", 0, ':'), columnkind::timecodes);
    EXPECT_EQ(cellkind("Flight 714", 0, ':'), columnkind::text);
    EXPECT_EQ(cellkind("01:00:01:00 later", 0, ':'), columnkind::text);
    const std::vector<listcolumn> columns = {
        {0, columnkind::number, {}}, {6, columnkind::text, {}}, {20, columnkind::text, {}}};
    // A position falls to the column whose start is nearest at or after it within a small margin,
    // or else to the last column before it: 4 goes to the column at 6, and 90 goes to the last.
    EXPECT_EQ(columnat(columns, 0), 0u);
    EXPECT_EQ(columnat(columns, 4), 1u) << "a wrapped line a little off its column";
    EXPECT_EQ(columnat(columns, 19), 2u);
    EXPECT_EQ(columnat(columns, 90), 2u);
}

} // namespace
