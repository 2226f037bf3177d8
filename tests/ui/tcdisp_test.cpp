// The timecode display: opening, cursor rules, digit entry, stepping in the
// counting standards, keys handed back, mouse placement, redraws and a few
// pixels of the face.
#include "config/config.hpp"
#include "timecode/vxsr.hpp"
#include "ui/keycodes.hpp"
#include "ui/tcdisp.hpp"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using tarvok::tcdisp;

uint32_t rgb(const QImage& im, int x, int y) {
    return im.pixel(x, y) & 0xFFFFFFu;
}

// The display as the keypad sets it up: 104 x 28, text size 16, white fill,
// light green cursor box.
class tcdispf : public ::testing::Test {
protected:
    void SetUp() override {
        d.litcolor = QColor(QRgb(0x80FF80));
        d.setGeometry(0, 0, 104, 28);
        d.open(cfg);
        d.highlight = true;
        d.offcolor = QColor(QRgb(0xFFFFFF));
        d.settextsize(16);
        d.settc("00:00:00:00");
    }

    void key(int code) { d.addkey(tarvok::keystring(code)); }

    tarvok::config cfg;
    tcdisp d;
};

TEST_F(tcdispf, OpenSetsSizesBaselineAndCursor) {
    tcdisp fresh;
    fresh.setGeometry(0, 0, 104, 28);
    fresh.open(cfg);
    EXPECT_EQ(fresh.Textfont, QStringLiteral("Tahoma"));
    EXPECT_EQ(fresh.textsize, 20);
    EXPECT_EQ(fresh.kursor, 3);
    EXPECT_EQ(d.textsize, 16);
    EXPECT_EQ(d.centerY, 18);
}

TEST_F(tcdispf, TypedDigitsOverwriteAndSkipSeparators) {
    d.settc("01:23:45:12");
    d.setkursor(3);
    QTest::keyClick(&d, Qt::Key_9);
    EXPECT_EQ(d.tcstr, "01:93:45:12");
    EXPECT_EQ(d.kursor, 4);
    QTest::keyClick(&d, Qt::Key_8);
    EXPECT_EQ(d.tcstr, "01:98:45:12");
    EXPECT_EQ(d.kursor, 6);

    // The last digit stays under the cursor.
    d.setkursor(10);
    key('5');
    EXPECT_EQ(d.tcstr, "01:98:45:15");
    EXPECT_EQ(d.kursor, 10);

    // A short text gets the digit at its end.
    d.tcstr = "12";
    d.kursor = 6;
    key('7');
    EXPECT_EQ(d.tcstr, "127");
}

TEST_F(tcdispf, ArrowsMoveCursorWithinDigits) {
    struct {
        int from, code, to;
    } cases[] = {
        {10, tarvok::key_right, 10}, {0, tarvok::key_left, 0},  {3, tarvok::key_left, 1},
        {1, tarvok::key_right, 3},   {4, tarvok::key_right, 6}, {7, tarvok::key_right, 9},
        {9, tarvok::key_left, 7},    {6, tarvok::key_left, 4},  {0, tarvok::key_right, 1},
    };
    for (auto c : cases) {
        d.kursor = c.from;
        key(c.code);
        EXPECT_EQ(d.kursor, c.to) << "from " << c.from << " key " << c.code;
        EXPECT_EQ(d.tcstr, "00:00:00:00");
    }
    // The Qt arrow keys arrive as the same codes.
    d.kursor = 3;
    QTest::keyClick(&d, Qt::Key_Right);
    EXPECT_EQ(d.kursor, 4);
    QTest::keyClick(&d, Qt::Key_Left);
    EXPECT_EQ(d.kursor, 3);
}

