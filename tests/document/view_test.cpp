// The cue-list window's view state: keyboard movement, the rows' place in the
// list, clicks in rows, the scroll bar and the display options.
#include "document/document.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tarvok::config;
using tarvok::document;

constexpr int kTab = 9, kPgUp = 11, kPgDn = 12, kReturn = 13, kLeft = 28, kRight = 29, kUp = 30,
              kDown = 31;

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
    for (int code : {kDown, kDown, kUp, kPgDn, kPgUp, kTab}) {
        press(d, code);
        EXPECT_EQ(d.qsel, 0) << "code " << code;
    }
}

TEST(DocumentViewKeys, DownAndPageDownStopAtEmptyPosition) {
    config cfg;
    document d(cfg);
    fill(d, 5);
    for (int i = 0; i < 10; ++i) press(d, kDown);
    EXPECT_EQ(d.qsel, 5);
    d.qsel = 0;
    d.pagestep = 12;
    press(d, kPgDn);
    EXPECT_EQ(d.qsel, 5);
    press(d, kPgUp);
    EXPECT_EQ(d.qsel, 0);
}

TEST(DocumentViewKeys, TabWrapsToNextCueAndStopsAtEmptyPosition) {
    config cfg;
    document d(cfg);
    fill(d, 5);
    d.qsel = 2;
    d.colsel = 9;
    press(d, kTab);
    EXPECT_EQ(d.qsel, 3);
    EXPECT_EQ(d.colsel, 0);
    d.qsel = 5;
    d.colsel = 9;
    press(d, kTab);
    EXPECT_EQ(d.qsel, 5);
    EXPECT_EQ(d.colsel, 0);
}

TEST(DocumentViewKeys, ColumnStepsSkipFieldsNotShown) {
    struct step {
        bool out, gpo, chr;
        int from, code, to;
    };
    const std::vector<step> cases = {
        {false, true, true, 1, kRight, 3},   {true, true, true, 1, kRight, 2},
        {false, false, true, 1, kRight, 8},  {false, false, false, 1, kRight, 9},
        {false, false, true, 8, kLeft, 1},   {false, false, false, 9, kLeft, 1},
        {true, false, false, 9, kLeft, 2},   {false, true, false, 9, kLeft, 7},
        {true, true, true, 0, kLeft, 0},     {true, true, true, 9, kRight, 9},
        {false, false, false, 0, kRight, 1}, {false, true, true, 3, kLeft, 1},
        {true, true, true, 4, kTab, 5},      {false, false, true, 1, kTab, 8},
    };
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
        EXPECT_EQ(d.qsel, 0);
    }
}

TEST(DocumentViewKeys, ReturnAsksForEditorAndOtherKeysDoNothing) {
    config cfg;
    document d(cfg);
    fill(d, 3);
    d.qsel = 1;
    d.colsel = 1;
    EXPECT_TRUE(press(d, kReturn));
    for (int code : {int{'5'}, int{'a'}, 27, 0}) EXPECT_FALSE(press(d, code));
    EXPECT_EQ(d.qsel, 1);
    EXPECT_EQ(d.colsel, 1);
}

TEST(DocumentViewKeys, LastKeyCaption) {
    EXPECT_EQ(document::lkeytext(31, "\x1f"), "31 \x1f");
    EXPECT_EQ(document::lkeytext(65, "A"), "65 A");
}

TEST(DocumentViewList, DownFromTopScrollsAtRowBeforeLastVisible) {
    config cfg;
    document d(cfg);
    fill(d, 100);
    d.pagestep = 12;
    for (int expected = 1; expected <= 11; ++expected) {
        press(d, kDown);
        ASSERT_EQ(d.qsel, expected);
        EXPECT_EQ(d.liststart, 0) << "qsel " << d.qsel;
    }
    press(d, kDown);
    EXPECT_EQ(d.qsel, 12);
    EXPECT_EQ(d.liststart, 1);
    press(d, kDown);
    EXPECT_EQ(d.liststart, 2);
}

TEST(DocumentViewList, UpKeepsSelectionOnSecondRow) {
    config cfg;
    document d(cfg);
    fill(d, 100);
    d.pagestep = 12;
    d.qsel = 50;
    d.liststart = 45;
    while (d.qsel > 46) {
        press(d, kUp);
        EXPECT_EQ(d.liststart, 45) << "qsel " << d.qsel;
    }
    press(d, kUp);
    EXPECT_EQ(d.qsel, 45);
    EXPECT_EQ(d.liststart, 44);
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
    d.pagestep = -1;
    d.qsel = 20;
    d.placelist();
    EXPECT_EQ(d.liststart, 19);
}

TEST(DocumentViewList, RowsPastTheEndShowTheEmptyCue) {
    config cfg;
    document d(cfg);
    fill(d, 3);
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
    EXPECT_EQ(d.rowclick(7, 8), 27);
    EXPECT_EQ(d.qsel, 27);
    EXPECT_EQ(d.colsel, 8);

    fill(d, 3);
    d.liststart = 0;
    EXPECT_EQ(d.rowclick(15, 1), 3);
    EXPECT_EQ(d.qsel, 3);
}

TEST(DocumentViewScroll, ValueClampedToLastCueAndSelectedOnlyWhenEnabled) {
    config cfg;
    document d(cfg);
    fill(d, 10);
    EXPECT_EQ(d.scrollto(100, true), 9);
    EXPECT_EQ(d.qsel, 9);
    EXPECT_EQ(d.scrollto(-3, true), 0);
    EXPECT_EQ(d.qsel, 0);
    EXPECT_EQ(d.scrollto(4, false), 4);
    EXPECT_EQ(d.qsel, 0);
    fill(d, 0);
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
        d.dispsel_Action(1, true);
        d.dispsel_Action(3, true);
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

} // namespace
