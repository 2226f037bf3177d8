// The text edit window: Tab accepts without a tab, Return makes a new line,
// Esc and Abort discard, every showing starts without a result; the text
// comes back exactly as given where the user changed nothing, and the whole
// text is selected when the window opens.
#include "ui/texteditw.hpp"

#include <QPushButton>
#include <QTest>
#include <QTextCursor>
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

// No-break spaces, every kind of line break, tabs, characters of two UTF-16
// units and bytes that are no UTF-8.
const std::string tricky[] = {
    "Vous\xC2\xA0\xC3\xAAtes\xC2\xA0!",
    "one\rtwo\r\nthree\nfour",
    "line\xE2\x80\xA8same para\xE2\x80\xA9next",
    "tab\there \xF0\x9F\x8E\xAC clap",
    "ANSI \xE9t\xE9 \xC0",
    "\r\n",
    "",
};

TEST(texteditw, OkOnAnUntouchedTextGivesItBackByteForByte) {
    texteditw w;
    for (const std::string& text : tricky) {
        for (auto ok : {Qt::Key_Tab, Qt::Key_unknown}) {
            const auto result = editing(w, text, [&] {
                if (ok == Qt::Key_Tab)
                    QTest::keyClick(w.textw, Qt::Key_Tab);
                else
                    QTest::mouseClick(w.kok, Qt::LeftButton);
            });
            EXPECT_EQ(result, std::optional<std::string>(text)) << text;
        }
    }
}

TEST(texteditw, AnEditKeepsEveryCharacterItDidNotTouch) {
    texteditw w;
    struct edit {
        std::string given;
        std::function<void()> typing;
        std::string expected;
    };
    const edit edits[] = {
        // Added at the end.
        {"Vous\xC2\xA0\xC3\xAAtes\r\nl\xC3\xA0",
         [&] {
             w.textw->moveCursor(QTextCursor::End);
             QTest::keyClicks(w.textw, "!");
         },
         "Vous\xC2\xA0\xC3\xAAtes\r\nl\xC3\xA0!"},
        // A word replaced between untouched line breaks.
        {"one\rtwo\r\nthree\xE2\x80\xA8" "four",
         [&] {
             w.textw->moveCursor(QTextCursor::Start);
             w.textw->moveCursor(QTextCursor::Down);
             w.textw->moveCursor(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
             QTest::keyClicks(w.textw, "2");
         },
         "one\r2\r\nthree\xE2\x80\xA8" "four"},
        // A line break typed with Return is a line feed.
        {"ab\xC2\xA0" "cd",
         [&] {
             w.textw->moveCursor(QTextCursor::Start);
             w.textw->moveCursor(QTextCursor::Right);
             QTest::keyClick(w.textw, Qt::Key_Return);
         },
         "a\nb\xC2\xA0" "cd"},
        // Deleting a character of two units takes both.
        {"a\xF0\x9F\x8E\xAC" "b",
         [&] {
             w.textw->moveCursor(QTextCursor::End);
             QTest::keyClick(w.textw, Qt::Key_Left);
             QTest::keyClick(w.textw, Qt::Key_Backspace);
         },
         "ab"},
    };
    for (const edit& e : edits) {
        const auto result = editing(w, e.given, [&] {
            e.typing();
            QTest::keyClick(w.textw, Qt::Key_Tab);
        });
        EXPECT_EQ(result, std::optional<std::string>(e.expected)) << e.given;
    }
}

TEST(texteditw, OpensWithTheWholeTextSelected) {
    texteditw w;
    const auto result = editing(w, "TEO", [&] {
        EXPECT_EQ(w.textw->textCursor().selectedText(), "TEO");
        QTest::keyClicks(w.textw, "X");
        QTest::keyClick(w.textw, Qt::Key_Tab);
    });
    EXPECT_EQ(result, std::optional<std::string>("X"));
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
