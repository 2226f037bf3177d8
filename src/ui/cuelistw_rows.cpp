// The cue list page as an editor: the rows laid out to fill the page, the row
// operations of the Edit menu and the rows' context menu, the detail pane
// that shows the current cue whole, the find bar and the status bar.
#include "ui/cuelistw.hpp"

#include "cuelist/cuespan.hpp"
#include "ui/dialogs.hpp"
#include "ui/rawlistmodel.hpp"
#include "ui/textsplice.hpp"
#include "ui/vxkey.hpp"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTableWidget>

#include <algorithm>

namespace tarvok {

namespace {

// The explicit size lets any string_view be converted, including one that is not nul-terminated.
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

/// The room kept below the rows frame, as the window is designed.
constexpr int bottommargin = 19;
/// The gap between the rows frame and a pane below it.
constexpr int panegap = 4;
/// More rows than this are never made, whatever the screen.
constexpr size_t mostrows = 400;

/// A number with its thousands apart: 283,578.
QString count(size_t n) {
    // Commas are inserted from the right, every three digits. For 1234567: at=4 gives "1234,567",
    // then at=1 gives "1,234,567", and at=-2 ends the loop. Numbers of three digits or fewer are
    // left unchanged.
    QString digits = QString::number(n);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
    return digits;
}

/// A count and what it counts, in the singular for one: "1 cue", "3 cues".
QString counted(size_t n, const QString& one, const QString& many) {
    // one and many each hold %1, where the formatted count goes: counted(0, ...) gives "0 cues",
    // counted(2834, ...) gives "2,834 cues".
    return (n == 1 ? one : many).arg(count(n));
}

} // namespace

// ---- The rows -----------------------------------------------------------------------

vxcue* cuelistw::addrow() {
    // i is the index this row will have in vxcue1. It is captured so a click reports which row was
    // hit.
    const auto i = static_cast<int>(vxcue1.size());
    auto* row = new vxcue(page1);
    row->Init();
    row->setkh(16);
    row->kt = 4;
    row->view = &view_;
    // The row is anchored left, top and right. Its real place is set by layoutrows.
    anchor.place(row, QRect(0, 0, 10, row->height()), aleft | atop | aright);
    connect(row, &vxcue::mdown, this, [this, i](int col, bool contextual, Qt::KeyboardModifiers m) {
        vxcue1_mdown(i, col, contextual, m);
    });
    vxcue1.push_back(row);
    // The panels that open over the rows stay above them.
    for (QWidget* over :
         std::initializer_list<QWidget*>{parselist1, gpodef, dispBox, tcbox, midibox})
        if (over) over->raise();
    return row;
}

void cuelistw::layoutrows() {
    // Rows are added only after this check, so at least one row must already exist before this
    // does any layout.
    if (vxcue1.empty()) return;
    // The panes below the rows take their room from the frame's bottom.
    QRect box = anchor.rootrect(box1);
    int bottom = content->height() - bottommargin;
    // The panes are stacked upward from the frame's bottom: the detail pane lowest, the find bar
    // above it. Each takes the frame's left edge and width, with panegap between them.
    for (QWidget* pane : {detail, findbar}) {
        if (!pane || pane->isHidden()) continue;
        const int h = pane->sizeHint().height();
        bottom -= h;
        anchor.rebase(pane, QRect(box.left(), bottom, box.width(), h));
        bottom -= panegap;
    }
    // The rows frame keeps at least 40 pixels of height, however tall the panes are.
    box.setHeight(std::max(bottom - box.top(), 40));
    anchor.rebase(box1, box);

    // The scroll bar stands at the frame's right edge; the heading and the
    // rows take the width up to it.
    const int sbwidth = ScrollBar1->width();
    const int hleft = box.left() + 4;
    const int htop = box.top() + 2;
    // The frame width is reduced by 8 for the margins, by the scroll bar, and by a 4-pixel gap. A
    // 500-wide frame with a 16-wide bar leaves 472. Negative results become 0.
    const int hwidth = std::max(box.width() - 8 - sbwidth - 4, 0);
    anchor.rebase(ScrollBar1, QRect(box.left() + box.width() - 4 - sbwidth, htop + 4, sbwidth,
                                    std::max(box.height() - 9, 0)));
    anchor.rebase(headings, QRect(hleft, htop, hwidth, headings->height()));

    const int first = htop + headings->height();
    // Rows are added while the next row's bottom edge, one pitch past its top, stays inside the
    // frame, up to mostrows. With first=30, pitch 18 and the frame bottom at 130, rows 0 to 4 are
    // made: the sixth would end at 138. Rows are never removed here, only hidden.
    while (vxcue1.size() < mostrows &&
           first + rowpitch_ * static_cast<int>(vxcue1.size()) + rowpitch_ <
               box.top() + box.height())
        addrow();
    int lastvisible = -1;
    for (size_t i = 0; i < vxcue1.size(); ++i) {
        vxcue* row = vxcue1[i];
        const QRect r(hleft, first + rowpitch_ * static_cast<int>(i), hwidth, row->height());
        anchor.rebase(row, r);
        // Whether a row fits uses its own height, not the pitch. A row becoming visible is
        // redrawn.
        const bool fits = r.top() + r.height() < box.top() + box.height();
        const bool shown = !row->isHidden();
        row->setVisible(fits);
        if (fits && !shown) row->redraw();
        if (fits) lastvisible = static_cast<int>(i);
    }
    // pagestep is the index of the last visible row, or -1 when none fit; five visible rows give
    // 4. The scroll bar's page step is kept at 0 or more.
    doc.pagestep = lastvisible;
    ScrollBar1->setPageStep(std::max(lastvisible, 0));
}

void cuelistw::vxcue1_mdown(int row, int col, bool contextual, Qt::KeyboardModifiers mods) {
    box1->setFocus(Qt::MouseFocusReason);
    // Control with the primary button adds a cue to the selection; the right
    // button opens the rows' menu, on the selection it falls in.
    const bool menu = contextual && !(mods & Qt::ControlModifier);
    using mode = document::selectmode;
    // Shift takes precedence over Control when both are held.
    const mode how = mods & Qt::ShiftModifier     ? mode::extend
                     : mods & Qt::ControlModifier ? mode::toggle
                                                  : mode::only;
    // The view position is liststart plus the row, kept between 0 and viewcount. viewcue maps that
    // position to a cue index.
    const int64_t pos = std::min<int64_t>(int64_t{doc.liststart} + row, doc.viewcount());
    const int32_t cue = doc.viewcue(static_cast<int32_t>(std::max<int64_t>(pos, 0)));
    int32_t k = cue;
    // A right-click on a cue already selected keeps the selection and only changes the column. Any
    // other menu click selects that cue alone.
    if (menu && doc.isselected(static_cast<size_t>(cue)))
        doc.colsel = col;
    else
        k = doc.rowclick(row, col, menu ? mode::only : how);
    lrow->setText(QString::number(k));
    lcol->setText(QString::number(col));
    if (menu) {
        showstate();
        EditConform->setVisible(doc.kedit);
        // The conform item is visible only in edit mode, and its text depends on whether the In
        // column was hit.
        EditConform->setText(col == colin ? tr("Edit In with Conform\u2026") : tr("Edit\u2026"));
        rowsmenu->popup(QCursor::pos());
        return;
    }
    // In edit mode, a plain click starts editing the cue at once; extending or toggling the
    // selection does not.
    if (doc.kedit && how == mode::only) editkey(false);
    showstate();
}

// ---- Row operations -------------------------------------------------------------------

void cuelistw::rowop(const std::function<std::optional<std::string>()>& op) {
    // Row operations act only on the cue list page. A returned string is shown only after
    // showstate has redrawn the page.
    if (doc.page != page_cuelist) return;
    std::optional<std::string> said;
    guarded("change the cue list", [&] { said = op(); });
    showstate();
    if (said) dlg_.message(*said);
}

void cuelistw::editcommand(editcmd cmd) {
    // When a text field has focus, editfocused takes the command and the rows are left alone.
    if (editfocused(cmd) || doc.page != page_cuelist) return;
    QClipboard* clip = QGuiApplication::clipboard();
    switch (cmd) {
    case editcmd::cut:
        // Cut with nothing selected does nothing. Copy skips rowop because the list does not
        // change.
        if (doc.selection().empty()) return;
        rowop([&] {
            clip->setText(qs(doc.cutcues()));
            return std::optional<std::string>();
        });
        break;
    case editcmd::copy:
        if (!doc.selection().empty()) clip->setText(qs(doc.copycues()));
        break;
    case editcmd::paste:
        rowop([&] { return doc.pastecues(clip->text().toStdString()); });
        break;
    case editcmd::clear:
        rowop([&] {
            doc.deletecues();
            return std::optional<std::string>();
        });
        break;
    case editcmd::selectall:
        doc.selectall();
        loadlist();
        break;
    // Undo and redo of the list are handled by EditUndo_Action and EditRedo_Action.
    case editcmd::undo:
    case editcmd::redo:
        break;
    }
}

void cuelistw::buildrowactions() {
    QMenu* edit = menus.EditMenu;
    edit->addSeparator();
    // Each action is parented to the window and added to the Edit menu. A shortcut is set only
    // when keys is not empty.
    auto action = [&](const QString& text, const QKeySequence& keys, auto&& run) {
        auto* a = new QAction(text, this);
        if (!keys.isEmpty()) a->setShortcut(keys);
        connect(a, &QAction::triggered, this, run);
        edit->addAction(a);
        return a;
    };
    const auto nothing = [] { return std::optional<std::string>(); };
    EditInsertBefore = action(tr("&Insert Cue"), QKeySequence(Qt::Key_Insert), [this, nothing] {
        // The comma operator runs insertcue, then returns nothing(), an empty optional, so no
        // message follows.
        rowop([&] { return doc.insertcue(false), nothing(); });
    });
    EditInsertAfter =
        action(tr("Insert Cue &After"), QKeySequence(Qt::ALT | Qt::Key_Insert),
               [this, nothing] { rowop([&] { return doc.insertcue(true), nothing(); }); });
    EditInsertAt =
        action(tr("Insert Cue at &Timecode\u2026"), QKeySequence(Qt::CTRL | Qt::Key_I), [this] {
            if (!editors_ || doc.page != page_cuelist) return;
            // A negative qsel counts as cue 0. The keypad starts at that cue's In time, or at
            // lasttc when there is no such cue or its In is empty. A cancelled keypad inserts
            // nothing.
            const size_t at = static_cast<size_t>(std::max(doc.qsel, 0));
            const std::string start = at < doc.qarray.size() && !doc.qarray[at].qin.empty()
                                          ? std::string(doc.qarray[at].qin.view())
                                          : doc.lasttc;
            if (auto tc = editors_->keypad(start, doc.mathstd))
                rowop([&] { return doc.insertat(*tc); });
        });
    EditDuplicate = action(tr("D&uplicate"), QKeySequence(Qt::CTRL | Qt::Key_D), [this, nothing] {
        rowop([&] { return doc.duplicatecues(), nothing(); });
    });
    EditSplit = action(tr("Spli&t Cue"), {}, [this] { rowop([&] { return doc.splitcue(); }); });
    EditMerge = action(tr("&Merge Cues"), {}, [this] { rowop([&] { return doc.mergecues(); }); });
    EditMoveUp = action(tr("Move U&p"), QKeySequence(Qt::ALT | Qt::Key_Up),
                        [this, nothing] { rowop([&] { return doc.movecues(false), nothing(); }); });
    EditMoveDown = action(tr("Move Do&wn"), QKeySequence(Qt::ALT | Qt::Key_Down), [this, nothing] {
        rowop([&] { return doc.movecues(true), nothing(); });
    });
    edit->addSeparator();
    EditFind = action(tr("&Find\u2026"), QKeySequence::Find, [this] { showfind(false); });
    EditFindNext = action(tr("Find &Next"), QKeySequence(Qt::Key_F3), [this] { findstep(false); });
    EditFindPrevious = action(tr("Find Pre&vious"), QKeySequence(Qt::SHIFT | Qt::Key_F3),
                              [this] { findstep(true); });
    EditReplace = action(tr("R&eplace\u2026"), QKeySequence(Qt::CTRL | Qt::Key_H),
                         [this] { showfind(true); });
    EditGoto =
        action(tr("&Go to\u2026"), QKeySequence(Qt::CTRL | Qt::Key_G), [this] { goto_Action(); });

    ViewDetails = new QAction(tr("Cue &Details"), this);
    ViewDetails->setCheckable(true);
    // Shown unless the user hid it.
    ViewDetails->setChecked(cfg_.getstring("cuedetails") != "false");
    menus.OptionsMenu->addAction(ViewDetails);
    // Showing or hiding the pane changes the room left for the rows, so they are laid out again
    // and reloaded.
    connect(ViewDetails, &QAction::toggled, this, [this](bool on) {
        cfg_.putbool("cuedetails", on);
        detail->setVisible(on);
        layoutrows();
        loadlist();
    });
    detail->setVisible(ViewDetails->isChecked());

    // The context menu of the rows: editing with the conform question in
    // edit mode, then the row operations.
    rowsmenu = new QMenu(this);
    EditConform = rowsmenu->addAction(tr("Edit In with Conform\u2026"));
    EditConform->setObjectName(QStringLiteral("EditConform"));
    connect(EditConform, &QAction::triggered, this, [this] {
        // true marks this edit as contextual, the conform path, unlike a plain click in edit mode.
        editkey(true);
        showstate();
    });
    rowsmenu->addSeparator();
    // The same QAction objects appear in both the Edit menu and the context menu, so they share
    // shortcuts and handlers.
    for (QAction* a : {EditInsertBefore, EditInsertAfter, EditInsertAt, EditDuplicate, EditSplit,
                       EditMerge, EditMoveUp, EditMoveDown})
        rowsmenu->addAction(a);
    rowsmenu->addSeparator();
    for (QAction* a :
         {menus.EditCut, menus.EditCopy, menus.EditPaste, menus.EditClear, menus.EditSelectAll})
        rowsmenu->addAction(a);
}

void cuelistw::goto_Action() {
    if (doc.page != page_cuelist) return;
    const auto what =
        dlg_.asktext(tr("Go to").toStdString(), tr("Cue number or timecode:").toStdString());
    if (!what) return;
    // A non-empty result from gotocue is an error text, shown before the redraw.
    if (auto err = doc.gotocue(*what)) dlg_.message(*err);
    showstate();
    box1->setFocus();
}

// ---- The detail pane ------------------------------------------------------------------

void cuelistw::builddetail() {
    detail = new QGroupBox(tr("Cue"), page1);
    detail->setObjectName(QStringLiteral("detail"));
    auto* grid = new QGridLayout(detail);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    // Each field puts its label in col and its edit in col + 1, spanning span columns; the label
    // is the edit's buddy, so its & key focuses the edit. Any finished edit goes to detailedited.
    auto field = [&](const QString& caption, int row, int col, int span = 1) {
        auto* edit = new QLineEdit(detail);
        auto* label = new QLabel(caption, detail);
        label->setBuddy(edit);
        grid->addWidget(label, row, col);
        grid->addWidget(edit, row, col + 1, 1, span);
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { detailedited(edit); });
        return edit;
    };
    dnum = field(tr("N&o."), 0, 0);
    dchar = field(tr("C&haracter"), 0, 2);
    din = field(tr("I&n"), 0, 4);
    dout = field(tr("O&ut"), 0, 6);
    grid->addWidget(new QLabel(tr("Duration"), detail), 0, 8);
    dduration = new QLabel(detail);
    grid->addWidget(dduration, 0, 9);
    dline1 = field(tr("Line &1"), 1, 0, 9);
    dline2 = field(tr("Line &2"), 2, 0, 9);
    // The character takes the room the number and the times leave.
    const int tcwidth = din->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00:00")) + 16;
    for (QLineEdit* tc : {din, dout}) {
        tc->setMaxLength(11);
        tc->setFixedWidth(tcwidth);
        tc->setToolTip(tr("HH:MM:SS:FF at the list's frame rate"));
    }
    dnum->setMinimumWidth(tcwidth * 2 / 3);
    dnum->setMaximumWidth(tcwidth);
    // Column 3, the character edit, takes any spare width.
    grid->setColumnStretch(3, 1);
    // This rectangle is only a starting place; layoutrows rebases the pane above the frame's
    // bottom.
    anchor.place(detail, QRect(19, 480, 490, detail->sizeHint().height()),
                 aleft | aright | abottom);
}

