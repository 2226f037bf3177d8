// The cue-list window's handlers: each calls the document and redraws.
#include "ui/cuelistw.hpp"

#include "cuelist/cueedit.hpp"
#include "output/filetypes.hpp"
#include "ui/dialogs.hpp"
#include "ui/keycodes.hpp"
#include "ui/rawlistmodel.hpp"
#include "ui/vxkey.hpp"
#include "ui/workprogress.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <utility>

namespace tarvok {

namespace {

// An empty path counts as absent, so a cancelled open dialog ends here. The error_code overload
// turns a filesystem failure into false instead of throwing.
bool fileexists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

} // namespace

// Keys that change what the page shows redraw through showstate after calling the document. The
// option check boxes and the timecode format only set document fields, with no redraw.
void cuelistw::connectimportpage() {
    connect(ktext1, &QPushButton::clicked, this, [this] { ktext1_Action(); });
    connect(kpdf, &QPushButton::clicked, this, [this] { kpdf_Action(); });
    connect(kvxl, &QPushButton::clicked, this, [this] { loadtabfile(); });
    connect(knew1, &QPushButton::clicked, this, [this] {
        doc.knew1_Action();
        showstate();
    });
    connect(ksrt, &QPushButton::clicked, this, [this] { ksrt_Action(); });
    // Each of the three cue-length buttons captures its own index, 0 to 2, by value and passes it
    // to the document.
    for (int i = 0; i < 3; ++i)
        connect(cuelen[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] {
            doc.cuelen_Action(i);
            showstate();
        });
    connect(fdate, &QCheckBox::clicked, this, [this](bool on) { doc.buildopts.fdate = on; });
    connect(fyear, &QCheckBox::clicked, this, [this](bool on) { doc.buildopts.fyear = on; });
    connect(fpage, &QCheckBox::clicked, this, [this](bool on) { doc.buildopts.fpage = on; });
    connect(out2, &QCheckBox::clicked, this, [this](bool on) { doc.parse.out2 = on; });
    connect(tcformat, &QComboBox::activated, this,
            [this](int index) { doc.parse.tcformat = index; });
    // The encoding chosen is the file's: the file shown is read again in it.
    connect(encoding, &QComboBox::activated, this, [this](int index) {
        // An index outside the encodings the combo box was filled from is ignored, and nothing is
        // read.
        if (index < 0 || static_cast<size_t>(index) >= encodinglist.size()) return;
        std::optional<fileerror> err;
        // If guarded catches a memory failure, err stays empty and guarded has already shown its
        // own message. The raw list is reloaded either way, so it shows whatever the document now
        // holds.
        guarded("read the file again",
                [&] { err = doc.reread(encodinglist[static_cast<size_t>(index)].setting); });
        report(err);
        rawmodel->reload();
        showstate();
    });
    connect(kok, &QPushButton::clicked, this, [this] { kok_Action(); });
}

// Wires the cue list page. Most handlers call the document and then redraw with showstate or
// loadlist. The parse grid writes straight into the document's ticks.
void cuelistw::connectcuelistpage() {
    connect(KNew, &QPushButton::clicked, this, [this] { KNew_Action(); });
    connect(kparse, &vxkey::action, this, [this] { kparse_action(); });
    connect(kproposalapply, &QPushButton::clicked, this, [this] { proposal_Action(true); });
    connect(kproposalchange, &QPushButton::clicked, this, [this] { proposal_Action(false); });
    connect(frmrate, &QComboBox::activated, this, [this](int index) {
        doc.frmrate_Change(index);
        showstate();
    });
    connect(ktcstart, &vxkey::action, this, [this] { ktcstart_action(); });
    connect(kmidifile, &QPushButton::clicked, this, [this] { kmidifile_Action(); });
    connect(Kedit, &vxkey::action, this, [this] {
        doc.Kedit_action();
        showstate();
    });
    connect(krenumber, &QPushButton::clicked, this, [this] {
        doc.krenumber_Action();
        loadlist();
        showtitle();
    });
    connect(kgpo, &vxkey::action, this, [this] { gpo(); });
    connect(koptions, &vxkey::action, this, [this] { Display(); });
    connect(ScrollBar1, &QScrollBar::valueChanged, this,
            [this](int value) { ScrollBar1_ValueChanged(value); });
    // The heading's contextual flag is dropped; a heading click only picks the column.
    connect(headings, &vxcue::mdown, this, [this](int col, bool) { headings_mdown(col); });
    // A heading edge dragged: the rows follow at once; the width is stored when let go.
    connect(headings, &vxcue::widthdragged, this, [this](int field, int width, bool done) {
        // A field index with no stored width is ignored. While dragging, only the live width
        // changes, so loadlist can redraw the rows at each step.
        if (field < 0 || static_cast<size_t>(field) >= doc.colwidths.size()) return;
        doc.colwidths[static_cast<size_t>(field)] = width;
        if (done) doc.setcolwidth(static_cast<size_t>(field), width);
        loadlist();
    });
    connect(charpop, &QComboBox::activated, this, [this](int index) { charpop_Change(index); });
    // One box per display field from disp_recout through disp_char, inclusive. Each lambda
    // captures its own n.
    for (int n = disp_recout; n <= disp_char; ++n)
        connect(dispsel[static_cast<size_t>(n)], &QCheckBox::clicked, this, [this, n](bool on) {
            doc.dispsel_Action(n, on);
            loadlist();
        });
    connect(fzero, &QCheckBox::clicked, this, [this](bool on) {
        doc.fzero_Action(on);
        showstate();
    });
    connect(Fmidinote, &QCheckBox::clicked, this, [this](bool on) { doc.Fmidinote_Action(on); });
    connect(parselist1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Only cells inside the tick columns and grid rows reach ticks[row][col], where a checked
        // box is stored as true. Edits elsewhere in the table are ignored.
        if (item->column() < parsegrid::tickcolumns && item->row() < parsegrid::rows)
            doc.grid.ticks[static_cast<size_t>(item->row())][static_cast<size_t>(item->column())] =
                item->checkState() == Qt::Checked;
    });
}

