// The cue-list window: construction, layout, the opening sequence and the
// redrawing of both pages from the document's state.
#include "ui/cuelistw.hpp"

#include "ui/dialogs.hpp"
#include "ui/fonts.hpp"
#include "ui/gpodeflist.hpp"
#include "ui/rawlistmodel.hpp"
#include "ui/vxkey.hpp"
#include "ui/windoweditors.hpp"
#include "import/templateguess.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>

#include <algorithm>

namespace tarvok {

namespace {

// The content area's starting size in pixels; the window adds the heights of the menu and status
// bars to it.
constexpr int contentwidth = 695;
constexpr int contentheight = 596;
// One-letter aliases for the anchor edges, combined with | in the place calls below.
constexpr int L = aleft, T = atop, R = aright, B = abottom;

QString qs(std::string_view s) {
    // The view is read with its explicit length, so it need not end in a null.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Returns its argument so that it can wrap a new-expression; the scroll bar is built this way and
// never takes keyboard focus.
template <class W> W* nofocus(W* w) {
    w->setFocusPolicy(Qt::NoFocus);
    return w;
}

} // namespace

roundrect::roundrect(QWidget* parent) : QWidget(parent) {
    // Strong focus lets the rows frame take the keyboard by click or Tab; paintEvent then draws
    // the focus ring.
    setFocusPolicy(Qt::StrongFocus);
}

void roundrect::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    // The half-pixel offset puts the one-pixel border on pixel centres, so the antialiased line
    // stays sharp.
    p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 8.0, 8.0);
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.setBrush(Qt::NoBrush);
        // The inner ring uses a slightly smaller radius, so it follows the outer curve 2 pixels
        // inside it.
        p.drawRoundedRect(QRectF(2, 2, width() - 4, height() - 4), 7.0, 7.0);
    }
}

