// The cue-list window from the keyboard: the order Tab follows on each page,
// the access keys, and the keys typed in the cue rows, where Tab moves the
// column and never the focus (Shift+Tab and Ctrl+Tab leave the rows).
#include "ui/cuelistw.hpp"

#include "ui/keycodes.hpp"
#include "ui/vxkey.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>

namespace tarvok {

void roundrect::keyPressEvent(QKeyEvent* event) {
    // Shift+Tab and Ctrl+Tab are how the focus leaves the rows.
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool backwards =
        event->key() == Qt::Key_Backtab || (event->key() == Qt::Key_Tab && (mods & Qt::ShiftModifier));
    if (backwards || (event->key() == Qt::Key_Tab && (mods & Qt::ControlModifier))) {
        QWidget::focusNextPrevChild(!backwards);
        return;
    }
    if (keys) keys(event);
}

bool roundrect::focusNextPrevChild(bool) {
    return false;
}

void cuelistw::setupkeyboard() {
    // The push keys of both pages press with Return as well as Space.
    for (QPushButton* b : {ktext1, kpdf, kvxl, knew1, ksrt, kok, KNew, kmidifile, krenumber})
        b->setAutoDefault(true);
    // The self-drawn keys take the focus, show it, and have access keys.
    struct access {
        vxkey* key;
        const char* keys;
        const char* tip;
    };
    for (const access& a : {access{kparse, "Alt+P", "Parse (Alt+P)"},
                            access{ktcstart, "", "Timecode Start"},
                            access{Kedit, "Alt+D", "Edit mode (Alt+D)"},
                            access{kgpo, "", "GPO"},
                            access{koptions, "Alt+O", "Options (Alt+O)"}}) {
        a.key->setFocusPolicy(Qt::StrongFocus);
        a.key->setToolTip(QString::fromLatin1(a.tip));
        if (*a.keys) {
            // A shortcut of the key itself acts only while the key is shown.
            auto* sc = new QShortcut(QKeySequence(QString::fromLatin1(a.keys)), a.key);
            connect(sc, &QShortcut::activated, a.key, [k = a.key] {
                if (k->isEnabled()) emit k->action();
            });
        }
    }

    const QList<QWidget*> importorder = {ktext1, kpdf,  kvxl,     knew1,    ksrt, cuelen[0],
                                         cuelen[1], cuelen[2], fdate, fyear,  fpage, tcformat,
                                         out2,   lprefix, encoding, kok, rawlb};
    const QList<QWidget*> listorder = {KNew,       kparse,    frmrate,    charpop,    ktcstart,
                                       kmidifile,  Kedit,     krenumber,  kgpo,       koptions,
                                       box1,       parselist1, gpodef,    dispsel[1], dispsel[2],
                                       dispsel[3], fzero,     Fmidinote};
    for (const auto& order : {importorder, listorder})
        for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    box1->keys = [this](QKeyEvent* e) { rowskey(e); };
}

void cuelistw::rowskey(QKeyEvent* event) {
    const int code = keycode(*event);
    // F2 types the current field in the detail pane.
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        if (!ViewDetails->isChecked()) ViewDetails->setChecked(true);
        QLineEdit* field = doc.colsel == colnum    ? dnum
                           : doc.colsel == colin   ? din
                           : doc.colsel == colout  ? dout
                           : doc.colsel == colchar ? dchar
                                                   : dline1;
        field->setFocus();
        field->selectAll();
        event->accept();
        return;
    }
    // Shift with a key that moves the selection grows it.
    if (doc.keydown(code, event->modifiers() & Qt::ShiftModifier)) editkey(false);
    doc.keyclamp();
    ScrollBar1->setEnabled(false);
    ScrollBar1->setValue(doc.viewpos(doc.qsel));
    ScrollBar1->setEnabled(!doc.kparselit);
    loadlist();
    showtitle();
    lkey->setText(QString::fromStdString(document::lkeytext(code, keyname(*event))));
    lkey->setToolTip(lkey->text());
    // The keys the rows act on end here; any other goes on to the window,
    // where a Tab would move the focus.
    switch (code) {
    case key_tab:
    case key_pageup:
    case key_pagedown:
    case key_return:
    case key_left:
    case key_right:
    case key_up:
    case key_down:
    case key_home:
    case key_end:
        event->accept();
        break;
    default:
        event->ignore();
        break;
    }
}

void cuelistw::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!fitted_) {
        fitted_ = true;
        fittoscreen();
    }
}

void cuelistw::fittoscreen() {
    const QScreen* s = screen();
    if (!s) return;
    const QRect avail = s->availableGeometry();
    // The frame around the content is known only once the window is shown;
    // until then the title bar is allowed for.
    QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isEmpty()) frame = QSize(0, 32);
    const QSize most = avail.size() - frame;
    if (width() <= most.width() && height() <= most.height()) return;
    resize(std::min(width(), most.width()), std::min(height(), most.height()));
    QRect r = frameGeometry();
    r.moveTopLeft(QPoint(std::max(avail.left(), std::min(r.left(), avail.right() - r.width())),
                         std::max(avail.top(), std::min(r.top(), avail.bottom() - r.height()))));
    move(r.topLeft());
}

} // namespace tarvok