void cuelistw::showdetail() {
    if (!detail || detail->isHidden()) return;
    // While this flag is set, detailedited ignores edit signals, so filling the fields writes
    // nothing back to the cue.
    showingdetail_ = true;
    const bool oncue = doc.qsel >= 0 && static_cast<size_t>(doc.qsel) < doc.qarray.size();
    // With no current cue, an empty cue is shown, so the fields clear and are disabled.
    const cuedata none{};
    const cuedata& q = oncue ? doc.qarray[static_cast<size_t>(doc.qsel)] : none;
    const std::pair<QLineEdit*, std::string_view> fields[] = {
        {dnum, q.qnum}, {dchar, q.qchar},   {din, q.qin},
        {dout, q.qout}, {dline1, q.qline1}, {dline2, q.qline2}};
    for (const auto& [edit, text] : fields) {
        // A field being typed in keeps what is typed.
        if (edit->hasFocus() && edit->isModified()) continue;
        const QString shown = showtext(std::string(text)).shown;
        if (edit->text() != shown) {
            edit->setText(shown);
            edit->setCursorPosition(0); // a long line shows from its start
        }
        // Clearing the modified flag means a later editingFinished without any typing writes
        // nothing.
        edit->setModified(false);
        edit->setEnabled(oncue);
    }
    dduration->setText(qs(durationtext(q, doc.mathstd)));
    showingdetail_ = false;
}

