/*
 * Builds the timecode keypad window, wires its buttons to the `tcdisp` display and keeps one
 * shared instance whose position is stored in the settings. The constructor places every control
 * at fixed coordinates, connects each button to a display call and then runs `Event_Open` to set
 * the position, captions and a zeroed display. `edit` loads a timecode, resets the cursor and runs
 * the dialog modally. `accept_tc`, `abort_tc` and `poz_keyout` end the dialog, and `kvalid` holds
 * the result; it is cleared on every showing. Key presses are taken over in `event`, and
 * `moveEvent` stores each move the user makes after snapping it.
 */
#include "ui/keybd.hpp"

#include "config/config.hpp"
#include "ui/keycodes.hpp"
#include "ui/tcdisp.hpp"
#include "ui/vxkey.hpp"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <limits>

namespace tarvok {

namespace {

// Settings key under which the window position is stored.
constexpr const char* poskey = "keybd";

QPushButton* button(QWidget* parent, int left, int top, int w, int h, const QString& caption,
                    bool bold = false) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(left, top, w, h);
    // Keys typed on the keypad always reach the window itself.
    b->setFocusPolicy(Qt::NoFocus);
    // Without auto-default, pressing Return does not click this button.
    b->setAutoDefault(false);
    if (bold) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    return b;
}

} // namespace

