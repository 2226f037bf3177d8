// The timecode keypad: modal showings with their result, the keypad's keys,
// and the window position kept in the settings.
#include "config/config.hpp"
#include "timecode/vxsr.hpp"
#include "ui/keybd.hpp"
#include "ui/tcdisp.hpp"
#include "ui/vxkey.hpp"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

using tarvok::keybd;

// Shows the keypad modally while `during` runs inside the modal loop. A
// showing that does not end within two seconds is ended here and reported.
bool showing(keybd& k, const std::function<void()>& during, bool* stillopen = nullptr) {
    // The zero-delay timer runs `during` once the modal loop is running. The 2000 ms timer rejects
    // a showing that is still visible, so a hang fails the test instead of blocking it. Both
    // timers use the keypad as their context.
    bool timedout = false;
    QTimer::singleShot(0, &k, during);
    QTimer::singleShot(2000, &k, [&] {
        if (k.isVisible()) {
            timedout = true;
            k.done(QDialog::Rejected);
        }
    });
    // The call blocks in the modal loop until a key, a button, the close box or the watchdog ends
    // the showing.
    const bool valid = k.showmodal();
    if (stillopen) *stillopen = timedout;
    EXPECT_FALSE(k.isVisible());
    return valid;
}

TEST(keybd, OpensWithCaptionsAndDisplay) {
    tarvok::config cfg;
    keybd k(cfg);
    EXPECT_EQ(k.windowTitle(), QStringLiteral("Untitled"));
    EXPECT_EQ(k.size(), QSize(177, 256));
    for (int i = 0; i <= 9; ++i) EXPECT_EQ(k.numk[i]->text(), QString::number(i));
    // Two keys pin the layout: 7 at the left of a higher row and 3 at the right of a lower row.
    EXPECT_EQ(k.numk[7]->geometry(), QRect(7, 93, 45, 30));
    EXPECT_EQ(k.numk[3]->geometry(), QRect(125, 177, 45, 30));
    EXPECT_EQ(k.poz->tcstr, "00:00:00:00");
    // The cursor is a character index into the display, and 3 is the first minute digit.
    EXPECT_EQ(k.poz->kursor, 3);
    EXPECT_EQ(k.poz->textsize, 16);
    EXPECT_EQ(k.poz->centerY, 18);
    EXPECT_TRUE(k.kabort->lit);
    EXPECT_TRUE(k.kok->lit);
    EXPECT_EQ(k.kabort->caption, QStringLiteral("Abort"));
    EXPECT_EQ(k.kok->caption, QStringLiteral("OK"));
    EXPECT_EQ(k.kabort->textsize, 12);
    // Abort is red with a white caption.
    EXPECT_EQ(k.kabort->face().pixel(22, 4) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(k.kok->face().pixel(22, 4) & 0xFFFFFFu, 0x80FF80u);
}

TEST(keybd, DigitsOnFirstUseThenReturnAccepts) {
    tarvok::config cfg;
    keybd k(cfg);
    bool hung = false;
    const bool valid = showing(
        k,
        [&] {
            // Starting at index 3, "1" lands at 3 and "2" at 4. The cursor then skips the colon,
            // so "3" lands at 6 and the cursor ends at 7, giving "00:12:30:00".
            QTest::keyClicks(&k, "123");
            EXPECT_TRUE(k.isVisible());
            QTest::keyClick(&k, Qt::Key_Return);
        },
        &hung);
    EXPECT_FALSE(hung);
    EXPECT_TRUE(valid);
    EXPECT_TRUE(k.kvalid);
    EXPECT_EQ(k.poz->tcstr, "00:12:30:00");
    EXPECT_EQ(k.poz->kursor, 7);
    // The title shows the last key typed.
    EXPECT_EQ(k.windowTitle(), QStringLiteral("3"));
}

// The digits of a second edit go where those of the first went, not after
// the cursor the first edit left on the frames.
TEST(keybd, EveryEditStartsWithTheCursorOnTheMinutes) {
    tarvok::config cfg;
    keybd k(cfg);
    for (const char* typed : {"45", "0019"}) {
        QTimer::singleShot(0, &k, [&] {
            QTest::keyClicks(&k, typed);
            QTest::keyClick(&k, Qt::Key_Tab);
        });
        const auto got = k.edit("01:00:00:00", vxsr::tcstd::fps25);
        // "0019" puts 0 and 0 at indices 3 and 4, then 1 and 9 at 6 and 7, which gives
        // "01:00:19:00".
        EXPECT_EQ(got, std::string(typed) == "45" ? "01:45:00:00" : "01:00:19:00");
    }
}

TEST(keybd, AcceptingAndAbortingKeys) {
    tarvok::config cfg;
    keybd k(cfg);
    struct {
        const char* name;
        std::function<void()> end;
        bool valid;
    } cases[] = {
        {"Tab", [&] { QTest::keyClick(&k, Qt::Key_Tab); }, true},
        {"Return", [&] { QTest::keyClick(&k, Qt::Key_Return); }, true},
        {"Enter", [&] { QTest::keyClick(&k, Qt::Key_Enter); }, true},
        {"OK", [&] { QTest::mousePress(k.kok, Qt::LeftButton, {}, QPoint(20, 15)); }, true},
        {"Esc", [&] { QTest::keyClick(&k, Qt::Key_Escape); }, false},
        {"Abort", [&] { QTest::mousePress(k.kabort, Qt::LeftButton, {}, QPoint(20, 15)); }, false},
        {"close box", [&] { k.close(); }, false},
    };
    for (auto& c : cases) {
        // The display carries over between showings, so each case starts from the same value.
        k.poz->settc("01:02:03:04");
        bool hung = false;
        const bool valid = showing(
            k,
            [&] {
                QTest::keyClick(&k, Qt::Key_9);
                c.end();
            },
            &hung);
        EXPECT_FALSE(hung) << c.name;
        EXPECT_EQ(valid, c.valid) << c.name;
        EXPECT_EQ(k.kvalid, c.valid) << c.name;
        // Every ending, accepting or not, leaves fvisible false.
        EXPECT_FALSE(k.fvisible) << c.name;
    }
}

TEST(keybd, SecondShowingAfterAcceptStartsInvalid) {
    tarvok::config cfg;
    keybd k(cfg);
    QTimer::singleShot(0, &k, [&] {
        QTest::keyClicks(&k, "45");
        QTest::keyClick(&k, Qt::Key_Tab);
    });
    // "45" from the minutes leaves the cursor after the colon, at 6, which the next check reads.
    EXPECT_EQ(k.edit("10:00:00:00", vxsr::tcstd::fps25), std::optional<std::string>("10:45:00:00"));

    // The next showing starts from the kept display and ends with Esc: no result.
    EXPECT_EQ(k.poz->kursor, 6);
    bool seeninvalid = false;
    const bool valid = showing(k, [&] {
        // This is read inside the modal loop before any key, so it shows the state the showing
        // starts in.
        seeninvalid = !k.kvalid;
        QTest::keyClick(&k, Qt::Key_1);
        QTest::keyClick(&k, Qt::Key_Escape);
    });
    EXPECT_TRUE(seeninvalid);
    EXPECT_FALSE(valid);
    EXPECT_FALSE(k.kvalid);
    // Unlike edit, this showing does not move the cursor back to the minutes: "1" lands at index
    // 6. An Esc still keeps the digit in the display.
    EXPECT_EQ(k.poz->tcstr, "10:45:10:00");
}

TEST(keybd, LetterChangesOnlyTheTitle) {
    tarvok::config cfg;
    keybd k(cfg);
    k.poz->settc("01:02:03:04");
    const bool valid = showing(k, [&] {
        QTest::keyClick(&k, Qt::Key_X);
        EXPECT_TRUE(k.isVisible());
        EXPECT_EQ(k.windowTitle(), QStringLiteral("x"));
        EXPECT_EQ(k.poz->tcstr, "01:02:03:04");
        QTest::keyClick(&k, Qt::Key_Escape);
    });
    EXPECT_FALSE(valid);
}

TEST(keybd, EditStepsFramesInTheStandardGiven) {
    tarvok::config cfg;
    keybd k(cfg);
    QTimer::singleShot(0, &k, [&] {
        QTest::mouseClick(k.incpoz, Qt::LeftButton);
        QTest::keyClick(&k, Qt::Key_Tab);
    });
    // In 30 fps drop-frame, frames 00 and 01 of minute 1 are skipped, so one step past 00:00:59:29
    // gives 00:01:00:02.
    EXPECT_EQ(k.edit("00:00:59:29", vxsr::tcstd::fps30drop),
              std::optional<std::string>("00:01:00:02"));
}

TEST(keybd, ButtonsEditTheDisplay) {
    tarvok::config cfg;
    keybd k(cfg);
    const auto click = [](QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); };

    k.poz->settc("01:02:03:04");
    k.poz->setkursor(3);
    click(k.numk[5]);
    EXPECT_EQ(k.poz->tcstr, "01:52:03:04");
    EXPECT_EQ(k.poz->kursor, 4);
    click(k.BevelButton11);
    EXPECT_EQ(k.poz->kursor, 6);
    click(k.BevelButton12);
    EXPECT_EQ(k.poz->kursor, 4);
    click(k.incpoz);
    EXPECT_EQ(k.poz->tcstr, "01:52:03:05");
    click(k.decpoz);
    click(k.decpoz);
    EXPECT_EQ(k.poz->tcstr, "01:52:03:03");
    k.poz->settc("00:00:01:00");
    // Negating one second wraps around 24 hours, giving 23:59:59:00.
    click(k.kneg);
    EXPECT_EQ(k.poz->tcstr, "23:59:59:00");

    click(k.kmark);
    EXPECT_EQ(k.poz->tcstr, "11:11:11:11");
    EXPECT_EQ(k.poz->kursor, 0);

    k.poz->setkursor(7);
    click(k.kreset);
    EXPECT_EQ(k.poz->tcstr, "00:00:00:00");
    EXPECT_EQ(k.poz->kursor, 0);

    // CLR on a cleared display: the cursor moves without a redraw.
    k.poz->setkursor(9);
    // The redraw counter is read before the click, so an unchanged count shows that no repaint
    // happened.
    const int n = k.poz->redraws();
    click(k.kreset);
    EXPECT_EQ(k.poz->kursor, 0);
    EXPECT_EQ(k.poz->redraws(), n);
}

