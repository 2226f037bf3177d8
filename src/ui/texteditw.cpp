/*
 * Builds the single text edit window with fixed geometry and runs its modal protocol. `edit` calls
 * `settext` and then `showmodal`, whose `exec` returns once `accept_text` or `abort_text` calls
 * `done`. `kvalid` carries the outcome and is reset on each showing. Text goes in through
 * `showtext` and comes out through `splicetext`, so untouched bytes come back as they were. An
 * event filter on the text area catches Tab and Esc before the area handles them.
 */
#include "ui/texteditw.hpp"

#include "ui/keycodes.hpp"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>

namespace tarvok {

texteditw::texteditw(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    setWindowTitle(QStringLiteral("Edit Text"));
    resize(600, 177);

    textw = new QTextEdit(this);
    textw->setGeometry(20, 23, 560, 100);
    // Plain text only: pasted formatting is dropped.
    textw->setAcceptRichText(false);
    textw->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textw->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textw->setTabChangesFocus(true);
    textw->setAlignment(Qt::AlignLeft);
    // With this filter, `eventFilter` sees the text area's key presses before the area does.
    textw->installEventFilter(this);

    BevelButton2 = new QPushButton(QStringLiteral("Abort [esc]"), this);
    BevelButton2->setGeometry(385, 135, 80, 22);
    // With autoDefault off, no button becomes the default, so Return stays in the text area as a
    // new line.
    BevelButton2->setAutoDefault(false);
    kok = new QPushButton(QStringLiteral("OK [tab]"), this);
    kok->setGeometry(480, 135, 80, 22);
    kok->setAutoDefault(false);

    connect(kok, &QPushButton::clicked, this, &texteditw::accept_text);
    connect(BevelButton2, &QPushButton::clicked, this, &texteditw::abort_text);
}

texteditw& texteditw::instance() {
    // The QPointer goes null if the window is deleted, so the next call builds a new one instead
    // of returning a dangling reference.
    static QPointer<texteditw> one;
    if (!one) one = new texteditw();
    return *one;
}

bool texteditw::showmodal() {
    exec();
    return kvalid;
}

std::optional<std::string> texteditw::edit(const std::string& value) {
    settext(value);
    if (!showmodal()) return std::nullopt;
    return text();
}

std::string texteditw::text() const {
    // When nothing was modified, the given bytes come back unchanged, even ones the area could not
    // show.
    if (!textw->document()->isModified()) return given_;
    return splicetext(given_, shown_, textw->document()->toRawText());
}

void texteditw::settext(const std::string& value) {
    given_ = value;
    shown_ = showtext(value);
    textw->setPlainText(shown_.shown);
}

bool texteditw::eventFilter(QObject* watched, QEvent* e) {
    if (watched == textw && e->type() == QEvent::KeyPress) {
        const int code = keycode(*static_cast<QKeyEvent*>(e));
        if (code == key_tab) {
            // Returning true keeps the Tab from the text area, which would otherwise move the
            // focus.
            accept_text();
            return true;
        }
        if (code == key_esc) {
            abort_text();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void texteditw::keyPressEvent(QKeyEvent* e) {
    // Esc pressed outside the text area also aborts, and clears `kvalid` just as the Abort button
    // does.
    if (keycode(*e) == key_esc) {
        abort_text();
        return;
    }
    QDialog::keyPressEvent(e);
}

void texteditw::showEvent(QShowEvent* e) {
    // Every showing starts without a valid result.
    kvalid = false;
    QDialog::showEvent(e);
    textw->setFocus();
    // Typing replaces the whole text; an arrow key keeps it.
    textw->selectAll();
}

void texteditw::accept_text() {
    kvalid = true;
    done(QDialog::Accepted);
}

void texteditw::abort_text() {
    kvalid = false;
    done(QDialog::Rejected);
}

} // namespace tarvok