// anchor starts with a null root and is rebuilt once content exists.
cuelistw::cuelistw(config& cfg, dialogs& dlg, QWidget* parent)
    : QMainWindow(parent), doc(cfg), anchor(nullptr), cfg_(cfg), dlg_(dlg),
      windoweditors_(std::make_unique<windoweditors>(cfg, dlg)), editors_(windoweditors_.get()) {
    // These flags give a title bar with a system menu, a minimize button and a close button, but
    // no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Cue List"));
    setAcceptDrops(true);

    menus = buildmenubar(menuBar());
    connect(menus.FileOpen, &QAction::triggered, this, [this] { FileOpen_Action(); });
    connect(menus.FileOpenRecent, &QMenu::aboutToShow, this, [this] { fillrecent(); });
    connect(menus.FileSave, &QAction::triggered, this, [this] { FileSave_Action(); });
    connect(menus.FileSaveAs, &QAction::triggered, this, [this] { _FileSaveAs_Action(); });
    connect(menus.FileExportCsv, &QAction::triggered, this, [this] { exportcsv_Action(); });
    connect(menus.FileExportSheets, &QAction::triggered, this, [this] { exportsheets_Action(); });
    connect(menus.FileQuit, &QAction::triggered, this, [this] {
        if (close()) emit quitrequested();
    });
    // Undo and redo are the list's, unless a text field has the focus.
    menus.EditUndo->disconnect();
    // disconnect with no arguments removes every handler buildmenubar attached, so only this
    // window's handler runs.
    menus.EditRedo->disconnect();
    connect(menus.EditUndo, &QAction::triggered, this, [this] { EditUndo_Action(); });
    connect(menus.EditRedo, &QAction::triggered, this, [this] { EditRedo_Action(); });
    // The clipboard items, Delete and Select All act on the rows unless a
    // text field has the focus.
    for (auto [action, cmd] : {std::pair{menus.EditCut, editcmd::cut},
                               std::pair{menus.EditCopy, editcmd::copy},
                               std::pair{menus.EditPaste, editcmd::paste},
                               std::pair{menus.EditClear, editcmd::clear},
                               std::pair{menus.EditSelectAll, editcmd::selectall}}) {
        action->disconnect();
        // Each action captures its own command by value as c.
        connect(action, &QAction::triggered, this, [this, c = cmd] { editcommand(c); });
    }
    connect(menus.OptionsSmall, &QAction::triggered, this, &cuelistw::optionsSmall);
    connect(menus.OptionsPdfTime, &QAction::triggered, this, [this] { pdftime_Action(); });

    content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    content->resize(contentwidth, contentheight);
    content->setMinimumSize(64, 64);
    // The anchors are rebuilt around content here; every place call below is measured from
    // content's size of contentwidth by contentheight.
    anchor = anchors(content);

    ppan1 = new QStackedWidget(content);
    // The page stack stretches with the window. Both pages get its size, and controls on them are
    // placed in content's coordinates through the offsets of the stack and page.
    anchor.place(ppan1, {6, 4, 677, 578}, L | T | R | B);
    page0 = new QWidget;
    page1 = new QWidget;
    ppan1->addWidget(page0);
    ppan1->addWidget(page1);
    page0->setGeometry(0, 0, 677, 578);
    page1->setGeometry(0, 0, 677, 578);

    buildimportpage();
    buildcuelistpage();
    buildrowactions();
    buildstatusbar();
    setCentralWidget(content);
    // The filter is installed before the window is resized, so the resize that fits content to the
    // window already moves the anchored controls.
    content->installEventFilter(this);
    // Adding the menu and status bar heights leaves content itself at contentwidth by
    // contentheight.
    resize(contentwidth,
           contentheight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    setMaximumSize(32000, 32000);

    connectimportpage();
    connectcuelistpage();
    setupkeyboard();
    // Opening runs last, after all connections, and ends by showing the document's state in every
    // control.
    Event_Open();
}

cuelistw::~cuelistw() {
    // The panes' fields are destroyed after the document: what their last
    // focus change says must not reach it.
    for (QWidget* pane : {detail, findbar})
        for (QObject* child : pane->findChildren<QObject*>()) child->disconnect(this);
}

void cuelistw::buildimportpage() {
    QWidget* pg = page0;
    GroupBox5 = new QGroupBox(QStringLiteral("Import File of Type"), pg);
    // Anchored left, top and right, the box widens with the window, while its keys keep their left
    // positions.
    anchor.place(GroupBox5, {13, 6, 666, 56}, L | T | R);
    // The "&" marks each key's access letter (Alt and the letter).
    auto key = [&](const char* text, int left) {
        auto* b = new QPushButton(QString::fromLatin1(text), GroupBox5);
        anchor.place(b, {left, 31, 60, 22}, L | T);
        return b;
    };
    ktext1 = key("&Text", 24);
    kpdf = key("&PDF", 96);
    kvxl = key("&VXL/KD", 168);
    knew1 = key("&NEW", 280);
    ksrt = key("&SRT", 593);

    GroupBox6 = new QGroupBox(QStringLiteral("Cue len"), pg);
    anchor.place(GroupBox6, {24, 63, 67, 96}, L | T);
    // The three buttons share one group box, so Qt keeps at most one of them checked; index 0
    // stays checked until Event_Open applies the stored length.
    const char* lens[3] = {"3", "4", "5+"};
    const int lentops[3] = {82, 104, 127};
    for (int i = 0; i < 3; ++i) {
        cuelen[static_cast<size_t>(i)] = new QRadioButton(QString::fromLatin1(lens[i]), GroupBox6);
        anchor.place(cuelen[static_cast<size_t>(i)], {33, lentops[i], 45, 20}, L | T);
    }
    cuelen[0]->setChecked(true);

    GroupBox7 = new QGroupBox(QStringLiteral("Include"), pg);
    anchor.place(GroupBox7, {103, 63, 105, 96}, L | T);
    fdate = new QCheckBox(QStringLiteral("'Date' lines"), GroupBox7);
    anchor.place(fdate, {105, 83, 95, 20}, L | T);
    fyear = new QCheckBox(QStringLiteral("'2012' lines"), GroupBox7);
    anchor.place(fyear, {105, 103, 95, 20}, L | T);
    fpage = new QCheckBox(QStringLiteral("'Page' lines"), GroupBox7);
    anchor.place(fpage, {105, 124, 95, 20}, L | T);

    GroupBox1 = new QGroupBox(QStringLiteral("Timecode Format"), pg);
    anchor.place(GroupBox1, {268, 63, 142, 96}, L | T);
    tcformat = new QComboBox(GroupBox1);
    for (auto name : tcformatnames) tcformat->addItem(qs(name));
    tcformat->setCurrentIndex(0);
    anchor.place(tcformat, {277, 89, 123, 20}, L | T);
    // The caption takes two lines in its 110 x 31 box.
    out2 = new QCheckBox(QStringLiteral("Outpoint on\nnew line"), GroupBox1);
    QFont bold = out2->font();
    bold.setBold(true);
    out2->setFont(bold);
    anchor.place(out2, {284, 118, 110, 31}, L | T);

    GroupBox2 = new QGroupBox(QStringLiteral("Loop Prefix"), pg);
    anchor.place(GroupBox2, {447, 63, 91, 53}, L | T);
    lprefix = new QLineEdit(QStringLiteral("AAA"), GroupBox2);
    lprefix->setAlignment(Qt::AlignCenter);
    anchor.place(lprefix, {455, 86, 75, 22}, L | T);
    // The loop prefix box is built but hidden; the encoding box below covers an overlapping place.
    GroupBox2->hide();

    GroupBox8 = new QGroupBox(QStringLiteral("Encoding"), pg);
    anchor.place(GroupBox8, {420, 63, 163, 53}, L | T);
    encoding = new QComboBox(GroupBox8);
    for (const encodingentry& e : encodinglist) encoding->addItem(qs(e.name));
    anchor.place(encoding, {428, 86, 147, 22}, L | T);

    kok = new QPushButton(QStringLiteral("&Build"), pg);
    anchor.place(kok, {593, 79, 70, 65}, L | T);

    rawlb = new QListView(pg);
    rawmodel = new rawlistmodel(doc, rawlb);
    rawlb->setModel(rawmodel);
    rawlb->setUniformItemSizes(true);
    // Batched layout lays items out in batches, so a long file shows without one long pause.
    rawlb->setLayoutMode(QListView::Batched);
    rawlb->setSelectionMode(QAbstractItemView::NoSelection);
    rawlb->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rawlb->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rawlb->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The view has no selection of its own; presses and drags reach the document through the
    // filters on both the viewport and the view.
    rawlb->viewport()->installEventFilter(this);
    rawlb->installEventFilter(this);
    anchor.place(rawlb, {6, 164, 673, 418}, L | T | R | B);
}

void cuelistw::buildcuelistpage() {
    QWidget* pg = page1;
    KNew = new QPushButton(QStringLiteral("&Back"), pg);
    anchor.place(KNew, {19, 10, 57, 22}, L | T);
    // The keys are created with no caption; open readies each with the configuration, and
    // Event_Open sets the captions.
    kparse = vxkey::create(pg, {}, cfg_);
    anchor.place(kparse, {19, 38, 60, 25}, L | T);
    auto label = [&](QRect r) {
        auto* l = new QLabel(QStringLiteral("-"), pg);
        anchor.place(l, r, L | T);
        return l;
    };
    lcol = label({88, 10, 57, 20});
    lkey = label({88, 25, 32, 20});
    lrow = label({88, 41, 27, 20});

    GroupBox4 = new QGroupBox(QStringLiteral("Timecode Std"), pg);
    anchor.place(GroupBox4, {106, 6, 142, 53}, L | T);
    frmrate = new QComboBox(GroupBox4);
    for (auto name : frmratenames) frmrate->addItem(qs(name));
    anchor.place(frmrate, {115, 28, 123, 20}, L | T);

    GroupBox3 = new QGroupBox(QStringLiteral("Timecode Start"), pg);
    anchor.place(GroupBox3, {271, 6, 118, 66}, L | T);
    ktcstart = vxkey::create(GroupBox3, {}, cfg_);
    anchor.place(ktcstart, {278, 28, 105, 23}, L | T);

    kmidifile = new QPushButton(QStringLiteral("&Midifile"), pg);
    anchor.place(kmidifile, {428, 10, 60, 51}, L | T);
    Kedit = vxkey::create(pg, {}, cfg_);
    anchor.place(Kedit, {515, 10, 60, 25}, L | T);
    krenumber = new QPushButton(QStringLiteral("&Renum"), pg);
    anchor.place(krenumber, {515, 38, 60, 25}, L | T);
    kgpo = vxkey::create(pg, {}, cfg_);
    anchor.place(kgpo, {601, 10, 57, 22}, L | T);
    koptions = vxkey::create(pg, {}, cfg_);
    anchor.place(koptions, {601, 38, 57, 22}, L | T);
    for (vxkey* k : {kparse, ktcstart, Kedit, kgpo, koptions}) k->open(cfg_);

    // In the band between the keys and the rows frame.
    charpop = new QComboBox(pg);
    charpop->setFont(controlfont(charpop->font().family(), 11));
    anchor.place(charpop, {106, 60, 165, 18}, L | T);
    proposalbar = new QWidget(pg);
    proposalbar->setAutoFillBackground(true);
    auto* proposalrow = new QHBoxLayout(proposalbar);
    proposalrow->setContentsMargins(4, 0, 4, 0);
    proposaltext = new QLabel(proposalbar);
    proposaltext->setFont(controlfont(proposaltext->font().family(), 11));
    kproposalapply = new QPushButton(QStringLiteral("Apply"), proposalbar);
    kproposalchange = new QPushButton(QStringLiteral("Change\u2026"), proposalbar);
    proposalrow->addWidget(proposaltext, 1);
    proposalrow->addWidget(kproposalapply);
    proposalrow->addWidget(kproposalchange);
    anchor.place(proposalbar, {19, 54, 490, 24}, L | T | R);
    proposalbar->hide();

    box1 = new roundrect(pg);
    anchor.place(box1, {19, 78, 490, 499}, L | T | R | B);
    // With tracking off, the value changes only when the user releases the slider.
    ScrollBar1 = nofocus(new QScrollBar(Qt::Vertical, pg));
    ScrollBar1->setRange(0, 100);
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setPageStep(19);
    ScrollBar1->setTracking(false);
    // Anchored top, right and bottom, the scroll bar follows the right edge and grows taller with
    // the window.
    anchor.place(ScrollBar1, {487, 82, 16, 482}, T | R | B);
    headings = new vxcue(pg);
    anchor.place(headings, {25, 83, 246, 5}, L | T | R);

    // One column per role tick plus a final text column. The items are created here once, and
    // showgrid only changes their states and texts.
    parselist1 = new QTableWidget(parsegrid::rows, parsegrid::tickcolumns + 1, pg);
    QStringList captions;
    for (const char* caption : rolecaptions) captions << QString::fromLatin1(caption);
    parselist1->setHorizontalHeaderLabels(captions << QStringLiteral("Text"));
    for (int c = 0; c < parsegrid::tickcolumns; ++c) parselist1->setColumnWidth(c, 65);
    parselist1->horizontalHeader()->setStretchLastSection(true);
    // The rows are numbered from 0, as the converter's "--template" counts them.
    QStringList rownumbers;
    for (int r = 0; r < parsegrid::rows; ++r) rownumbers << QString::number(r);
    parselist1->setVerticalHeaderLabels(rownumbers);
    for (int r = 0; r < parsegrid::rows; ++r) {
        for (int c = 0; c < parsegrid::tickcolumns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            parselist1->setItem(r, c, item);
        }
        auto* text = new QTableWidgetItem;
        text->setFlags(Qt::ItemIsEnabled);
        parselist1->setItem(r, parsegrid::tickcolumns, text);
    }
    // With no top anchor, the grid keeps its height and follows the bottom edge.
    anchor.place(parselist1, {25, 390, 456, 174}, L | R | B);
    parselist1->hide();

    gpodef = new gpodeflist(pg); // built and hidden by its opening step
    anchor.place(gpodef, {264, 82, 419, 172}, T | R);
    gpodef->setEnabled(false);

    dispBox = new QGroupBox(QStringLiteral("Display"), pg);
    anchor.place(dispBox, {538, 78, 127, 111}, T | R);
    // These arrays are indexed by the disp_ values themselves; only entries from disp_recout to
    // disp_char are read.
    const char* disp[4] = {"", "Rec Out", "GPO", "Character"};
    const int disptops[4] = {0, 107, 134, 161};
    for (int n = disp_recout; n <= disp_char; ++n) {
        auto* box = new QCheckBox(QString::fromLatin1(disp[n]), dispBox);
        anchor.place(box, {550, disptops[n], 100, 20}, T | R);
        dispsel[static_cast<size_t>(n)] = box;
    }
    dispBox->hide();

    tcbox = new QGroupBox(QStringLiteral("Timecode Start"), pg);
    anchor.place(tcbox, {538, 189, 127, 71}, T | R);
    fzero = new QCheckBox(QStringLiteral("Default Zero"), tcbox);
    anchor.place(fzero, {550, 220, 100, 20}, T | R);
    tcbox->hide();

    midibox = new QGroupBox(QStringLiteral("MidiFile"), pg);
    anchor.place(midibox, {538, 274, 127, 100}, T | R);
    Fmidinote = new QCheckBox(QStringLiteral("Note On/Off"), midibox);
    Fmidinote->setChecked(true);
    anchor.place(Fmidinote, {550, 303, 100, 20}, T | R);
    midibox->hide();

    builddetail();
    buildfindbar();
}

void cuelistw::Vxcue_init() {
    // Positions are read with rootrect, and rebase makes the new places the anchored ones, so the
    // headings row and the scroll bar sit inside the frame as it stands now.
    const QRect box = anchor.rootrect(box1);
    headings->q = cuedata{};
    headings->q.qnum = "No.";
    headings->q.qin = "In";
    headings->q.qout = "Out";
    headings->q.qchar = "Character";
    headings->q.qline1 = "Text";
    headings->setkh(16);
    headings->kt = 4;
    headings->iscue = false;
    headings->offcolor = QColor(0x008080);
    headings->view = &view_;
    const int hleft = box.left() + 4;
    const int htop = box.top() + 2;
    // With the frame at 19 and the scroll bar at 487, as first placed, the headings start at 23
    // and are 487 - 19 - 8 = 460 wide.
    const int hwidth = anchor.rootrect(ScrollBar1).left() - box.left() - 8;
    anchor.rebase(headings, {hleft, htop, hwidth, 20});
    headings->redraw();

    QRect sb = anchor.rootrect(ScrollBar1);
    ScrollBar1->setPageStep(20);
    // The scroll bar starts 4 pixels below the headings' top and is 9 pixels shorter than the
    // frame; the first frame of 499 gives 490.
    anchor.rebase(ScrollBar1, {sb.left(), htop + 4, sb.width(), box.height() - 9});

    // The rows the window is built with; more are made as it grows.
    for (int i = 0; i < document::viewrows; ++i) addrow();
    // The pitch is measured on a row that addrow has just built, before layoutrows uses it.
    rowpitch_ = vxcue1.front()->height();
    doc.loadcolwidths();
    layoutrows();

    for (int n = disp_recout; n <= disp_char; ++n)
        dispsel[static_cast<size_t>(n)]->setChecked(doc.dispsetting(n));
    // Every run starts with the encoding found for each file: a choice made
    // for one file is not kept for the next.
    doc.setencoding(0);
}

void cuelistw::Event_Open() {
    // doc.finit stays true through every document call of the opening and is cleared just before
    // showstate.
    doc.finit = true;
    fyear->setText(qs(doc.buildopts.syear + " lines"));
    kparse->setcaption(QStringLiteral("Parse"));
    koptions->setcaption(QStringLiteral("Options"));
    Kedit->setcaption(QStringLiteral("Edit"));
    kgpo->setcaption(QStringLiteral("GPO"));
    Vxcue_init();
    doc.qarray.clear();
    ktcstart->setlit(true);
    doc.tcstart = "00:00:00:00";
    ktcstart->setcaption(QStringLiteral("00:00:00:00"));
    QRect box = anchor.rootrect(box1);
    // The frame's width becomes content's width minus 40, for example 655 for content 695 wide.
    box.setWidth(content->width() - 40);
    anchor.rebase(box1, box);
    layoutrows();
    kgpo->hide();
    dispsel[disp_gpo]->hide();
    doc.kparsevisible = true; // "Parse" is there when the window opens

    const int32_t len = doc.storedcuelen();
    // Auto-exclusivity is switched off so the buttons can be set one by one, which leaves all
    // three unchecked for a stored length below 0 or above 2; it is then switched back on.
    for (auto* b : cuelen) b->setAutoExclusive(false);
    for (int i = 0; i < 3; ++i) cuelen[static_cast<size_t>(i)]->setChecked(i == len);
    for (auto* b : cuelen) b->setAutoExclusive(true);
    // A negative stored length leaves the document's cue length unchanged.
    if (len >= 0) doc.cuelen_Action(len);
    doc.fzero_Action(cfg_.getbool("zerostart"));
    doc.midinote = doc.storedmidinote(); // opening does not store it
    doc.pdftimeout = doc.storedpdftimeout();
    doc.finit = false;
    showstate();
}

void cuelistw::showtitle() {
    // Qt shows "[*]" as the modified mark while the window is modified.
    setWindowTitle(qs(doc.title) + QStringLiteral("[*]"));
    setWindowModified(doc.modified());
    const std::string undo = doc.history.undoname(), redo = doc.history.redoname();
    // An empty name keeps the bare caption; otherwise the action's name follows "&Undo" or "&Redo"
    // after a space.
    menus.EditUndo->setText(undo.empty() ? QStringLiteral("&Undo") : "&Undo " + qs(undo));
    menus.EditRedo->setText(redo.empty() ? QStringLiteral("&Redo") : "&Redo " + qs(redo));
}

void cuelistw::showstate() {
    // syncing_ is true while the controls below are set from the document, and false again before
    // loadlist.
    syncing_ = true;
    showtitle();
    // Any page value other than page_cuelist shows the import page.
    const int page = doc.page == page_cuelist ? page_cuelist : page_import;
    const bool pagechanged = ppan1->currentIndex() != page;
    ppan1->setCurrentIndex(page);
    // A new page takes the keyboard: the cue list page in its rows.
    if (pagechanged && page == page_cuelist) box1->setFocus();
    if (pagechanged && page == page_import) ktext1->setFocus();

    // Clamping means a stored format past the combo's entries selects the last one, and a negative
    // one selects the first.
    tcformat->setCurrentIndex(std::clamp<int>(doc.parse.tcformat, 0, tcformat->count() - 1));
    out2->setChecked(doc.parse.out2);
    fdate->setChecked(doc.buildopts.fdate);
    fyear->setChecked(doc.buildopts.fyear);
    fpage->setChecked(doc.buildopts.fpage);
    // An encoding choice not found in encodinglist leaves the combo's index unchanged.
    for (size_t i = 0; i < encodinglist.size(); ++i)
        if (encodinglist[i].id == doc.encodingchoice()) encoding->setCurrentIndex(static_cast<int>(i));
    showrawselection();

    ktcstart->setcaption(qs(doc.tcstart));
    kparse->setVisible(doc.kparsevisible);
    kparse->setlit(doc.kparselit);
    // The grid is refreshed only while it is shown.
    if (doc.kparselit) showgrid();
    parselist1->setVisible(doc.kparselit);
    Kedit->setlit(doc.kedit);
    frmrate->setCurrentIndex(doc.frmrate);
    fzero->setChecked(doc.fzero);
    Fmidinote->setChecked(doc.midinote);
    ScrollBar1->setMaximum(std::max(doc.scrollmax, 0));
    ScrollBar1->setEnabled(false);
    ScrollBar1->setValue(doc.viewpos(doc.qsel));
    // The scroll bar is disabled while the parse grid is shown.
    ScrollBar1->setEnabled(!doc.kparselit);
    showcharacters();
    showproposal();
    // The row operations act on the cue list page only.
    const bool onlist = doc.page == page_cuelist;
    for (QAction* a : {EditInsertBefore, EditInsertAfter, EditInsertAt, EditDuplicate, EditSplit,
                       EditMerge, EditMoveUp, EditMoveDown, EditFind, EditFindNext,
                       EditFindPrevious, EditReplace, EditGoto})
        a->setEnabled(onlist);
    if (!onlist) findbar->hide();
    syncing_ = false;
    // The rows are filled only after syncing_ is cleared.
    loadlist();
}

void cuelistw::showproposal() {
    // Off the cue list page no template is proposed, so the character menu is shown.
    const std::vector<gridtick> ticks =
        doc.page == page_cuelist ? doc.proposedtemplate() : std::vector<gridtick>{};
    if (!ticks.empty())
        proposaltext->setText(QStringLiteral("Apply the template %1?")
                                  .arg(QString::fromStdString(templatecaption(ticks))));
    // The proposal bar and the character menu share the band above the rows, so only one of them
    // is visible at a time.
    proposalbar->setVisible(!ticks.empty());
    charpop->setVisible(ticks.empty());
}

void cuelistw::showcharacters() {
    // Counting reads every cue, too slow for each click on a long list: the
    // entries stay while the list and the chosen character do.
    if (popcontent_ == doc.listcontent() && popfilter_ == doc.charfilter) return;
    popcontent_ = doc.listcontent();
    popfilter_ = doc.charfilter;
    std::vector<charcount> counts = charactercounts(doc.qarray);
    // A character whose cues were all renamed stays chosen, with no cues.
    if (doc.charfilter && std::none_of(counts.begin(), counts.end(), [&](const charcount& c) {
            return c.name == *doc.charfilter;
        }))
        counts.push_back({*doc.charfilter, 0});
    const std::vector<std::string> entries = charmenu(counts);
    popnames_.clear();
    int chosen = 0;
    for (const charcount& c : counts) {
        popnames_.push_back(c.name);
        // chosen is one more than the character's position in counts, and stays 0 when no
        // character is chosen.
        if (doc.charfilter && c.name == *doc.charfilter) chosen = static_cast<int>(popnames_.size());
    }
    // The blocker keeps clear, addItem and setCurrentIndex from raising the combo's change signals
    // while it is refilled.
    const QSignalBlocker block(charpop);
    charpop->clear();
    for (const std::string& e : entries) charpop->addItem(qs(e));
    charpop->setCurrentIndex(chosen);
}

void cuelistw::showrawselection() {
    rawmodel->selectionchanged();
}

void cuelistw::showgrid() {
    // Blocked so that setting check states does not reach the grid's change handlers as if the
    // user had ticked them.
    const QSignalBlocker block(parselist1);
    for (int r = 0; r < parsegrid::rows; ++r) {
        const auto row = static_cast<size_t>(r);
        for (int c = 0; c < parsegrid::tickcolumns; ++c)
            parselist1->item(r, c)->setCheckState(
                doc.grid.ticks[row][static_cast<size_t>(c)] ? Qt::Checked : Qt::Unchecked);
        parselist1->item(r, parsegrid::tickcolumns)->setText(qs(doc.grid.text[row]));
    }
}

void cuelistw::loadlist() {
    doc.loadflags();
    doc.placelist();
    // view_ is taken after placelist; headings->view points at it, so the headings and the rows
    // draw with the same columns and widths.
    view_ = {doc.colsel, doc.showout, doc.showgpo, doc.showchar, doc.colwidths, doc.mathstd};
    // Rows of a selection of several cues are marked; one cue is shown by its lit field alone.
    const bool several = doc.selection().count() > 1;
    for (size_t i = 0; i < vxcue1.size(); ++i) {
        vxcue* row = vxcue1[i];
        const auto r = static_cast<int32_t>(i);
        row->q = doc.rowcue(r);
        row->sel = doc.rowcurrent(r);
        row->marked = several && doc.rowselected(r);
        row->redraw();
    }
    headings->redraw();
    showdetail();
    showstatus();
}

void cuelistw::Newheight() {
    layoutrows();
}

void cuelistw::Display() {
    doc.koptions_action();
    koptions->setlit(doc.koptionslit);
    dispBox->setVisible(doc.koptionslit);
    midibox->setVisible(doc.koptionslit);
    tcbox->setVisible(doc.koptionslit);
    QRect box = anchor.rootrect(box1);
    // The frame leaves room for the options boxes; for example, content 695 and a box 127 wide
    // give 695 - 127 - 50 = 518.
    box.setWidth(doc.koptionslit ? content->width() - dispBox->width() - 50
                                 : content->width() - 40);
    anchor.rebase(box1, box);
    // The GPO key works only while the options boxes are hidden, and gpo does the same for the
    // options key, so the two panels are never opened together through the keys.
    kgpo->setEnabled(dispBox->isHidden());
    Newheight();
    loadlist();
}

void cuelistw::gpo() {
    doc.kgpo_action();
    kgpo->setlit(doc.kgpolit);
    gpodef->setVisible(doc.kgpolit);
    // Opening loads the definitions for the current frame rate from the configuration; closing
    // writes the edited ones back.
    if (doc.kgpolit)
        getgpodef();
    else
        putgpodef();
    QRect box = anchor.rootrect(box1);
    // For example, content 695 and a definition list 419 wide give a frame 695 - 419 - 30 = 246
    // wide.
    box.setWidth(doc.kgpolit ? content->width() - gpodef->width() - 30 : content->width() - 20);
    anchor.rebase(box1, box);
    koptions->setEnabled(gpodef->isHidden());
    Newheight();
    loadlist();
}

void cuelistw::getgpodef() {
    gpodef->setdefs(tarvok::getgpodef(cfg_, doc.frmrate));
}

void cuelistw::putgpodef() {
    tarvok::putgpodef(cfg_, doc.frmrate, gpodef->defs());
}

bool cuelistw::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content && event->type() == QEvent::Resize) {
        // On each resize of content, the anchored controls move first, and then the rows are laid
        // out for the frame's new height.
        anchor.apply();
        Newheight();
    } else if (watched == rawlb && event->type() == QEvent::KeyPress) {
        // From the keyboard, Space or Return on the current row is a click on it.
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex at = rawlb->currentIndex();
        if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && at.isValid()) {
            doc.rawlb_CellClick(at.row());
            showstate();
            // Returning true keeps the key from the view's own handling.
            return true;
        }
    } else if (watched == rawlb->viewport()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove) {
            auto* me = static_cast<QMouseEvent*>(event);
            const QModelIndex at = rawlb->indexAt(me->position().toPoint());
            // A left press chooses a row and shows the whole state; a move with the left button
            // held extends the drag and redraws only the selection.
            if (event->type() == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) {
                if (at.isValid()) {
                    doc.rawlb_CellClick(at.row());
                    showstate();
                }
            } else if (event->type() == QEvent::MouseMove && (me->buttons() & Qt::LeftButton) &&
                       at.isValid()) {
                doc.rawlb_MouseDrag(at.row());
                showrawselection();
            }
        }
    }
    // Events handled above, except the consumed keys, are passed on, so the view still gets its
    // own presses and moves.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tarvok
