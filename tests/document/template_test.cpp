// The "Parse" key: the template grid shown for the selected cue, the split of
// every cue by its ticks, and the whole road from a dialogue list to split cues.
#include "config/config.hpp"
#include "document/document.hpp"
#include "support/cues.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarvok;

using testsupport::cuewith;

namespace {

// A document on a default config. tickbox sets one cell of the grid's tick table, indexed by row,
// which is the piece index, and by role.
class Template : public ::testing::Test {
protected:
    Template() : doc(cfg) {}
    void tickbox(int row, templaterole col) {
        doc.grid.ticks[static_cast<size_t>(row)][static_cast<size_t>(col)] = true;
    }
    /// The key pressed twice: the template shown for the selected cue, then applied.
    void showandapply() {
        doc.kparse_action();
        ASSERT_TRUE(doc.kparselit);
        doc.kparse_action();
        ASSERT_FALSE(doc.kparselit);
    }
    config cfg;
    document doc;
};

TEST_F(Template, ShowsTheSelectedCuesPieces) {
    // The text starts with a separator, so piece 0 is empty and JOHN is piece 1. The pieces of the
    // second line follow on, giving How are you as piece 3.
    doc.qarray = {cuewith("1", "|JOHN|Hello there", "|How are you")};
    // Rows 5 and 19 lie below row 20, where reading stops, so showing clears them; row 25 keeps
    // its text.
    doc.grid.text[5] = "old 5";
    doc.grid.text[19] = "old 19";
    doc.grid.text[25] = "old 25";
    doc.kparse_action();
    EXPECT_TRUE(doc.kparselit);
    EXPECT_EQ(doc.grid.text[0], "");
    EXPECT_EQ(doc.grid.text[1], "JOHN");
    EXPECT_EQ(doc.grid.text[2], "Hello there");
    EXPECT_EQ(doc.grid.text[3], "How are you");
    EXPECT_EQ(doc.grid.text[5], "");
    EXPECT_EQ(doc.grid.text[19], "");
    EXPECT_EQ(doc.grid.text[25], "old 25") << "rows the template does not read keep their text";
}

TEST_F(Template, EmptyPositionShowsAnEmptyTemplate) {
    doc.qarray = {cuewith("1", "|JOHN|Hello")};
    doc.grid.text[1] = "stale";
    // qsel 1 is past the only cue, which is at index 0, so every read row is cleared. An empty
    // list with qsel 0 gives an empty row 0 as well.
    doc.qsel = 1;
    doc.parselinefeed(true);
    for (int i = 0; i < parsegrid::readrows; ++i)
        EXPECT_EQ(doc.grid.text[static_cast<size_t>(i)], "") << i;
    doc.qarray.clear();
    doc.qsel = 0;
    doc.parselinefeed(true);
    EXPECT_EQ(doc.grid.text[0], "");
}

TEST_F(Template, MoreThanFortyPiecesShowsTheFirstForty) {
    std::string text;
    // An empty piece 0 followed by p1 to p45. Piece 0 and p1 to p39 make the forty rows shown, and
    // the first and last of them are checked.
    for (int i = 1; i <= 45; ++i) text += "|p" + std::to_string(i);
    doc.qarray = {cuewith("1", text.c_str())};
    doc.parselinefeed(true);
    EXPECT_EQ(doc.grid.text[0], "");
    EXPECT_EQ(doc.grid.text[1], "p1");
    EXPECT_EQ(doc.grid.text[39], "p39");
}

TEST_F(Template, CharacterAndTwoLines) {
    doc.qarray = {cuewith("101", "|JOHN|Hello there|How are you"), cuewith("102", "|MARY|Fine"),
                  cuewith("103", "")};
    tickbox(1, role_char);
    tickbox(2, role_line1);
    tickbox(3, role_line2);
    showandapply();
    EXPECT_EQ(doc.qarray[0].qchar, "JOHN");
    EXPECT_EQ(doc.qarray[0].qline1, "Hello there");
    EXPECT_EQ(doc.qarray[0].qline2, "How are you");
    EXPECT_EQ(doc.qarray[0].qnum, "101") << "no cue-number row: the number stays";
    EXPECT_EQ(doc.qarray[1].qchar, "MARY");
    EXPECT_EQ(doc.qarray[1].qline1, "Fine");
    EXPECT_EQ(doc.qarray[1].qline2, "");
    EXPECT_EQ(doc.qarray[2].qchar, "");
    EXPECT_EQ(doc.qarray[2].qline1, "");
    EXPECT_EQ(doc.qarray[2].qline2, "");
    EXPECT_EQ(doc.grid.ticks[1][role_char], true) << "the ticks stay for the next use";
}

TEST_F(Template, TicksAppliedInOneCallSplitAsTheKeyDoes) {
    const cuelist list = {cuewith("101", "|JOHN|Hello there|How are you"),
                          cuewith("102", "|MARY|Fine")};
    // These gridticks mirror the ticks set by hand on bykey. applyticks must give the same cues
    // and the same tick table as the two key presses.
    const std::vector<gridtick> ticks = {{1, role_char}, {2, role_line1}, {3, role_line2}};
    document bykey(cfg);
    bykey.qarray = list;
    bykey.kparse_action();
    for (const gridtick& t : ticks)
        bykey.grid.ticks[static_cast<size_t>(t.row)][static_cast<size_t>(t.role)] = true;
    bykey.kparse_action();

    doc.qarray = list;
    // kparselit is set first, to show that applyticks clears it.
    doc.kparselit = true;
    doc.applyticks(ticks);
    EXPECT_FALSE(doc.kparselit) << "the grid is left hidden";
    EXPECT_EQ(doc.qarray, bykey.qarray);
    EXPECT_EQ(doc.qarray[0].qline2, "How are you");
    EXPECT_EQ(doc.grid.ticks, bykey.grid.ticks) << "the ticks stay for the next use";
}

TEST_F(Template, RoleRules) {
    // Worked cases: with +Line2 on row 4, piece 4 is appended to line b after a separator. An
    // empty piece 3 under +Line2 adds no text but leaves the separator before line c, giving
    // "|line c". Rows 5 and 6 do not exist in "|only", so 9 and old stay. Piece 20, "t", is never
    // read.
    struct {
        const char* name;
        std::vector<std::pair<int, templaterole>> ticks;
        const char* text;
        const char* qnum;
        const char* qchar;
        const char* qline1;
        const char* qline2;
    } cases[] = {
        {"+Line2 rows appended",
         {{1, role_char}, {2, role_line1}, {3, role_line2}, {4, role_plus2}},
         "|MARY|line a|line b|line c",
         "9",
         "MARY",
         "line a",
         "line b|line c"},
        {"empty +Line2 piece adds nothing",
         {{1, role_char}, {2, role_line1}, {3, role_plus2}, {4, role_plus2}},
         "|MARY|line a||line c",
         "9",
         "MARY",
         "line a",
         "|line c"},
        {"lower row replaces an upper one",
         {{1, role_char}, {3, role_char}},
         "|A|B|C",
         "9",
         "C",
         "",
         ""},
        {"a row in two columns takes the leftmost role",
         {{1, role_qnum}, {1, role_char}, {2, role_char}},
         "|101|JOHN",
         "101",
         "JOHN",
         "",
         ""},
        {"line 1 before line 2 before +Line2",
         {{1, role_line1}, {1, role_line2}, {1, role_plus2}, {2, role_line2}},
         "|a|b",
         "9",
         "old",
         "a",
         "b"},
        {"missing pieces leave the number and character",
         {{5, role_qnum}, {6, role_char}, {1, role_line1}},
         "|only",
         "9",
         "old",
         "only",
         ""},
        {"rows from 20 on are not read",
         {{1, role_line1}, {20, role_line2}},
         "|a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q|r|s|t|u",
         "9",
         "old",
         "a",
         ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty grid and a cue numbered 9 whose character is old.
        // parselinefeed(false) applies the ticks to every cue without showing the grid; with true,
        // the earlier tests fill the grid instead.
        doc.grid = parsegrid{};
        for (auto [row, col] : c.ticks) tickbox(row, col);
        cuedata cue = cuewith("9", c.text);
        cue.qchar = "old";
        doc.qarray = {cue};
        doc.parselinefeed(false);
        EXPECT_EQ(doc.qarray[0].qnum, c.qnum);
        EXPECT_EQ(doc.qarray[0].qchar, c.qchar);
        EXPECT_EQ(doc.qarray[0].qline1, c.qline1);
        EXPECT_EQ(doc.qarray[0].qline2, c.qline2);
    }
}

TEST_F(Template, AnEleventhPlusLine2RowIsIgnored) {
    std::string text;
    // Twelve pieces are all ticked +Line2. Only the first ten are appended, each after a
    // separator, so p11 and p12 are dropped.
    for (int i = 1; i <= 12; ++i) {
        text += "|p" + std::to_string(i);
        tickbox(i, role_plus2);
    }
    doc.qarray = {cuewith("1", text.c_str())};
    doc.parselinefeed(false);
    EXPECT_EQ(doc.qarray[0].qline2, "|p1|p2|p3|p4|p5|p6|p7|p8|p9|p10");
}

TEST_F(Template, ApplyingTwiceLosesTheLineBoundary) {
    doc.qarray = {cuewith("1", "|JOHN|Hello|World")};
    tickbox(1, role_char);
    tickbox(2, role_line1);
    tickbox(3, role_line2);
    showandapply();
    EXPECT_EQ(doc.qarray[0].qline1, "Hello");
    EXPECT_EQ(doc.qarray[0].qline2, "World");
    // The first split stored the lines with no separator between them, so the second show finds
    // one piece in row 0. The ticks on rows 1 to 3 then find nothing: both lines are cleared,
    // while qchar keeps JOHN.
    showandapply();
    // The text is now "HelloWorld": piece 0 only.
    EXPECT_EQ(doc.grid.text[0], "HelloWorld");
    EXPECT_EQ(doc.qarray[0].qchar, "JOHN");
    EXPECT_EQ(doc.qarray[0].qline1, "");
    EXPECT_EQ(doc.qarray[0].qline2, "");
}

TEST_F(Template, NoTickChangesNoCue) {
    doc.qarray = {cuewith("1", "|JOHN|Hello", "x"), cuewith("2", "")};
    const cuelist before = doc.qarray;
    showandapply();
    EXPECT_EQ(doc.qarray, before);
    // Row 20 lies outside the rows read, so even this tick changes nothing.
    doc.grid.ticks[20][role_char] = true; // outside the rows read
    showandapply();
    EXPECT_EQ(doc.qarray, before);
}

TEST(DialogueList, FileToCuesThroughTheDocument) {
    config cfg;
    cfg.putint("cuelen", 0);
    document doc(cfg);
    doc.buildopts.syear = "2024";
    ASSERT_FALSE(doc.VXimport(testsupport::datafile("text/harbour_lights.txt")));
    EXPECT_EQ(doc.title, "Cue List - harbour_lights.txt");
    ASSERT_EQ(doc.rawrows.size(), 26u);
    EXPECT_EQ(doc.rawrows[15], "\u00A9 2024 Harbour Films. Confidential.");
    // VXimport fills the parse settings from the text and selects raw row 5, before any cue is
    // built.
    EXPECT_EQ(doc.parse.qnum1st, 1);
    EXPECT_EQ(doc.parse.q1start, 5);
    EXPECT_EQ(doc.parse.q1end, 7);
    EXPECT_FALSE(doc.parse.out2);
    EXPECT_EQ(doc.parse.tcformat, 1);
    EXPECT_EQ(doc.tcstart, "01:00:00:00");
    EXPECT_EQ(doc.rawsel.first(), 5);

    // kok_Action builds the cues from the raw rows. The character and lines stay joined in qline1
    // with separators until the template splits them.
    doc.kok_Action();
    struct {
        const char *qnum, *qin, *qout, *qline1;
    } built[] = {
        {"101", "01:00:01:10", "01:00:03:05", "|JOHN|Where were you last night?"},
        {"102", "01:00:04:00", "01:00:06:12", "|MARY|At the harbour.|I waited for hours."},
        {"103", "01:00:07:20", "01:00:09:00", "|JOHN|You could have called."},
        {"104", "01:00:10:05", "01:00:12:18", "|MARY|The phone was dead."},
        {"105", "01:00:13:00", "01:00:15:10", "|OLD SAILOR|Storm's coming.|Best get inside."},
    };
    ASSERT_EQ(doc.qarray.size(), std::size(built));
    for (size_t i = 0; i < std::size(built); ++i) {
        SCOPED_TRACE(built[i].qnum);
        EXPECT_EQ(doc.qarray[i].qnum, built[i].qnum);
        EXPECT_EQ(doc.qarray[i].qin, built[i].qin);
        EXPECT_EQ(doc.qarray[i].qout, built[i].qout);
        EXPECT_EQ(doc.qarray[i].qline1, built[i].qline1);
    }

    // qsel 1 shows the second cue, MARY's, whose two spoken lines are pieces 2 and 3.
    doc.qsel = 1;
    doc.kparse_action();
    EXPECT_EQ(doc.grid.text[1], "MARY");
    EXPECT_EQ(doc.grid.text[3], "I waited for hours.");
    doc.grid.ticks[1][role_char] = true;
    doc.grid.ticks[2][role_line1] = true;
    doc.grid.ticks[3][role_line2] = true;
    // The second press applies the ticks to every cue, not only to the one shown. Cues with one
    // spoken line get an empty qline2.
    doc.kparse_action();
    struct {
        const char *qchar, *qline1, *qline2;
    } split[] = {
        {"JOHN", "Where were you last night?", ""},
        {"MARY", "At the harbour.", "I waited for hours."},
        {"JOHN", "You could have called.", ""},
        {"MARY", "The phone was dead.", ""},
        {"OLD SAILOR", "Storm's coming.", "Best get inside."},
    };
    for (size_t i = 0; i < std::size(split); ++i) {
        SCOPED_TRACE(built[i].qnum);
        EXPECT_EQ(doc.qarray[i].qnum, built[i].qnum);
        EXPECT_EQ(doc.qarray[i].qchar, split[i].qchar);
        EXPECT_EQ(doc.qarray[i].qline1, split[i].qline1);
        EXPECT_EQ(doc.qarray[i].qline2, split[i].qline2);
    }
}

TEST(DialogueList, CueNumberLeftInTheTextIsAssignedByTheTemplate) {
    config cfg;
    cfg.putint("cuelen", 0);
    document doc(cfg);
    // VXimporttext takes a name and the text directly. The Build numbers the cues from 1 and keeps
    // the rest in qline1: the tabs become separators and the two times become empty pieces 2 and
    // 3, giving "|101|||JOHN|Hello".
    doc.VXimporttext("tabs.txt", "101\t10:00:00:00\t10:00:02:00\tJOHN\tHello\n"
                                 "102\t10:00:03:00\t10:00:05:00\tMARY\tBye\n");
    doc.kok_Action();
    ASSERT_EQ(doc.qarray.size(), 2u);
    EXPECT_EQ(doc.qarray[0].qnum, "1");
    EXPECT_EQ(doc.qarray[0].qline1, "|101|||JOHN|Hello");
    // Ticking row 1 as cue number puts 101 back as qnum. Rows 4 and 5 pick up the character and
    // the line, and the empty rows 2 and 3 are left unticked.
    doc.grid.ticks[1][role_qnum] = true;
    doc.grid.ticks[4][role_char] = true;
    doc.grid.ticks[5][role_line1] = true;
    doc.parselinefeed(false);
    EXPECT_EQ(doc.qarray[0].qnum, "101");
    EXPECT_EQ(doc.qarray[0].qchar, "JOHN");
    EXPECT_EQ(doc.qarray[0].qline1, "Hello");
    EXPECT_EQ(doc.qarray[1].qnum, "102");
    EXPECT_EQ(doc.qarray[1].qchar, "MARY");
    EXPECT_EQ(doc.qarray[1].qline1, "Bye");
}

} // namespace