// Nothing is shown when there is no error.
void cuelistw::report(const std::optional<fileerror>& err) {
    if (err) dlg_.message(err->message());
}

// The first write always keeps a write-protected file. Only a writeprotected error leads to the
// Replace question; any other result is returned as it is. If the user declines, the result is
// nullopt with *kept set to true, so callers that need to tell "kept" from "written" pass kept or
// track success themselves. If the user agrees, the second write's result is returned. kept may be
// null.
std::optional<fileerror>
cuelistw::writeasking(const std::function<std::optional<fileerror>(protectedfile)>& write,
                      bool* kept) {
    if (kept) *kept = false;
    std::optional<fileerror> err = write(protectedfile::keep);
    if (!err || err->kind != errorkind::writeprotected) return err;
    question q;
    q.icon = dialogicon::caution;
    q.message = err->path + " is write-protected. Replace it?";
    q.action = "&Replace";
    q.cancel = true;
    if (dlg_.ask(q) != answer::action) {
        if (kept) *kept = true;
        return std::nullopt;
    }
    return write(protectedfile::replace);
}

// Only bad_alloc and length_error are caught; any other exception passes on to the caller. The
// result is false only after the memory message has been shown.
bool cuelistw::guarded(std::string_view what, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    dlg_.message("Not enough memory to " + std::string(what) + ". Nothing was changed.");
    return false;
}

// While the work runs, working_ is true, and holdback stores calls in waiting_ instead of running
// them. The result is whatever work returns.
bool cuelistw::withprogress(const QString& label,
                            const std::function<bool(const progress&)>& work) {
    workprogress shown(this, label, workstep);
    // Whatever waited runs once the work has ended, however it ends.
    struct holding {
        cuelistw& w;
        explicit holding(cuelistw& window) : w(window) { w.working_ = true; }
        ~holding() {
            w.working_ = false;
            // std::exchange empties waiting_ before anything is posted. A posted call that holds
            // itself back again therefore lands in a fresh list, not the one being walked. Each
            // call is queued, so it runs from the event loop after withprogress has returned.
            for (auto& then : std::exchange(w.waiting_, {}))
                QMetaObject::invokeMethod(&w, std::move(then), Qt::QueuedConnection);
        }
        holding(const holding&) = delete;
        holding& operator=(const holding&) = delete;
    } hold(*this);
    return work(shown.report());
}

// A false result means no work is running and the caller should go ahead now. A true result means
// the call was stored and will run once the work ends.
bool cuelistw::holdback(std::function<void()> then) {
    if (!working_) return false;
    waiting_.push_back(std::move(then));
    return true;
}

// ---- Import page ---------------------------------------------------------------

namespace {
/// Cues left out of a MIDI file that its message names; the rest are counted.
constexpr size_t shownleftout = 5;
} // namespace

// The result is dropped, and this path adds nothing to the recent files.
void cuelistw::VXimport(const std::string& path) {
    takein(path, doctype::text);
}

