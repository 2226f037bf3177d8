// The rows showing one character's cues: the keys, clicks and the scroll bar
// move among the cues shown, the list itself stays as it is.
#include "config/config.hpp"
#include "document/document.hpp"
#include "document/keys.hpp"

#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace tarvok;

struct FilterTest : ::testing::Test {
    config cfg;
    document doc{cfg};
    // The list as built, kept to check that filtering and moving never change it.
    cuelist before;

    // Cues 0 to 6: NORA, TEO, NORA, none, NORA, TEO, none.
    void SetUp() override {
        // The leading space in " NORA" still makes cue 103 NORA's, and both "" and "  " count as
        // no character.
        for (const char* who : {"NORA", "TEO", " NORA", "", "NORA", "TEO", "  "}) {
            cuedata q;
            q.qnum = std::to_string(101 + doc.qarray.size());
            q.qchar = who;
            doc.qarray.append(q);
        }
        doc.Newlist();
        before = doc.qarray;
    }

    // Replays a key press in the order the view applies it: keydown, then keyclamp, then
    // placelist.
    void press(int code) {
        doc.keydown(code);
        doc.keyclamp();
        doc.placelist();
    }

    std::vector<std::string> shownrows(int rows) const {
        std::vector<std::string> nums;
        for (int r = 0; r < rows; ++r) nums.push_back(doc.rowcue(r).qnum);
        return nums;
    }
};

TEST_F(FilterTest, RowsShowOneCharactersCuesAndTheEmptyRow) {
    doc.setcharfilter("NORA");
    // Three NORA cues show, followed by the empty row and blank rows; scrollmax is the shown count
    // less one, 2 here and 6 unfiltered.
    EXPECT_EQ(doc.viewcount(), 3);
    EXPECT_EQ(shownrows(5), (std::vector<std::string>{"101", "103", "105", "", ""}));
    EXPECT_EQ(doc.scrollmax, 2);
    doc.setcharfilter("");
    EXPECT_EQ(shownrows(3), (std::vector<std::string>{"104", "107", ""}));
    doc.setcharfilter(std::nullopt);
    EXPECT_EQ(doc.viewcount(), 7);
    EXPECT_EQ(doc.scrollmax, 6);
    EXPECT_EQ(shownrows(2), (std::vector<std::string>{"101", "102"}));
    // No cue matches, so the selection falls on the empty row at index 7, the list size.
    doc.setcharfilter("NOBODY");
    EXPECT_EQ(doc.viewcount(), 0);
    EXPECT_EQ(doc.qsel, 7);
    EXPECT_EQ(doc.qarray, before);
}

TEST_F(FilterTest, SelectionMovesAmongTheCuesShown) {
    // Key moves skip hidden cues: down goes to 2, then 4, then the empty row 7, and stays there;
    // up goes back to 4, and page up goes to 0.
    doc.qsel = 1; // TEO's first cue: hidden by the filter, the next NORA cue is selected
    doc.setcharfilter("NORA");
    EXPECT_EQ(doc.qsel, 2);
    EXPECT_TRUE(doc.rowselected(1));
    press(key_down);
    EXPECT_EQ(doc.qsel, 4);
    press(key_down);
    EXPECT_EQ(doc.qsel, 7) << "the empty row";
    press(key_down);
    EXPECT_EQ(doc.qsel, 7);
    press(key_up);
    EXPECT_EQ(doc.qsel, 4);
    press(key_pageup);
    EXPECT_EQ(doc.qsel, 0);
    doc.colsel = coltext;
    // Tab from the text column goes to the number column of the next shown cue.
    press(key_tab);
    EXPECT_EQ(doc.qsel, 2);
    EXPECT_EQ(doc.colsel, colnum);

    // Row 2 shows cue index 4; a row past those shown selects the empty row.
    EXPECT_EQ(doc.rowclick(2, colchar), 4);
    EXPECT_EQ(doc.rowclick(9, colnum), 7) << "past the rows shown: the empty row";
    // scrollto returns the position clamped to scrollmax 2; with true it also selects the cue at
    // that position, and with false the selection stays.
    EXPECT_EQ(doc.scrollto(5, true), 2);
    EXPECT_EQ(doc.qsel, 4);
    EXPECT_EQ(doc.scrollto(1, false), 1);
    EXPECT_EQ(doc.qsel, 4);
    EXPECT_EQ(doc.qarray, before);
}

TEST_F(FilterTest, ACueAddedWhileFilteredIsThatCharactersAndANewListShowsAll) {
    struct none : cueeditors {
        std::optional<std::string> keypad(const std::string&, vxsr::tcstd) override { return {}; }
        std::optional<std::string> textedit(const std::string&) override { return "108"; }
        bool Chk4conform() override { return false; }
    } ed;
    doc.setcharfilter("TEO");
    doc.kedit = true;
    doc.qsel = 7;
    doc.colsel = colnum;
    // The number edit on the empty row appends cue 108 with the filtered character, so TEO now has
    // three cues shown.
    doc.editkey(false, ed);
    ASSERT_EQ(doc.qarray.size(), 8u);
    EXPECT_EQ(doc.qarray.back().qchar, "TEO");
    EXPECT_EQ(doc.qarray.back().qnum, "108");
    EXPECT_EQ(doc.viewcount(), 3);

    // Newlist drops the filter, and all eight cues show.
    doc.Newlist();
    EXPECT_FALSE(doc.charfilter);
    EXPECT_EQ(doc.viewcount(), 8);
}

} // namespace