void cuelistw::detailedited(QLineEdit* edit) {
    // editingFinished also fires on losing focus without a change; the modified check drops those.
    if (showingdetail_ || !edit->isModified()) return;
    edit->setModified(false);
    if (doc.qsel < 0 || static_cast<size_t>(doc.qsel) >= doc.qarray.size()) return;
    const auto at = static_cast<size_t>(doc.qsel);
    if (edit == din || edit == dout) {
        // Times go through settime with their column. On an error, showdetail puts the cue's own
        // value back before the message.
        const std::optional<std::string> err =
            doc.settime(at, edit == din ? colin : colout, edit->text().toStdString());
        if (err) {
            showdetail();
            dlg_.message(*err);
        }
        showstate();
        return;
    }
    cuetext cuedata::*field = edit == dnum     ? &cuedata::qnum
                              : edit == dchar  ? &cuedata::qchar
                              : edit == dline1 ? &cuedata::qline1
                                               : &cuedata::qline2;
    // The characters not typed over come back exactly as the cue held them.
    const std::string given(doc.qarray[at].*field);
    // splicetext gets the stored text, its shown form and the edited text, which is how untouched
    // characters are kept exactly.
    doc.settext(at, field, splicetext(given, showtext(given), edit->text()));
    showstate();
}

// ---- Finding ----------------------------------------------------------------------------

