// The cue-list window's view state: keyboard movement, the rows' place in the
// list, clicks in rows, the scroll bar and the display options.
#include "document/document.hpp"
#include "document/keys.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace tarvok;

// Clears the list and appends n empty cues through Addempty, so each test starts from a known cue
// count; the list test below expects the third of these to carry number 3.
void fill(document& d, int n) {
    d.qarray.clear();
    for (int i = 0; i < n; ++i) d.Addempty();
}

// A key as the window hands it on: the key's own effect, then the clamps.
bool press(document& d, int code) {
    bool edit = d.keydown(code);
    d.keyclamp();
    d.placelist();
    return edit;
}

TEST(DocumentViewKeys, EmptyListKeepsSelectionAtZero) {
    config cfg;
    document d(cfg);
    // With no cues, every movement key, Tab included, leaves the selection at 0.
    for (int code : {key_down, key_down, key_up, key_pagedown, key_pageup, key_tab}) {
        press(d, code);
        EXPECT_EQ(d.qsel, 0) << "code " << code;
    }
}

TEST(DocumentViewKeys, DownAndPageDownStopAtEmptyPosition) {
    config cfg;
    document d(cfg);
    fill(d, 5);
    // Ten downs over five cues stop at 5, one past the last cue: the empty position after the list
    // can be selected.
    for (int i = 0; i < 10; ++i) press(d, key_down);
    EXPECT_EQ(d.qsel, 5);
    d.qsel = 0;
    // A page of 12 is longer than the list, so page down clamps to 5 and page up comes back to 0.
    d.pagestep = 12;
    press(d, key_pagedown);
    EXPECT_EQ(d.qsel, 5);
    press(d, key_pageup);
    EXPECT_EQ(d.qsel, 0);
}

TEST(DocumentViewKeys, TabWrapsToNextCueAndStopsAtEmptyPosition) {
    config cfg;
    document d(cfg);
    fill(d, 5);
    // Tab from the last column moves to the first column of the next cue; on the empty position
    // the row stays but the column still resets to colnum.
    d.qsel = 2;
    d.colsel = coltext;
    press(d, key_tab);
    EXPECT_EQ(d.qsel, 3);
    EXPECT_EQ(d.colsel, colnum);
    d.qsel = 5;
    d.colsel = coltext;
    press(d, key_tab);
    EXPECT_EQ(d.qsel, 5);
    EXPECT_EQ(d.colsel, colnum);
}

TEST(DocumentViewKeys, ColumnStepsSkipFieldsNotShown) {
    // Each step gives the three show flags, the starting column, the key and the expected column,
    // so that hidden columns are skipped.
    struct step {
        bool out, gpo, chr;
        int from, code, to;
    };
    const std::vector<step> cases = {
        {false, true, true, colin, key_right, colio},
        {true, true, true, colin, key_right, colout},
        {false, false, true, colin, key_right, colchar},
        {false, false, false, colin, key_right, coltext},
        {false, false, true, colchar, key_left, colin},
        {false, false, false, coltext, key_left, colin},
        {true, false, false, coltext, key_left, colout},
        {false, true, false, coltext, key_left, colgpo4},
        {true, true, true, colnum, key_left, colnum},
        {true, true, true, coltext, key_right, coltext},
        {false, false, false, colnum, key_right, colin},
        {false, true, true, colio, key_left, colin},
        {true, true, true, colgpo1, key_tab, colgpo2},
        {false, false, true, colin, key_tab, colchar},
    };
    // Read from the cases: with nothing shown, right from colin reaches coltext; left from coltext
    // with only gpo shown lands on colgpo4; colnum and coltext do not wrap; Tab moves like right
    // within the row.
    for (const auto& c : cases) {
        config cfg;
        document d(cfg);
        fill(d, 3);
        d.showout = c.out;
        d.showgpo = c.gpo;
        d.showchar = c.chr;
        d.colsel = c.from;
        press(d, c.code);
        EXPECT_EQ(d.colsel, c.to) << "from " << c.from << " code " << c.code << " out " << c.out
                                  << " gpo " << c.gpo << " char " << c.chr;
        // Column moves never change the selected cue.
        EXPECT_EQ(d.qsel, 0);
    }
}