TEST_F(tcdispf, UpAndDownStepOneFrameInTheCountingStandard) {
    struct {
        vxsr::tcstd std;
        const char* from;
        int code;
        const char* to;
    } cases[] = {
        {vxsr::tcstd::fps25, "00:00:00:24", tarvok::key_up, "00:00:01:00"},
        {vxsr::tcstd::fps25, "23:59:59:24", tarvok::key_up, "00:00:00:00"},
        {vxsr::tcstd::fps25, "00:00:00:00", tarvok::key_down, "23:59:59:24"},
        {vxsr::tcstd::fps30, "00:00:59:29", tarvok::key_up, "00:01:00:00"},
        {vxsr::tcstd::fps24, "00:00:00:23", tarvok::key_up, "00:00:01:00"},
        {vxsr::tcstd::fps30drop, "00:00:59:29", tarvok::key_up, "00:01:00:02"},
        {vxsr::tcstd::fps30drop, "00:01:00:02", tarvok::key_down, "00:00:59:29"},
        {vxsr::tcstd::fps30drop, "00:09:59:29", tarvok::key_up, "00:10:00:00"},
        {vxsr::tcstd::fps30drop, "00:00:00:00", tarvok::key_down, "23:59:59:29"},
    };
    for (auto c : cases) {
        d.mathstd = c.std;
        d.settc(c.from);
        d.kursor = 4;
        key(c.code);
        EXPECT_EQ(d.tcstr, c.to) << "std " << static_cast<int>(c.std) << " from " << c.from;
        EXPECT_EQ(d.kursor, 4);
    }
    d.mathstd = vxsr::tcstd::fps25;
    d.settc("23:59:59:24");
    QTest::keyClick(&d, Qt::Key_Up);
    EXPECT_EQ(d.tcstr, "00:00:00:00");
    d.settc("00:00:01:00");
    d.Negtc();
    EXPECT_EQ(d.tcstr, "23:59:59:00");
}

TEST_F(tcdispf, OtherKeysGoOutUnchanged) {
    QSignalSpy spy(&d, &tcdisp::keyout);
    d.settc("01:23:45:12");
    QTest::keyClick(&d, Qt::Key_A);
    QTest::keyClick(&d, Qt::Key_Escape);
    QTest::keyClick(&d, Qt::Key_Return);
    QTest::keyClick(&d, Qt::Key_Enter);
    key(tarvok::key_tab);
    QTest::keyClick(&d, Qt::Key_Shift); // no code: not handed out
    ASSERT_EQ(spy.count(), 5);
    const int expected[] = {'a', 27, 13, 13, 9};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(spy.at(i).at(0).toInt(), expected[i]);
    EXPECT_EQ(d.tcstr, "01:23:45:12");
}

TEST_F(tcdispf, ClickPutsCursorOnADigit) {
    QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(0, 14));
    EXPECT_EQ(d.kursor, 0);
    QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(103, 14));
    EXPECT_EQ(d.kursor, 10);
    std::set<int> seen;
    for (int x = 0; x < 104; ++x) {
        const int k = d.kursorat(x);
        EXPECT_TRUE(k >= 0 && k <= 10 && k != 2 && k != 5 && k != 8) << "x " << x << " -> " << k;
        seen.insert(k);
    }
    EXPECT_EQ(seen.size(), 8u); // every digit can be reached

    // Without the highlight a click changes nothing.
    d.highlight = false;
    QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(0, 14));
    EXPECT_EQ(d.kursor, 10);
}

TEST_F(tcdispf, RedrawsOnlyOnChange) {
    d.settc("01:00:00:00");
    d.setkursor(4);
    int n = d.redraws();
    d.settc("01:00:00:00");
    d.setkursor(4);
    EXPECT_EQ(d.redraws(), n);
    d.settc("01:00:00:01");
    EXPECT_EQ(d.redraws(), ++n);

    // Hiding the frames: only whole seconds are drawn.
    d.fshowstop = false;
    d.settc("01:00:00:02");
    EXPECT_EQ(d.tcstr, "01:00:00:02");
    EXPECT_EQ(d.redraws(), n);
    d.settc("01:00:01:00");
    EXPECT_EQ(d.redraws(), ++n);
}