// importerof may replace the asked-for kind with what the file turns out to be. Sessions, CSV/TSV,
// markers, DETX and PDF each take their own path; any other kind goes through importfile. The
// result is true when the file was taken in.
bool cuelistw::takein(const std::string& path, doctype kind) {
    kind = doc.importerof(path, kind);
    if (kind == doctype::session) return takesession(path);
    if (kind == doctype::csv || kind == doctype::tsv) return takecsv(path, kind);
    if (kind == doctype::markers) return tookspotting(doc.importmarkers(path), kind);
    if (kind == doctype::detx) return tookspotting(doc.importdetx(path), kind);
    if (kind == doctype::pdf) return takepdf(path);
    return tookin(doc.importfile(path, kind), kind);
}

bool cuelistw::tookin(const std::optional<fileerror>& err, doctype kind) {
    report(err);
    rawmodel->reload();
    // A negative first() means nothing in the raw list is selected, so there is nothing to scroll
    // to.
    const int64_t first = doc.rawsel.first();
    if (first >= 0) rawlb->scrollTo(rawmodel->index(static_cast<int>(first)));
    showstate();
    // A text list's cues come with the Build, which says when it finds none;
    // subtitles taken in as a text list are said at once.
    if (!err && kind != doctype::text && kind != doctype::pdf) importwarnings(kind);
    if (auto hint = doc.subtitlehint(); !err && hint) dlg_.message(*hint);
    return !err;
}

// All warning lines are joined into one message, one line each. With no lines, no dialog appears.
void cuelistw::importwarnings(doctype kind) {
    std::string text;
    for (const std::string& line : doc.importwarnings(kind))
        text += (text.empty() ? "" : "\n") + line;
    if (!text.empty()) dlg_.message(text);
}

// Sessions: when the chooser is cancelled, the result is false and no import is made.
bool cuelistw::takesession(const std::string& path) {
    std::vector<trackoffer> offer;
    if (auto err = doc.sessionoffer(path, offer)) {
        report(err);
        return false;
    }
    // A marker list has no tracks to choose from.
    sessionoptions opt;
    // With no tracks offered, default-constructed sessionoptions are used.
    if (!offer.empty()) {
        auto chosen = dlg_.choosetracks(std::filesystem::path(path).filename().string(), offer);
        if (!chosen) return false;
        opt = *chosen;
    }
    return tookspotting(doc.importsession(path, opt), doctype::session);
}

// csvoffer fills text and start for the column chooser. A cancelled chooser returns false before
// any import.
bool cuelistw::takecsv(const std::string& path, doctype kind) {
    std::string text;
    csvoptions start;
    if (auto err = doc.csvoffer(path, kind, text, start)) {
        report(err);
        return false;
    }
    auto chosen = dlg_.choosecolumns(std::filesystem::path(path).filename().string(), text, start);
    if (!chosen) return false;
    return tookspotting(doc.importcsv(path, kind, *chosen), kind);
}

// The page is set to the cue list before showstate, so the redraw shows the imported cues.
// Warnings follow only on success.
bool cuelistw::tookspotting(const std::optional<fileerror>& err, doctype kind) {
    if (err) {
        report(err);
        return false;
    }
    rawmodel->reload();
    doc.page = page_cuelist;
    showstate();
    importwarnings(kind);
    return true;
}

void cuelistw::ktext1_Action() {
    const std::string path = dlg_.openfile(FileTypes1.text);
    // The && order matters: a missing file is dropped before newfile asks about unsaved changes. A
    // refused newfile (Cancel) stops everything, and the path joins the recent files only after a
    // successful import.
    if (fileexists(path) && newfile() && takein(path, doctype::text)) addrecent(path);
}

void cuelistw::kpdf_Action() {
    const std::string path = dlg_.openfile(FileTypes1.pdf);
    // importpdf adds the path to the recent files itself when the import succeeds.
    if (fileexists(path) && newfile()) importpdf(path);
}

void cuelistw::loadtabfile() {
    const std::string path = dlg_.openfile(FileTypes1.VXL);
    if (path.empty()) return;
    // A non-empty path that no longer exists is reported here, where the text and PDF keys stay
    // silent.
    if (!fileexists(path)) {
        dlg_.message(path + " Not Found");
        return;
    }
    if (!newfile()) return;
    const std::optional<fileerror> err = doc.loadtabfile(path);
    report(err);
    if (!err) addrecent(path);
    showstate();
    if (!err) importwarnings(doctype::vxl);
}