TEST(DocumentViewKeys, ReturnAsksForEditorAndOtherKeysDoNothing) {
    config cfg;
    document d(cfg);
    fill(d, 3);
    d.qsel = 1;
    d.colsel = colin;
    EXPECT_TRUE(press(d, key_return));
    // A digit, a letter, Esc and code 0 all return false and leave the cue and column where they
    // were.
    for (int code : {int{'5'}, int{'a'}, int{key_esc}, 0}) EXPECT_FALSE(press(d, code));
    EXPECT_EQ(d.qsel, 1);
    EXPECT_EQ(d.colsel, colin);
}

TEST(DocumentViewKeys, LastKeyCaption) {
    // The caption is the decimal key code, a space, then the given text; here key_down gives 31.
    EXPECT_EQ(document::lkeytext(key_down, "\x1f"), "31 \x1f");
    EXPECT_EQ(document::lkeytext(65, "A"), "65 A");
}

TEST(DocumentViewList, DownFromTopScrollsAtRowBeforeLastVisible) {
    config cfg;
    document d(cfg);
    fill(d, 100);
    d.pagestep = 12;
    // With pagestep 12, downs 1 to 11 keep liststart at 0; at qsel 12 the list starts at 1, so the
    // selection stays on row 12 - 1 = 11.
    for (int expected = 1; expected <= 11; ++expected) {
        press(d, key_down);
        ASSERT_EQ(d.qsel, expected);
        EXPECT_EQ(d.liststart, 0) << "qsel " << d.qsel;
    }
    press(d, key_down);
    EXPECT_EQ(d.qsel, 12);
    EXPECT_EQ(d.liststart, 1);
    press(d, key_down);
    EXPECT_EQ(d.liststart, 2);
}

TEST(DocumentViewList, UpKeepsSelectionOnSecondRow) {
    config cfg;
    document d(cfg);
    fill(d, 100);
    d.pagestep = 12;
    d.qsel = 50;
    d.liststart = 45;
    // Going up from qsel 50 with the list at 45, the list holds still while qsel reaches 46 (row
    // 1); at 45 it scrolls to 44, keeping row 1.
    while (d.qsel > 46) {
        press(d, key_up);
        EXPECT_EQ(d.liststart, 45) << "qsel " << d.qsel;
    }
    press(d, key_up);
    EXPECT_EQ(d.qsel, 45);
    EXPECT_EQ(d.liststart, 44);
    // Near the top the same rule gives qsel - 1, and qsel 0 gives 0 even from liststart 5, never a
    // negative start.
    d.qsel = 2;
    d.placelist();
    EXPECT_EQ(d.liststart, 1);
    d.qsel = 1;
    d.placelist();
    EXPECT_EQ(d.liststart, 0);
    d.liststart = 5;
    d.qsel = 0;
    d.placelist();
    EXPECT_EQ(d.liststart, 0);
}

TEST(DocumentViewList, NoVisibleRowStillPlacesSelection) {
    config cfg;
    document d(cfg);
    fill(d, 50);
    // Even with a negative page size placelist still gives qsel - 1, here 19.
    d.pagestep = -1;
    d.qsel = 20;
    d.placelist();
    EXPECT_EQ(d.liststart, 19);
}

TEST(DocumentViewList, RowsPastTheEndShowTheEmptyCue) {
    config cfg;
    document d(cfg);
    fill(d, 3);
    // Any row at or past the cue count, here 3 and 20, yields a default cuedata rather than
    // failing.
    EXPECT_EQ(d.rowcue(2).qnum, "3");
    EXPECT_EQ(d.rowcue(3), tarvok::cuedata{});
    EXPECT_EQ(d.rowcue(20), tarvok::cuedata{});
    EXPECT_TRUE(d.rowselected(0));
    EXPECT_FALSE(d.rowselected(1));
}

