// The window at the screen's scale: the self-drawn controls compose their
// faces with the screen's pixels (text and edges drawn at full resolution,
// never a small picture enlarged), and the window opens within the screen.
// These tests run at a scale factor of 2 as well (a ctest of its own).
#include "scripteddialogs.hpp"

#include "config/config.hpp"
#include "ui/cuelistw.hpp"
#include "ui/tcdisp.hpp"
#include "ui/vxcue.hpp"
#include "ui/vxkey.hpp"

#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

/// Pixels that differ from their right-hand neighbour where an enlarged
/// picture would repeat the same pixel twice (x even).
int finedetail(const QImage& face) {
    int n = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x + 1 < face.width(); x += 2)
            if (face.pixel(x, y) != face.pixel(x + 1, y)) ++n;
    return n;
}

TEST(Scale, FacesHaveTheScreensPixels) {
    QWidget host;
    host.resize(600, 200);
    tarvok::vxkey key(&host);
    key.setGeometry(10, 10, 60, 25);
    key.caption = QStringLiteral("Parse");
    key.textsize = 14;
    tarvok::vxcue row(&host);
    row.Init();
    row.setkh(16);
    row.kt = 4;
    row.q.qnum = "101";
    row.q.qin = "10:00:00:00";
    row.q.qline1 = "Hello there";
    row.setGeometry(10, 50, 460, 40);
    tarvok::tcdisp disp(&host);
    disp.setGeometry(10, 100, 104, 28);
    disp.settextsize(16);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    const qreal ratio = host.devicePixelRatioF();
    for (tarvok::offscreenface* f : {static_cast<tarvok::offscreenface*>(&key),
                                     static_cast<tarvok::offscreenface*>(&row),
                                     static_cast<tarvok::offscreenface*>(&disp)}) {
        SCOPED_TRACE(f->metaObject()->className());
        f->redraw();
        EXPECT_EQ(f->face().devicePixelRatio(), ratio);
        EXPECT_EQ(f->face().size(), f->size() * ratio);
        if (ratio >= 2) {
            EXPECT_GT(finedetail(f->face()), 20);
        }
    }
}

TEST(Scale, TheWindowOpensWithinTheScreen) {
    tarvok::config cfg;
    testsupport::scripteddialogs dlg;
    tarvok::cuelistw w(cfg, dlg);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QRect avail = w.screen()->availableGeometry();
    EXPECT_TRUE(avail.contains(w.frameGeometry()))
        << w.frameGeometry().width() << "x" << w.frameGeometry().height() << " on "
        << avail.width() << "x" << avail.height();
}

} // namespace