// The columns of one row that have the given colour.
std::pair<int, int> span(const QImage& im, int y, uint32_t colour) {
    int lo = -1, hi = -1;
    for (int x = 0; x < im.width(); ++x)
        if (rgb(im, x, y) == colour) {
            if (lo < 0) lo = x;
            hi = x;
        }
    return {lo, hi};
}

TEST_F(tcdispf, FaceShowsFillOutlineAndCursorBox) {
    d.setkursor(0);
    QImage im = d.face();
    ASSERT_EQ(im.size(), QSize(104, 28));
    EXPECT_EQ(rgb(im, 52, 0), 0u);
    EXPECT_EQ(rgb(im, 52, 27), 0u);
    EXPECT_EQ(rgb(im, 0, 14), 0u);
    EXPECT_EQ(rgb(im, 103, 14), 0u);
    EXPECT_NE(rgb(im, 0, 0), 0u);
    EXPECT_EQ(rgb(im, 52, 24), 0xFFFFFFu);

    // Below the text the cursor box stands alone: at the first digit, about
    // one character wide, and at the last digit when the cursor is there.
    auto [lo0, hi0] = span(im, 24, 0x80FF80u);
    ASSERT_GE(lo0, 0);
    EXPECT_LT(hi0, 30);
    EXPECT_GE(hi0 - lo0 + 1, 5);
    EXPECT_LE(hi0 - lo0 + 1, 12);
    d.setkursor(10);
    auto [lo10, hi10] = span(d.face(), 24, 0x80FF80u);
    EXPECT_GT(lo10, 74);
    EXPECT_EQ(hi10 - lo10, hi0 - lo0);
    EXPECT_EQ(rgb(d.face(), lo0 + 2, 24), 0xFFFFFFu);

    // Lit: the colours trade places.
    d.lit = true;
    d.redraw();
    EXPECT_EQ(rgb(d.face(), 52, 24), 0x80FF80u);
    EXPECT_EQ(rgb(d.face(), lo10 + 2, 24), 0xFFFFFFu);

    // Without the highlight there is no box.
    d.lit = false;
    d.highlight = false;
    d.redraw();
    EXPECT_EQ(span(d.face(), 24, 0x80FF80u).first, -1);
}

TEST_F(tcdispf, HiddenFramesDrawOnlyHoursMinutesSeconds) {
    // The last column with text ink in the middle row (the outline is at 0 and 103).
    const auto lastink = [](const QImage& im) {
        int last = -1;
        for (int x = 1; x < 103; ++x)
            if (rgb(im, x, 12) != 0xFFFFFFu) last = x;
        return last;
    };
    d.highlight = false;
    d.redraw();
    const int withframes = lastink(d.face());
    d.fshowstop = false;
    d.redraw();
    const int without = lastink(d.face());
    EXPECT_GT(withframes, 52);
    EXPECT_LT(without, withframes - 10);
}

TEST(keycodes, QtKeysMapToCharacterCodes) {
    struct {
        int qtkey;
        const char* text;
        int code;
    } cases[] = {
        {Qt::Key_Left, "", 28},     {Qt::Key_Right, "", 29},      {Qt::Key_Up, "", 30},
        {Qt::Key_Down, "", 31},     {Qt::Key_Tab, "\t", 9},       {Qt::Key_Return, "\r", 13},
        {Qt::Key_Enter, "\r", 13},  {Qt::Key_Escape, "\x1b", 27}, {Qt::Key_PageUp, "", 11},
        {Qt::Key_PageDown, "", 12}, {Qt::Key_7, "7", '7'},        {Qt::Key_A, "A", 'A'},
        {Qt::Key_Shift, "", 0},     {Qt::Key_F5, "", 0},
    };
    for (auto c : cases)
        EXPECT_EQ(tarvok::keycode(c.qtkey, QString::fromLatin1(c.text)), c.code) << c.qtkey;
    EXPECT_EQ(tarvok::keystring(0), "");
    EXPECT_EQ(tarvok::keystring(29), "\x1d");
}

} // namespace