void cuelistw::ksrt_Action() {
    const std::string path = dlg_.openfile(FileTypes1.subtitles);
    std::optional<fileerror> err;
    const bool take = fileexists(path) && newfile();
    if (take) {
        err = doc.SRTimport(path);
        report(err);
        if (!err) addrecent(path);
        rawmodel->reload();
    }
    // The cue list page is shown even when the dialog was cancelled.
    doc.page = page_cuelist;
    showstate();
    if (take && !err) importwarnings(doctype::srt);
}

// Build: withprogress returns the work's own result, and false is taken as cancelled, so nothing
// is redrawn. If guarded catches a memory failure, stopped stays false and built is false: the
// window redraws but shows no warnings.
void cuelistw::kok_Action() {
    // A long Build shows its progress and may be cancelled, which changes nothing.
    bool stopped = false;
    const bool built = guarded("build the cue list", [this, &stopped] {
        stopped = !withprogress(QStringLiteral("Building the cue list…"),
                                [this](const progress& report) { return doc.kok_Action(report); });
    });
    if (stopped) return;
    rawmodel->reload();
    showstate();
    if (built) importwarnings(doctype::text);
}

// With no character filter, the whole list is used without asking. An empty filter means the cues
// that have no character. Cancel gives nullopt, which callers treat as "stop".
std::optional<document::outputscope> cuelistw::askscope(const std::string& what) {
    if (!doc.charfilter) return document::outputscope::wholelist;
    const std::string who = doc.charfilter->empty() ? "without a character" : *doc.charfilter;
    question q;
    q.icon = dialogicon::question;
    q.message = "Write the " + what + " of the whole list, or of the " +
                std::to_string(doc.viewcount()) + " cues shown (" + who + ") only?";
    q.action = "&Whole List";
    q.alternative = "Cues &Shown Only";
    q.cancel = true;
    switch (dlg_.ask(q)) {
    case answer::action:
        return document::outputscope::wholelist;
    case answer::alternative:
        return document::outputscope::shown;
    default:
        return std::nullopt;
    }
}

void cuelistw::exportcsv_Action() {
    const auto scope = askscope("CSV file");
    if (!scope) return;
    // The scope is asked before the file name, so cancelling either dialog writes nothing. A kept
    // write-protected file also returns no error and shows no message.
    const std::string path = dlg_.savefile(doc.exportname("csv"), "csv");
    if (path.empty()) return;
    if (auto err =
            writeasking([&](protectedfile mode) { return doc.exportcsv(path, mode, *scope); }))
        dlg_.message("The CSV file could not be written to " + err->path + ": " + err->reason);
}

void cuelistw::exportsheets_Action() {
    // The default paper comes from LC_ALL, LC_PAPER and LANG, each possibly null, read through
    // paperlocale.
    const papersize localpaper = paperoflocale(
        paperlocale(std::getenv("LC_ALL"), std::getenv("LC_PAPER"), std::getenv("LANG")));
    const std::optional<sheetchoice> choice = dlg_.choosesheets(doc.storedsheets(localpaper));
    if (!choice) return;
    const auto scope = askscope("cue sheets");
    if (!scope) return;
    // The choice is stored before the save dialog, so it is kept even if no file is written.
    doc.storesheets(*choice);
    const std::string path = dlg_.savefile(doc.exportname("pdf"), "pdf");
    if (path.empty()) return;
    // SOURCE_DATE_EPOCH, when it holds a time, dates the sheets as the converter does.
    std::string ignored;
    const std::optional<sourcedate> fixed = sourcedateof(std::getenv("SOURCE_DATE_EPOCH"), ignored);
    const std::string date =
        fixed ? fixed->day : QDate::currentDate().toString(Qt::ISODate).toStdString();
    sheetjob job = doc.sheetsettings(choice->paper, choice->layout, date);
    if (fixed) job.created = fixed->created;
    sheetwarnings warnings;
    if (auto err = writeasking([&](protectedfile mode) {
            // The warnings are cleared on each call, so a Replace retry reports only the second
            // attempt's warnings.
            warnings.clear();
            return doc.exportsheets(path, job, mode, &warnings, *scope);
        })) {
        dlg_.message("The cue sheets could not be written to " + err->path + ": " + err->reason);
        return;
    }
    // Each sheet warning gets its own message box.
    for (const std::string& w : warnings) dlg_.message(w);
}

// ---- Cue list page ---------------------------------------------------------------

void cuelistw::KNew_Action() {
    doc.KNew_Action();
    showstate();
}