TEST(DocumentViewMouse, ClickSelectsCueAndColumnUpToEmptyPosition) {
    config cfg;
    document d(cfg);
    fill(d, 100);
    d.liststart = 20;
    // The clicked cue is liststart plus the row, 20 + 7 = 27, and both the cue and the column
    // become the selection.
    EXPECT_EQ(d.rowclick(7, colchar), 27);
    EXPECT_EQ(d.qsel, 27);
    EXPECT_EQ(d.colsel, colchar);

    fill(d, 3);
    d.liststart = 0;
    // Row 15 on a three-cue list clamps to 3, the empty position, not to the last cue.
    EXPECT_EQ(d.rowclick(15, colin), 3);
    EXPECT_EQ(d.qsel, 3);
}

TEST(DocumentViewScroll, ValueClampedToLastCueAndSelectedOnlyWhenEnabled) {
    config cfg;
    document d(cfg);
    fill(d, 10);
    // Unlike the keys, the scroll value clamps to the last cue: 100 on ten cues gives 9 and -3
    // gives 0.
    EXPECT_EQ(d.scrollto(100, true), 9);
    EXPECT_EQ(d.qsel, 9);
    EXPECT_EQ(d.scrollto(-3, true), 0);
    EXPECT_EQ(d.qsel, 0);
    // With selection off the clamped value is returned but qsel stays.
    EXPECT_EQ(d.scrollto(4, false), 4);
    EXPECT_EQ(d.qsel, 0);
    fill(d, 0);
    // An empty list clamps every value to 0.
    EXPECT_EQ(d.scrollto(5, true), 0);
    EXPECT_EQ(d.qsel, 0);
}

TEST(DocumentViewSettings, DisplayOptionsAreStoredAndRemembered) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/tarvok.ini";
    {
        config cfg(path);
        document d(cfg);
        d.loadflags();
        EXPECT_FALSE(d.showout);
        EXPECT_FALSE(d.showgpo); // a missing key reads as false
        EXPECT_FALSE(d.showchar);
        d.dispsel_Action(disp_recout, true);
        d.dispsel_Action(disp_char, true);
        EXPECT_TRUE(d.showout);
        EXPECT_TRUE(d.showchar);
    }
    config again(path);
    document d(again);
    d.loadflags();
    EXPECT_TRUE(d.showout);
    EXPECT_FALSE(d.showgpo);
    EXPECT_TRUE(d.showchar);
}

TEST(DocumentViewSettings, StoredCueLengthSelectsButton) {
    struct row {
        int stored;
        int expected;
    };
    // Stored lengths 0 to 2 come back as they are; any other value, and a missing key, give -1.
    for (auto [stored, expected] : std::vector<row>{{0, 0}, {1, 1}, {2, 2}, {7, -1}, {-5, -1}}) {
        config cfg;
        cfg.putint("cuelen", stored);
        document d(cfg);
        EXPECT_EQ(d.storedcuelen(), expected) << stored;
    }
    config none;
    document d(none);
    EXPECT_EQ(d.storedcuelen(), -1);
}

// A first run writes the cue note track: the cue device triggers its cues from
// it. A stored choice, either way, is kept.
TEST(DocumentViewSettings, StoredNoteTrackChoice) {
    struct row {
        std::optional<std::string> stored;
        bool expected;
    };
    // Only a missing key or "true" gives true; "false" and an empty value both give false.
    for (const auto& [stored, expected] : std::vector<row>{
             {std::nullopt, true}, {"true", true}, {"false", false}, {"", false}}) {
        config cfg;
        if (stored) cfg.putconfig("midinote", *stored);
        document d(cfg);
        EXPECT_EQ(d.storedmidinote(), expected) << stored.value_or("(none)");
    }
}

} // namespace
