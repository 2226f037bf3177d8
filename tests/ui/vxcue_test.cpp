// The cue row control: field geometry, the mouse test, colours and marks.
#include "ui/vxcue.hpp"

#include <QFontMetricsF>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

using tarvok::vxcue;
using tarvok::vxcueview;

// A row as the cue rows view sets it up.
struct row {
    vxcueview view;
    vxcue cue;
    explicit row(int width, vxcueview v = {}) : view(v) {
        cue.Init();
        cue.setkh(16);
        cue.kt = 4;
        cue.view = &view;
        cue.resize(width, cue.height());
        // The first drawing is cut at the height before it; the next is whole.
        cue.redraw();
        cue.redraw();
    }
    QRgb at(int x, int y) const { return cue.face().pixel(x, y) & 0xFFFFFF; }
};

TEST(Vxcue, InitAndHeights) {
    vxcue c;
    c.Init();
    EXPECT_EQ(c.height(), 34); // 2 * 5 + 24 from the created values
    EXPECT_EQ(c.textfont, "Taholma");
    EXPECT_EQ(c.textsize, 20);
    c.setkh(16);
    EXPECT_EQ(c.textsize, 13);
    EXPECT_EQ(c.height(), 34);
    c.kt = 4;
    c.resize(460, c.height());
    c.redraw();
    EXPECT_EQ(c.mh, 40);
    EXPECT_EQ(c.height(), 40);

    vxcue heading;
    heading.setkh(16);
    heading.kt = 4;
    heading.iscue = false;
    heading.resize(460, 20);
    heading.redraw();
    EXPECT_EQ(heading.height(), 24);
}

TEST(Vxcue, GeometryWithEveryFieldShown) {
    row r(600, {0, true, true, true});
    const std::vector<int> rights = {r.cue.qnumright, r.cue.qinright,  r.cue.qoutright,
                                     r.cue.ioright,   r.cue.gpo1right, r.cue.gpo2right,
                                     r.cue.gpo3right, r.cue.gpo4right, r.cue.qcharright};
    EXPECT_EQ(rights, (std::vector<int>{64, 156, 248, 270, 292, 314, 336, 358, 458}));
    // Single-line boxes span y 4 to 18, the text box y 4 to 34.
    EXPECT_EQ(r.at(30, 4), 0x00FFFFu);
    EXPECT_EQ(r.at(30, 18), 0x00FFFFu);
    EXPECT_EQ(r.at(30, 19), 0xFFFFFFu);
    EXPECT_EQ(r.at(500, 34), 0x00FFFFu);
    EXPECT_EQ(r.at(500, 35), 0xFFFFFFu);
    // The gap after a box is white.
    EXPECT_EQ(r.at(65, 10), 0xFFFFFFu);
}

TEST(Vxcue, MouseTest) {
    struct click {
        vxcueview view;
        int width, x, col;
    };
    const vxcueview all{0, true, true, true};
    const vxcueview bare{0, false, false, false};
    const std::vector<click> clicks = {
        {all, 460, 0, 0},    {all, 460, 63, 0},   {all, 460, 64, 1},  {all, 460, 200, 2},
        {all, 460, 260, 3},  {all, 460, 280, 4},  {all, 460, 300, 5}, {all, 460, 320, 6},
        {all, 460, 350, 7},  {all, 460, 400, 8},  {all, 460, 457, 8}, {all, 460, 459, 9},
        {bare, 460, 155, 1}, {bare, 460, 156, 9}, {bare, 460, 159, 9}};
    for (const auto& c : clicks) {
        row r(c.width, c.view);
        EXPECT_EQ(r.cue.columnat(c.x), c.col) << "x " << c.x;
        int got = -1;
        QObject::connect(&r.cue, &vxcue::mdown, [&](int col, bool) { got = col; });
        QTest::mousePress(&r.cue, Qt::LeftButton, {}, QPoint(c.x, 10));
        EXPECT_EQ(got, c.col) << "x " << c.x;
    }
}