void cuelistw::kparse_action() {
    // A memory failure is ignored here apart from guarded's message; the page is redrawn either
    // way.
    guarded("split the cues by the template", [this] { doc.kparse_action(); });
    showstate();
}

void cuelistw::proposal_Action(bool apply) {
    guarded("split the cues by the template", [this, apply] { doc.proposal_Action(apply); });
    showstate();
}

void cuelistw::kmidifile_Action() {
    const auto scope = askscope("MIDI file");
    if (!scope) return;
    // The selected/start question is asked only when a cue after the first is selected. "From
    // Start" resets first to 0; any other answer keeps the selection.
    int32_t first = doc.qsel;
    if (first > 0) {
        question q;
        q.icon = dialogicon::question;
        q.message = "Generate Midi file from Selected Cue or from Start?";
        q.explanation = std::string(1, ' '); // one blank
        q.action = "From &selected";
        q.alternative = "From S&tart";
        q.cancel = false;
        if (dlg_.ask(q) == answer::alternative) first = 0;
    }
    const std::string path = dlg_.savefile(doc.midifilename(), "mid");
    if (path.empty()) return;
    midireport written;
    // writeasking returns nullopt both on success and when the user keeps a protected file. wrote
    // records whether the last write actually succeeded.
    bool wrote = false;
    if (auto err = writeasking([&](protectedfile mode) {
            auto failed = doc.Writemfile(path, first, mode, written, *scope);
            wrote = !failed;
            return failed;
        })) {
        dlg_.message("The MIDI file could not be written to " + err->path + ": " + err->reason);
        return;
    }
    if (!wrote) return; // a write-protected file the user kept
    std::string said;
    // At most shownleftout (5) left-out cues are named, the rest counted, all joined into one
    // message.
    for (const std::string& line : leftoutlines(written, doc.qarray, shownleftout))
        said += (said.empty() ? "" : "\n") + line;
    if (!said.empty()) dlg_.message(said);
}

void cuelistw::charpop_Change(int index) {
    // Item 0 and any index past popnames_ clear the filter. Index i selects popnames_[i - 1], so
    // index 1 picks the first name.
    if (index <= 0 || static_cast<size_t>(index) > popnames_.size())
        doc.setcharfilter(std::nullopt);
    else
        doc.setcharfilter(popnames_[static_cast<size_t>(index) - 1]);
    showstate();
}

void cuelistw::headings_mdown(int col) {
    box1->setFocus(Qt::MouseFocusReason);
    // An empty message means the click needs no question. Otherwise the cues are sorted by col
    // only when the user answers Sort.
    const std::string message(doc.headingclick(col));
    lcol->setText(QString::number(col));
    if (!message.empty()) {
        question q;
        q.icon = dialogicon::caution;
        q.message = message;
        q.explanation = "Edit > Undo Sort puts the cues back in their order.";
        q.action = "&Sort";
        q.cancel = true;
        if (dlg_.ask(q) == answer::action) doc.sortlist(col);
    }
    showstate();
}

void cuelistw::ScrollBar1_ValueChanged(int value) {
    // syncing_ stops the handler from reacting to values set while the window itself updates the
    // bar.
    if (syncing_) return;
    const int32_t clamped = doc.scrollto(value, ScrollBar1->isEnabled());
    // Setting the clamped value fires this handler again. That second call finds clamped equal to
    // value, so the recursion ends after one step.
    if (clamped != value) ScrollBar1->setValue(clamped);
    // The rows are redrawn only while the bar is enabled; rowskey disables it while it moves the
    // bar itself.
    if (ScrollBar1->isEnabled()) loadlist();
}

void cuelistw::editkey(bool contextual) {
    // Editing does nothing until editors_ exists.
    if (!editors_) return;
    doc.editkey(contextual, *editors_);
}

void cuelistw::ktcstart_action() {
    if (!editors_) return;
    doc.ktcstart_action(*editors_);
    showstate();
}

// ---- Window events -----------------------------------------------------------------

void cuelistw::closeEvent(QCloseEvent* event) {
    // Changes are offered for saving first; Cancel keeps the window open.
    if (!Chk4save()) {
        // Ignoring the event keeps the window open when the save question is cancelled or the save
        // fails. closed is emitted only after the close goes ahead.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    emit closed();
}

void cuelistw::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags carrying URLs are accepted. Which of them are opened is decided in DropObject,
    // which keeps local files only.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void cuelistw::dropEvent(QDropEvent* event) {
    const auto urls = event->mimeData()->urls();
    event->acceptProposedAction();
    DropObject(urls);
}

} // namespace tarvok