void cuelistw::buildfindbar() {
    findbar = new QWidget(page1);
    findbar->setObjectName(QStringLiteral("findbar"));
    // Row 0 holds the find controls. Row 1 holds the replace row, spanning all seven columns; it
    // is shown only when replacing.
    auto* rows = new QGridLayout(findbar);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setVerticalSpacing(2);
    auto* findlabel = new QLabel(tr("F&ind"), findbar);
    findtext = new QLineEdit(findbar);
    findtext->setClearButtonEnabled(true);
    findlabel->setBuddy(findtext);
    findprev = new QPushButton(tr("&Previous"), findbar);
    findnextkey = new QPushButton(tr("&Next"), findbar);
    findcount = new QLabel(findbar);
    matchcase = new QCheckBox(tr("Match &case"), findbar);
    findclose = new QPushButton(tr("Clos&e"), findbar);
    rows->addWidget(findlabel, 0, 0);
    rows->addWidget(findtext, 0, 1);
    rows->addWidget(findprev, 0, 2);
    rows->addWidget(findnextkey, 0, 3);
    rows->addWidget(findcount, 0, 4);
    rows->addWidget(matchcase, 0, 5);
    rows->addWidget(findclose, 0, 6);

    replacerow = new QWidget(findbar);
    auto* replacing = new QHBoxLayout(replacerow);
    replacing->setContentsMargins(0, 0, 0, 0);
    auto* withlabel = new QLabel(tr("Replace &with"), replacerow);
    replacetext = new QLineEdit(replacerow);
    withlabel->setBuddy(replacetext);
    replaceone = new QPushButton(tr("&Replace"), replacerow);
    replaceallkey = new QPushButton(tr("Replace &All"), replacerow);
    replacing->addWidget(withlabel);
    replacing->addWidget(replacetext, 1);
    replacing->addWidget(replaceone);
    replacing->addWidget(replaceallkey);
    rows->addWidget(replacerow, 1, 0, 1, 7);
    rows->setColumnStretch(1, 1);

    // The count follows every change of the text or of the case option.
    connect(findtext, &QLineEdit::textChanged, this, [this] { showfindcount(); });
    connect(matchcase, &QCheckBox::toggled, this, [this] { showfindcount(); });
    connect(findtext, &QLineEdit::returnPressed, this, [this] { findstep(false); });
    connect(findnextkey, &QPushButton::clicked, this, [this] { findstep(false); });
    connect(findprev, &QPushButton::clicked, this, [this] { findstep(true); });
    connect(findclose, &QPushButton::clicked, this, [this] {
        findbar->hide();
        layoutrows();
        loadlist();
        box1->setFocus();
    });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), findbar);
    // Escape closes the bar while the focus is anywhere inside it, not only in the text field.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, findclose, &QPushButton::click);
    connect(replaceone, &QPushButton::clicked, this, [this] {
        const document::findquery query{findtext->text().toStdString(), matchcase->isChecked()};
        const std::string with = replacetext->text().toStdString();
        guarded("replace the text", [&] { doc.replacefound(query, with); });
        showstate();
        showfindcount();
    });
    connect(replaceallkey, &QPushButton::clicked, this, [this] {
        const document::findquery query{findtext->text().toStdString(), matchcase->isChecked()};
        const std::string with = replacetext->text().toStdString();
        // replaceall returns the number of replacements and the number of cues they touched, both
        // shown in the status bar.
        std::pair<size_t, size_t> done{0, 0};
        guarded("replace the text", [&] { done = doc.replaceall(query, with); });
        showstate();
        showfindcount();
        statusBar()->showMessage(
            tr("Replaced %1 times in %2 cues.").arg(count(done.first), count(done.second)));
    });
    findbar->hide();
    anchor.place(findbar, QRect(19, 450, 490, findbar->sizeHint().height()),
                 aleft | aright | abottom);
}

