// The text edit window: Tab accepts without a tab, Return makes a new line,
// Esc and Abort discard, every showing starts without a result.
#include "ui/texteditw.hpp"

#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

using tarvok::texteditw;

// Edits `text` in a modal showing while `during` runs; a showing that does not
// end within two seconds is ended here and reported.
std::optional<std::string> editing(texteditw& w, const std::string& text,
                                   const std::function<void()>& during) {
    QTimer::singleShot(0, &w, during);
    QTimer::singleShot(2000, &w, [&] {
        if (w.isVisible()) {
            ADD_FAILURE() << "the window did not close";
            w.done(QDialog::Rejected);
        }
    });
    auto result = w.edit(text);
    EXPECT_FALSE(w.isVisible());
    return result;
}

TEST(texteditw, TabAcceptsWithoutInsertingATab) {
    texteditw w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Edit Text"));
    const auto result = editing(w, "HELLO", [&] {
        w.textw->moveCursor(QTextCursor::End);
        QTest::keyClicks(w.textw, " there");
        QTest::keyClick(w.textw, Qt::Key_Tab);
    });
    EXPECT_TRUE(w.kvalid);
    EXPECT_EQ(result, std::optional<std::string>("HELLO there"));
}

TEST(texteditw, ReturnInsertsLineBreakAndKeepsWindowOpen) {
    texteditw w;
    bool openafterreturn = false;
    const auto result = editing(w, "", [&] {
        QTest::keyClicks(w.textw, "one");
        QTest::keyClick(w.textw, Qt::Key_Return);
        openafterreturn = w.isVisible();
        QTest::keyClicks(w.textw, "two");
        QTest::mouseClick(w.kok, Qt::LeftButton);
    });
    EXPECT_TRUE(openafterreturn);
    EXPECT_EQ(result, std::optional<std::string>("one\ntwo"));
}

TEST(texteditw, EscAndAbortDiscard) {
    texteditw w;
    const std::function<void()> enders[] = {
        [&] { QTest::keyClick(w.textw, Qt::Key_Escape); },
        [&] { QTest::mouseClick(w.BevelButton2, Qt::LeftButton); },
        [&] { w.close(); },
    };
    for (const auto& end : enders) {
        const auto result = editing(w, "old", [&] {
            QTest::keyClicks(w.textw, "new");
            end();
        });
        EXPECT_FALSE(result.has_value());
        EXPECT_FALSE(w.kvalid);
    }
}

TEST(texteditw, AcceptedOnceThenEscYieldsNothing) {
    texteditw& w = texteditw::instance();
    EXPECT_EQ(&w, &texteditw::instance());
    EXPECT_TRUE(editing(w, "a", [&] { QTest::keyClick(w.textw, Qt::Key_Tab); }).has_value());
    bool seeninvalid = false;
    const auto result = editing(w, "b", [&] {
        seeninvalid = !w.kvalid;
        QTest::keyClick(w.textw, Qt::Key_Escape);
    });
    EXPECT_TRUE(seeninvalid);
    EXPECT_FALSE(result.has_value());
    EXPECT_FALSE(w.kvalid);
}

} // namespace