TEST(Vxcue, ContextualClick) {
    row r(460);
    std::vector<bool> flags;
    QObject::connect(&r.cue, &vxcue::mdown, [&](int, bool ctx) { flags.push_back(ctx); });
    QTest::mousePress(&r.cue, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mousePress(&r.cue, Qt::RightButton, {}, QPoint(10, 10));
    QTest::mousePress(&r.cue, Qt::LeftButton, Qt::ControlModifier, QPoint(10, 10));
    EXPECT_EQ(flags, (std::vector<bool>{false, true, true}));
}

TEST(Vxcue, NoTextBoxWhenTheFieldsFillTheRow) {
    row r(460, {9, true, true, true});
    r.cue.sel = true;
    r.cue.redraw();
    EXPECT_EQ(r.cue.qcharright, 458);
    // Nothing is drawn right of the character box: no text box, lit or not.
    EXPECT_EQ(r.at(459, 10), 0xFFFFFFu);
}

TEST(Vxcue, SelectedTextFieldIsBlueWithWhiteText) {
    vxcueview v{9, false, false, false};
    row r(460, v);
    r.cue.q.qnum = "12";
    r.cue.q.qline1 = "WWWWWW";
    r.cue.sel = true;
    r.cue.redraw();
    EXPECT_EQ(r.at(2, 10), 0x00FFFFu);   // number box: cyan
    EXPECT_EQ(r.at(200, 30), 0x0000FFu); // text box: blue
    bool white = false, black = false;
    for (int x = 164; x < 230; ++x)
        for (int y = 5; y < 18; ++y) {
            white |= r.at(x, y) == 0xFFFFFFu;
            black |= r.at(x, y) == 0x000000u;
        }
    EXPECT_TRUE(white);
    EXPECT_FALSE(black);

    // Not the selected row: nothing is lit.
    r.cue.sel = false;
    r.cue.redraw();
    EXPECT_EQ(r.at(200, 30), 0x00FFFFu);
}

TEST(Vxcue, GpoMarks) {
    row r(600, {0, false, true, false});
    r.cue.q.gpoenab = 0b0101;
    r.cue.q.io = true;
    r.cue.redraw();
    // Boxes start at 160 ("L"), 182, 204, 226, 248; a mark is 9 x 7 at +4, +4.
    const int lefts[5] = {160, 182, 204, 226, 248};
    const bool marked[5] = {true, true, false, true, false};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.at(lefts[i] + 8, 10), marked[i] ? 0x000000u : 0x00FFFFu) << i;
        EXPECT_EQ(r.at(lefts[i] + 2, 10), 0x00FFFFu) << i;
    }
    EXPECT_EQ(r.cue.ioright, 160 + 18);
}

TEST(Vxcue, EmptyCueDrawsEmptyBoxes) {
    row r(460);
    for (int x = 1; x < 62; ++x) EXPECT_EQ(r.at(x, 11), 0x00FFFFu) << x;
}

// The text box shows both lines: a first line alone wraps onto the second at
// a blank, a line break in it makes two, and what does not fit ends in "…".
TEST(Vxcue, TextLinesWrapAndEndInAnEllipsis) {
    const QFontMetricsF fm(QFont(QStringLiteral("DejaVu Sans"), 10));
    const double width = fm.horizontalAdvance(QStringLiteral("Station four, are you"));
    const struct {
        const char* line1;
        const char* line2;
        QString first, second; ///< the first line as shown, or its start when it is cut
        bool cut;
    } cases[] = {
        {"Station four", "", "Station four", "", false},
        {"Station four, are you there?", "", "Station four, are you", "there?", false},
        {"Station four\nare you there?", "", "Station four", "are you there?", false},
        {"Station four, are you there?", "Over", "Station four, are", "Over", true},
    };
    for (const auto& c : cases) {
        const auto [first, second] = vxcue::fitlines(fm, c.line1, c.line2, width);
        if (c.cut) {
            EXPECT_TRUE(first.startsWith(c.first)) << c.line1;
            EXPECT_TRUE(first.endsWith(QChar(0x2026))) << c.line1;
        } else {
            EXPECT_EQ(first, c.first) << c.line1;
        }
        EXPECT_EQ(second, c.second) << c.line1;
        EXPECT_LE(fm.horizontalAdvance(first), width);
    }
}

TEST(Vxcue, TooltipShowsTheWholeCue) {
    row r(460);
    r.cue.q.qnum = "101";
    r.cue.q.qchar = "NORA";
    r.cue.q.qin = "01:00:04:10";
    r.cue.q.qout = "01:00:06:20";
    r.cue.q.qline1 = "Station four,";
    r.cue.q.qline2 = "are you still on the air?";
    EXPECT_EQ(r.cue.cuetip().toStdString(),
              "Cue 101 \u2013 NORA\n01:00:04:10 \u2013 01:00:06:20  "
              "(00:00:02:10)\nStation four,\nare you still on the air?");
    r.cue.q = {};
    EXPECT_TRUE(r.cue.cuetip().isEmpty());
}

} // namespace