void cuelistw::showfind(bool replacing) {
    if (doc.page != page_cuelist) return;
    replacerow->setVisible(replacing);
    // The bar is shown before layoutrows, so the rows frame shrinks to make room for it.
    findbar->show();
    layoutrows();
    loadlist();
    findtext->setFocus();
    findtext->selectAll();
    showfindcount();
}

void cuelistw::showfindcount() {
    if (findbar->isHidden()) return;
    const document::findquery query{findtext->text().toStdString(), matchcase->isChecked()};
    // An empty search clears the count. A total of 0 says "Not found". An at of 0 means the
    // current cue is not a match, so only the total is shown; otherwise, for example, at 2 and
    // total 7 shows "2 of 7".
    if (query.text.empty()) {
        findcount->clear();
        return;
    }
    const document::findcount c = doc.countfound(query);
    if (c.total == 0)
        findcount->setText(tr("Not found"));
    else if (c.at == 0)
        findcount->setText(counted(c.total, tr("%1 cue"), tr("%1 cues")));
    else
        findcount->setText(tr("%1 of %2").arg(count(c.at), count(c.total)));
}

void cuelistw::findstep(bool backwards) {
    if (doc.page != page_cuelist) return;
    // With no bar or an empty search, Next or Previous opens the bar instead of searching.
    if (findbar->isHidden() || findtext->text().isEmpty()) {
        showfind(false);
        return;
    }
    doc.findnext({findtext->text().toStdString(), matchcase->isChecked()}, backwards);
    showstate();
    showfindcount();
}