TEST(keybd, StoredPositionIsRestoredWithTopRaised) {
    tarvok::config cfg;
    cfg.putwindowpoz("keybd", -40, 12);
    keybd k(cfg);
    // The stored top of 12 is raised to 30, while the negative left edge is kept as stored.
    EXPECT_EQ(k.pos(), QPoint(-40, 30));

    tarvok::config other;
    other.putwindowpoz("keybd", 200, 150);
    keybd k2(other);
    EXPECT_EQ(k2.pos(), QPoint(200, 150));
}

TEST(keybd, TopSnapsToSingleScreenAvailableTop) {
    struct {
        int top, screens, avail, kept;
    } cases[] = {{-25, 1, 22, 22}, {-25, 2, 22, -25}, {40, 1, 22, 40}, {22, 1, 22, 22}};
    for (auto c : cases)
        EXPECT_EQ(keybd::snaptop(c.top, c.screens, c.avail), c.kept) << c.top << " " << c.screens;

    // A real move of the shown window is snapped and stored.
    const auto screens = QGuiApplication::screens();
    // The snap applies only on a single screen, so the test needs exactly one screen.
    ASSERT_EQ(screens.size(), 1);
    const int avail = screens.front()->availableGeometry().top();
    tarvok::config cfg;
    keybd k(cfg);
    k.show();
    k.move(60, avail - 50);
    // The wait lets the move event be handled before the position and settings are read.
    QTest::qWait(50);
    EXPECT_EQ(k.pos(), QPoint(60, avail));
    EXPECT_EQ(cfg.getint("keybd_left"), 60);
    EXPECT_EQ(cfg.getint("keybd_top"), avail);
    k.move(70, avail + 100);
    QTest::qWait(50);
    EXPECT_EQ(cfg.getint("keybd_left"), 70);
    EXPECT_EQ(cfg.getint("keybd_top"), avail + 100);
    k.hide();
}

TEST(keybd, OneWindowKeptUntilItsCloseBox) {
    static tarvok::config cfg;
    keybd& a = keybd::instance(cfg);
    a.poz->settc("05:06:07:08");
    a.poz->setkursor(9);
    keybd& b = keybd::instance(cfg);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(b.poz->tcstr, "05:06:07:08");
    EXPECT_EQ(b.poz->kursor, 9);

    // After a close by the close box, instance gives a window that reports no close by the box and
    // shows a cleared display with the cursor at 3.
    const bool valid = showing(b, [&] { b.close(); });
    EXPECT_FALSE(valid);
    keybd& c = keybd::instance(cfg);
    EXPECT_FALSE(c.closedbybox());
    EXPECT_EQ(c.poz->tcstr, "00:00:00:00");
    EXPECT_EQ(c.poz->kursor, 3);
}

} // namespace
