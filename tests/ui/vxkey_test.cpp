// The key button: opening sizes, state changes and their redraws, mouse-down
// action, and a few pixels of the face.
#include "config/config.hpp"
#include "ui/vxkey.hpp"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using tarvok::vxkey;

// Masks off the alpha byte so that every comparison below is on red, green and blue only, written
// as 0xRRGGBB.
uint32_t rgb(const QImage& im, int x, int y) {
    return im.pixel(x, y) & 0xFFFFFFu;
}

// Builds a key with no parent and a rectangle at the origin of the given size; the unique_ptr
// frees it when the test ends.
std::unique_ptr<vxkey> makekey(int w, int h, const tarvok::config& cfg) {
    auto key = std::unique_ptr<vxkey>(vxkey::create(nullptr, QRect(0, 0, w, h), cfg));
    return key;
}

// The ink rows and columns of the caption: pixels of the caption colour.
struct inkbox {
    // The start values are beyond any pixel, so the first match sets all four edges. A right edge
    // still at -1 means no pixel of that colour was found.
    int left = 10000, right = -1, top = 10000, bottom = -1;
};
// Skips the one-pixel border so that the outline, when it has the caption's colour (black), is not
// counted as ink.
inkbox findink(const QImage& im, uint32_t colour) {
    inkbox b;
    for (int y = 1; y < im.height() - 1; ++y)
        for (int x = 1; x < im.width() - 1; ++x)
            if (rgb(im, x, y) == colour) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// Height to caption size, as the create call derives it: 22 gives 12, 23 gives 13, 25 gives 14, 30
// gives 17, and 12 gives 6. The font comes from the stored "basefont" setting when one is present.
TEST(vxkey, OpenTakesBaseFontAndSizesCaptionToHeight) {
    tarvok::config cfg;
    struct {
        int h, size;
    } cases[] = {{22, 12}, {23, 13}, {25, 14}, {30, 17}, {12, 6}};
    for (auto c : cases) {
        auto key = makekey(60, c.h, cfg);
        EXPECT_EQ(key->textsize, c.size) << "height " << c.h;
        EXPECT_EQ(key->Textfont, QStringLiteral("Tahoma"));
        EXPECT_EQ(key->caption, QStringLiteral("Caption"));
        EXPECT_EQ(key->litcolor, QColor(QRgb(0x80FF80)));
    }
    cfg.putconfig("basefont", "DejaVu Serif");
    EXPECT_EQ(makekey(60, 25, cfg)->Textfont, QStringLiteral("DejaVu Serif"));
}

// redraws() counts face compositions. A setter given the value already held must leave the count
// as it was, while each real change adds exactly one.
TEST(vxkey, StateChangesRedrawOnlyWhenSomethingChanges) {
    tarvok::config cfg;
    auto key = makekey(60, 25, cfg);
    int n = key->redraws();

    key->setcaption(QStringLiteral("Caption"));
    EXPECT_EQ(key->redraws(), n);
    key->setcaption(QStringLiteral("Edit"));
    EXPECT_EQ(key->redraws(), ++n);
    EXPECT_EQ(key->caption, QStringLiteral("Edit"));

    key->setlit(false);
    EXPECT_EQ(key->redraws(), n);
    key->setlit(true);
    EXPECT_EQ(key->redraws(), ++n);
    EXPECT_TRUE(key->lit);

    // Each toggle changes the state, so two toggles return to lit and add two redraws.
    key->Togglelit();
    key->Togglelit();
    EXPECT_TRUE(key->lit);
    EXPECT_EQ(key->redraws(), n + 2);
}

// "red" sets a white caption and "lime" a black one. "blue" is not among the names handled, so it
// keeps red's colours yet still counts a redraw: three calls make n + 3.
TEST(vxkey, SetColorNamesAndAnyOtherNameOnlyRedraws) {
    tarvok::config cfg;
    auto key = makekey(60, 25, cfg);
    int n = key->redraws();
    key->setcolor(QStringLiteral("red"));
    EXPECT_EQ(key->litcolor, QColor(QRgb(0xFF0000)));
    EXPECT_EQ(key->TextLitcolor, QColor(QRgb(0xFFFFFF)));
    key->setcolor(QStringLiteral("blue"));
    EXPECT_EQ(key->litcolor, QColor(QRgb(0xFF0000)));
    EXPECT_EQ(key->TextLitcolor, QColor(QRgb(0xFFFFFF)));
    key->setcolor(QStringLiteral("lime"));
    EXPECT_EQ(key->litcolor, QColor(QRgb(0x00FF00)));
    EXPECT_EQ(key->TextLitcolor, QColor(QRgb(0x000000)));
    EXPECT_EQ(key->redraws(), n + 3);
}

// The action signal fires on the press. The release adds nothing, so the count stays at one.
TEST(vxkey, ActsOnMouseDown) {
    tarvok::config cfg;
    auto key = makekey(60, 25, cfg);
    QSignalSpy spy(key.get(), &vxkey::action);
    QTest::mousePress(key.get(), Qt::LeftButton, {}, QPoint(30, 12));
    EXPECT_EQ(spy.count(), 1);
    QTest::mouseRelease(key.get(), Qt::LeftButton, {}, QPoint(30, 12));
    EXPECT_EQ(spy.count(), 1);
}

// The empty caption leaves only the fill at the centre. The pixels at the mid-points of the four
// edges are black, while the two corners are not, and that shows the rounding.
TEST(vxkey, FaceHasFillAndRoundedOutline) {
    tarvok::config cfg;
    auto key = makekey(60, 25, cfg);
    key->setcaption(QString());
    QImage im = key->face();
    ASSERT_EQ(im.size(), QSize(60, 25));
    EXPECT_EQ(rgb(im, 30, 12), 0xD0D0D0u);
    EXPECT_EQ(rgb(im, 58, 23), 0xD0D0D0u);
    // Outline on all four sides, rounded at the corners.
    EXPECT_EQ(rgb(im, 30, 0), 0u);
    EXPECT_EQ(rgb(im, 30, 24), 0u);
    EXPECT_EQ(rgb(im, 0, 12), 0u);
    EXPECT_EQ(rgb(im, 59, 12), 0u);
    EXPECT_NE(rgb(im, 0, 0), 0u);
    EXPECT_NE(rgb(im, 59, 24), 0u);

    key->setlit(true);
    // grab() renders the widget itself, which proves the paint event shows the composed face and
    // not a separate drawing.
    EXPECT_EQ(rgb(key->face(), 30, 12), 0x80FF80u);
    // What is painted on the screen is the composed face.
    EXPECT_EQ(key->grab().toImage().pixel(30, 12) & 0xFFFFFFu, 0x80FF80u);
}

// At a height of 12 the corners are black, so the outline is square; one pixel taller and it is
// rounded.
TEST(vxkey, LowKeyHasSquareOutline) {
    tarvok::config cfg;
    auto low = makekey(32, 12, cfg);
    EXPECT_EQ(rgb(low->face(), 0, 0), 0u);
    EXPECT_EQ(rgb(low->face(), 31, 11), 0u);
    auto high = makekey(32, 13, cfg);
    EXPECT_NE(rgb(high->face(), 0, 0), 0u);
}

// TextOffColor is set after setcolor so that the unlit ink is blue and the lit ink white. The
// bottom may sit one or two rows above the baseline; the centre may be up to two pixels off x 30.
// The lit caption must land on the same pixels.
TEST(vxkey, CaptionCentredOnItsBaselineInLitOrUnlitColour) {
    tarvok::config cfg;
    auto key = makekey(60, 25, cfg);
    key->setcolor(QStringLiteral("red"));
    key->TextOffColor = QColor(QRgb(0x0000FF));
    key->setcaption(QStringLiteral("OK"));
    // Unlit: caption in its unlit colour, baseline at 25/2 + 14/2 - 3 = 16.
    inkbox off = findink(key->face(), 0x0000FFu);
    ASSERT_GE(off.right, 0);
    EXPECT_GE(off.bottom, 14);
    EXPECT_LE(off.bottom, 16);
    EXPECT_LE(std::abs((off.left + off.right + 1) / 2 - 30), 2);

    key->setlit(true);
    inkbox on = findink(key->face(), 0xFFFFFFu);
    EXPECT_EQ(on.bottom, off.bottom);
    EXPECT_EQ(on.left, off.left);
    EXPECT_EQ(rgb(key->face(), 3, 12), 0xFF0000u);
}

} // namespace