// ---- The status bar ---------------------------------------------------------------------

void cuelistw::buildstatusbar() {
    QStatusBar* bar = statusBar();
    // The left-out button sits on the left with stretch 1 and starts hidden. The permanent labels
    // follow on the right in the order listed.
    sleftout = new QPushButton(bar);
    sleftout->setFlat(true);
    sleftout->setObjectName(QStringLiteral("leftout"));
    sleftout->hide();
    bar->addWidget(sleftout, 1);
    connect(sleftout, &QPushButton::clicked, this, [this] {
        // The raw list is reloaded only when buildall reports a change.
        if (doc.buildall()) rawmodel->reload();
        showstate();
    });
    for (QLabel** l : {&scount, &sselection, &srate, &sstart, &sencoding}) {
        *l = new QLabel(bar);
        bar->addPermanentWidget(*l);
    }
}

void cuelistw::showstatus() {
    // Before buildstatusbar has run, there are no labels to fill.
    if (!scount) return;
    const auto total = static_cast<size_t>(doc.qarray.size());
    const auto shown = static_cast<size_t>(doc.viewcount());
    scount->setText(doc.charfilter ? tr("%1 of %2 cues").arg(count(shown), count(total))
                                   : counted(total, tr("%1 cue"), tr("%1 cues")));
    const size_t selected = doc.selection().count();
    // More than one selected cue shows the count. Otherwise the current cue's 1-based place among
    // the cues shown is given, or "New row" when qsel is past the last cue.
    if (selected > 1)
        sselection->setText(tr("%1 selected").arg(count(selected)));
    else if (doc.qsel >= 0 && static_cast<size_t>(doc.qsel) < total)
        sselection->setText(
            tr("Cue %1 of %2")
                .arg(count(static_cast<size_t>(doc.viewpos(doc.qsel)) + 1), count(shown)));
    else
        sselection->setText(tr("New row"));
    // The frame rate is clamped to 0 through 7 before indexing the names.
    srate->setText(qs(frmratenames[static_cast<size_t>(std::clamp(doc.frmrate, 0, 7))]));
    sstart->setText(tr("Start %1").arg(qs(doc.tcstart)));
    // What the Build left out, until the list changes; a click builds every row.
    if (doc.leftoutshown()) {
        // With 3 cues left out in 12 rows, the text reads "left out 3 cues in the 12 rows above
        // row 13".
        sleftout->setText(
            tr("The Build left out %1 in the %2 above row %3, where it started. Click to build "
               "every row.")
                .arg(counted(doc.leftout.cues, tr("%1 cue"), tr("%1 cues")),
                     counted(doc.leftout.rows, tr("%1 row"), tr("%1 rows")),
                     count(doc.leftout.rows + 1)));
        sleftout->show();
    } else {
        sleftout->hide();
    }
    // With no import encoding, the label is cleared.
    sencoding->setText(doc.lastimport.encoding.empty()
                           ? QString()
                           : tr("Encoding: %1").arg(qs(doc.lastimport.encoding)));
}

} // namespace tarvok