keybd::keybd(config& cfg, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      cfg_(&cfg) {
    setWindowTitle(QStringLiteral("Untitled"));
    // Every control below is placed at absolute coordinates inside this 177 by 256 area.
    setFixedSize(177, 256);
    setFocusPolicy(Qt::StrongFocus);

    BevelButton12 = button(this, 7, 7, 25, 28, QStringLiteral("<"), true);

    poz = new tcdisp(this);
    poz->textsize = 14;
    poz->litcolor = QColor(QRgb(0x80FF80));
    poz->Textfont = QStringLiteral("System");
    poz->Bold = true;
    poz->tcstr = "Caption";
    poz->rad = 6;
    poz->fshowfrms = true;
    poz->fstopped = true;
    poz->fshowstop = true;
    poz->setGeometry(37, 7, 104, 28);
    poz->open(cfg);

    BevelButton11 = button(this, 145, 7, 25, 28, QStringLiteral(">"), true);
    decpoz = button(this, 7, 47, 35, 34, QStringLiteral("-"), true);
    kreset = button(this, 54, 47, 32, 15, QStringLiteral("CLR"));
    kneg = button(this, 97, 47, 32, 15, QStringLiteral("NEG"));
    incpoz = button(this, 135, 47, 35, 34, QStringLiteral("+"), true);
    kmark = button(this, 54, 66, 75, 15, QStringLiteral("Mark"));

    // Digits in rows of three from 7 down to 1, then 0 between Abort and OK.
    const int lefts[3] = {7, 66, 125};
    const int tops[3] = {93, 135, 177};
    // Digit i goes to row 2 - (i-1)/3 and column (i-1)%3. For example, 7 gives row 0, column 0; 5
    // gives row 1, column 1; 3 gives row 2, column 2.
    for (int i = 1; i <= 9; ++i) {
        const int row = 2 - (i - 1) / 3;
        const int col = (i - 1) % 3;
        // The caption is left empty here; `Event_Open` sets the digit text.
        numk[i] = button(this, lefts[col], tops[row], 45, 30, QString());
    }
    numk[0] = button(this, 66, 219, 45, 30, QString());

    kabort = vxkey::create(this, QRect(7, 219, 45, 30), cfg);
    kok = vxkey::create(this, QRect(125, 219, 45, 30), cfg);

    for (int i = 0; i <= 9; ++i) {
        connect(numk[i], &QPushButton::clicked, this,
                [this, i] { poz->addkey(std::string(1, static_cast<char>('0' + i))); });
    }
    connect(BevelButton12, &QPushButton::clicked, this, [this] { poz->deckursor(); });
    connect(BevelButton11, &QPushButton::clicked, this, [this] { poz->inckursor(); });
    connect(decpoz, &QPushButton::clicked, this, [this] { poz->dectc(); });
    connect(incpoz, &QPushButton::clicked, this, [this] { poz->inctc(); });
    connect(kreset, &QPushButton::clicked, this, [this] {
        // Unlike `edit`, which uses `openkursor`, CLR and Mark put the cursor at position 0.
        poz->kursor = 0;
        poz->settc("00:00:00:00");
    });
    connect(kneg, &QPushButton::clicked, this, [this] { poz->Negtc(); });
    connect(kmark, &QPushButton::clicked, this, [this] {
        poz->kursor = 0;
        poz->settc(markstr);
    });
    connect(kok, &vxkey::action, this, &keybd::accept_tc);
    connect(kabort, &vxkey::action, this, &keybd::abort_tc);
    // Keys that the display passes back go to `poz_keyout`, which ends the dialog on Tab, Return
    // or Esc.
    connect(poz, &tcdisp::keyout, this, &keybd::poz_keyout);

    Event_Open();
}

void keybd::Event_Open() {
    // A stored position replaces the designed one; without one the window is
    // placed as dialogs are (centred).
    constexpr int32_t unset = std::numeric_limits<int32_t>::min();
    // Both values start at the marker, so any coordinate that `getwindowpoz` does not write stays
    // unset.
    int32_t left = unset;
    int32_t top = unset;
    cfg_->getwindowpoz(poskey, left, top);
    // If only one coordinate is stored, the other keeps the current position.
    if (left != unset || top != unset) {
        // `opening_` stops `moved` from snapping this move and storing it again.
        opening_ = true;
        move(left != unset ? left : pos().x(), top != unset ? top : pos().y());
        opening_ = false;
    }

    for (int i = 0; i <= 9; ++i) numk[i]->setText(QString::number(i));

    poz->highlight = true;
    poz->offcolor = QColor(QRgb(0xFFFFFF));
    poz->settextsize(16);

    kabort->setcolor(QStringLiteral("red"));
    kabort->lit = true;
    kok->lit = true;
    kabort->textsize = 12;
    kok->textsize = 12;
    kabort->setcaption(QStringLiteral("Abort"));
    kok->setcaption(QStringLiteral("OK"));

    poz->settc("00:00:00:00");
}

keybd& keybd::instance(config& cfg) {
    // A QPointer becomes null when its window is deleted, so a deleted window is never returned.
    static QPointer<keybd> one;
    if (one && (one->closed_ || one->cfg_ != &cfg)) {
        // Closed with its close box (or bound to another store): a new window
        // runs the opening sequence again.
        delete one.data();
    }
    if (!one) one = new keybd(cfg);
    return *one;
}

bool keybd::showmodal() {
    // The return code of `exec` is not used. The result is `kvalid`, which `accept_tc` sets and
    // `showEvent`, `abort_tc` and `closeEvent` clear.
    exec();
    return kvalid;
}

std::optional<std::string> keybd::edit(const std::string& tc, vxsr::tcstd std) {
    poz->mathstd = std;
    poz->settc(tc);
    // Every edit starts where the first one does: a cursor left on the
    // frames by the last edit would have the digits typed overwrite them.
    poz->setkursor(tcdisp::openkursor);
    if (!showmodal()) return std::nullopt;
    // This is the display's text after editing, not `tc`.
    return poz->tcstr;
}

// With one screen and an available top of 25, a top of 10 gives 25 and a top of 40 stays 40. With
// two screens, a top of 10 stays 10.
int keybd::snaptop(int top, int screens, int availabletop) {
    return (screens == 1 && top < availabletop) ? availabletop : top;
}

bool keybd::event(QEvent* e) {
    // Every key, Tab included, goes to the keypad's own handling rather than
    // to focus changes or the dialog's default keys.
    if (e->type() == QEvent::KeyPress) {
        // The press is marked as handled, so `QDialog` never uses Return or Esc for its
        // default-button or reject handling.
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return QDialog::event(e);
}

void keybd::keyPressEvent(QKeyEvent* e) {
    // Code 0 (a lone modifier or a function key) does nothing here.
    const int code = keycode(*e);
    if (code == 0) {
        e->ignore();
        return;
    }
    // The title shows the last key typed; control keys leave it as it is.
    if (code >= ' ' && !e->text().isEmpty()) setWindowTitle(e->text());
    poz->addkey(keystring(code));
    e->ignore();
}

void keybd::poz_keyout(int code) {
    // Tab and Return accept as OK does. Esc rejects and leaves `kvalid` false, as `showEvent` set
    // it.
    if (code == key_tab || code == key_return) {
        accept_tc();
    } else if (code == key_esc) {
        fvisible = false;
        done(QDialog::Rejected);
    }
}

void keybd::accept_tc() {
    kvalid = true;
    fvisible = false;
    done(QDialog::Accepted);
}

void keybd::abort_tc() {
    fvisible = false;
    kvalid = false;
    done(QDialog::Rejected);
}

void keybd::showEvent(QShowEvent* e) {
    // Every showing starts without a valid result.
    kvalid = false;
    fvisible = true;
    QDialog::showEvent(e);
}

void keybd::closeEvent(QCloseEvent* e) {
    kvalid = false;
    fvisible = false;
    // `instance` sees this flag and replaces the window on its next use.
    closed_ = true;
    QDialog::closeEvent(e);
}

void keybd::moveEvent(QMoveEvent* e) {
    QDialog::moveEvent(e);
    // Moves that the window makes itself, while opening or while snapping, are not stored again.
    if (!opening_ && !snapping_) moved();
}

void keybd::moved() {
    int left = pos().x();
    int top = pos().y();
    const auto screens = QGuiApplication::screens();
    if (!screens.isEmpty()) {
        const int snapped = snaptop(top, static_cast<int>(screens.size()),
                                    screens.front()->availableGeometry().top());
        if (snapped != top) {
            snapping_ = true;
            // `snapping_` keeps this move from re-entering `moved`; the snapped top is then stored
            // once below.
            move(left, snapped);
            snapping_ = false;
            top = snapped;
        }
    }
    cfg_->putwindowpoz(poskey, left, top);
}

} // namespace tarvok
