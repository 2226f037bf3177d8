// The cue-list window: the import page (sources into the raw line list, the
// parse options, "Build") and the cue list page (the cue rows, the keys, the
// options panel, "Midifile"). The window holds widgets only: every handler
// calls the document and then redraws from the document's state.
#pragma once

#include "document/document.hpp"
#include "ui/anchors.hpp"
#include "ui/gpodeflist.hpp"
#include "ui/menubar.hpp"
#include "ui/vxcue.hpp"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QStackedWidget;
class QTableWidget;
class QUrl;

namespace tarvok {

class cueeditors;
class dialogs;
class rawlistmodel;
class vxkey;
class windoweditors;

/// The frame of the cue rows: a white rounded rectangle with a black border.
/// It takes the keyboard focus for the rows (shown by a border in the
/// highlight colour), and the keys typed there move the selection.
class roundrect : public QWidget {
public:
    explicit roundrect(QWidget* parent = nullptr);

    /// Called with every key typed while the rows have the focus.
    std::function<void(QKeyEvent*)> keys;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    /// Tab moves the column in the rows, never the focus.
    bool focusNextPrevChild(bool next) override;
};

class cuelistw : public QMainWindow {
    Q_OBJECT

public:
    /// Builds the window and runs its opening steps, which read `cfg`.
    cuelistw(config& cfg, dialogs& dlg, QWidget* parent = nullptr);
    ~cuelistw() override;

    document doc;

    /// The field editors of edit mode (keypad, text edit window, conform
    /// question). The window starts with its own (`windoweditors`); others
    /// given here replace them, and none makes edits do nothing.
    void seteditors(cueeditors* editors) { editors_ = editors; }

    // ---- Operations the application and the menus reach ------------------------
    /// A document opened with File > Open, Open Recent, by the system or
    /// dropped: the importer is chosen by the content (then the name), and
    /// the import ends as its button does. A file that cannot be read is
    /// reported; a list with changes is offered for saving first.
    void opendocument(const std::string& path);
    /// The same with the importer already chosen.
    void opendocument(const std::string& path, doctype kind);
    /// Files dropped on the window: each goes to `opendocument`.
    void DropObject(const QList<QUrl>& urls);
    /// File > Open...: any file the program reads.
    void FileOpen_Action();
    /// Takes a text file in (reports a file that cannot be read).
    void VXimport(const std::string& path);
    /// Converts a PDF, showing "Converting PDF…" with a Cancel button, and
    /// takes its text in.
    void importpdf(const std::string& pdfpath);
    /// Options ▸ "PDF Time Limit…": how long a conversion may take, stored.
    void pdftime_Action();
    /// "Save As": writes the cue-list file to a file the user picks.
    bool _FileSaveAs_Action();
    /// File ▸ Export ▸ "CSV…": the whole list as a CSV file the user names.
    void exportcsv_Action();
    /// File ▸ Export ▸ "Cue sheets (PDF)…": the choices, stored for next
    /// time, then the file the user names.
    void exportsheets_Action();
    /// "Save": writes the cue-list file the list was read from or last saved
    /// to, or acts as "Save As" when there is none. True when it was written.
    bool FileSave_Action();
    /// Before the list is replaced or the window closes: when the list has
    /// changes, "Save changes?" (Save, Discard, Cancel). True when the caller
    /// may go on: nothing to save, saved, or discarded.
    bool Chk4save();
    /// Before another file is read: `Chk4save`, then the encoding found for
    /// each file again (Automatic), when the choice was made for a file shown.
    bool newfile();
    /// Edit > Undo and Redo: the focused text field's, else the document's.
    void EditUndo_Action();
    void EditRedo_Action();

    // ---- Cue rows view ------------------------------------------------------------
    void Vxcue_init();
    /// Reloads the display flags and redraws every row and the heading.
    void loadlist();
    /// Which rows fit the frame; the scroll bar's page step follows.
    void Newheight();
    /// The options panel ("Options" key).
    void Display();
    /// The GPO definition list ("GPO" key): shown and loaded, or hidden and stored.
    void gpo();
    /// The GPO definitions of the selected frame-rate entry into the list.
    void getgpodef();
    /// The list's GPO definitions stored for the selected frame-rate entry.
    void putgpodef();
    /// The field editor of the selected field in edit mode.
    void editkey(bool contextual);
    /// Places the rows frame, the scroll bar, the heading, the rows and the
    /// panels below them in the page as it is, and makes the rows that fit.
    void layoutrows();
    /// An Edit command: on the focused text field, else on the cue rows.
    void editcommand(editcmd cmd);
    /// Shows the find bar (with the replacing row for Replace) and its field focused.
    void showfind(bool replacing);
    /// "Find Next" or "Find Previous" with the find bar's text.
    void findstep(bool backwards);
    /// "Go to": a cue number or a timecode asked for.
    void goto_Action();

    // ---- Controls, by page -----------------------------------------------------------
    QWidget* content = nullptr; ///< the content area; coordinates are relative to it
    QStackedWidget* ppan1 = nullptr;
    QWidget* page0 = nullptr;
    QWidget* page1 = nullptr;

    QGroupBox* GroupBox5 = nullptr;
    QPushButton* ktext1 = nullptr;
    QPushButton* kpdf = nullptr;
    QPushButton* kvxl = nullptr;
    QPushButton* knew1 = nullptr;
    QPushButton* ksrt = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    std::array<QRadioButton*, 3> cuelen{};
    QGroupBox* GroupBox7 = nullptr;
    QCheckBox* fdate = nullptr;
    QCheckBox* fyear = nullptr;
    QCheckBox* fpage = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QComboBox* tcformat = nullptr;
    QCheckBox* out2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* lprefix = nullptr;
    QGroupBox* GroupBox8 = nullptr;
    QComboBox* encoding = nullptr; ///< "Encoding": Automatic, then the encodings by name
    QPushButton* kok = nullptr;
    QListView* rawlb = nullptr;
    rawlistmodel* rawmodel = nullptr;

    QPushButton* KNew = nullptr;
    vxkey* kparse = nullptr;
    QLabel* lcol = nullptr;
    QLabel* lkey = nullptr;
    QLabel* lrow = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QComboBox* frmrate = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    vxkey* ktcstart = nullptr;
    QPushButton* kmidifile = nullptr;
    vxkey* Kedit = nullptr;
    QPushButton* krenumber = nullptr;
    vxkey* kgpo = nullptr;
    vxkey* koptions = nullptr;
    /// Above the rows: "All characters" and each character with its cue count;
    /// a character limits the rows to its cues.
    QComboBox* charpop = nullptr;
    /// In its place while a built list's text is still in one piece: the
    /// template its first cues suggest, "Apply" and "Change...".
    QWidget* proposalbar = nullptr;
    QLabel* proposaltext = nullptr;
    QPushButton* kproposalapply = nullptr;
    QPushButton* kproposalchange = nullptr;
    roundrect* box1 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    vxcue* headings = nullptr;
    /// The row controls: as many as fill the frame, made as the window grows.
    std::vector<vxcue*> vxcue1;
    QTableWidget* parselist1 = nullptr;
    gpodeflist* gpodef = nullptr;
    QGroupBox* dispBox = nullptr;
    std::array<QCheckBox*, disp_char + 1> dispsel{}; ///< by `dispoption`; 0 is not used
    QGroupBox* tcbox = nullptr;
    QCheckBox* fzero = nullptr;
    QGroupBox* midibox = nullptr;
    QCheckBox* Fmidinote = nullptr;

    /// Below the rows: the current cue whole, every field typed in place.
    QWidget* detail = nullptr;
    QLineEdit* dnum = nullptr;
    QLineEdit* dchar = nullptr;
    QLineEdit* din = nullptr;
    QLineEdit* dout = nullptr;
    QLabel* dduration = nullptr;
    QLineEdit* dline1 = nullptr;
    QLineEdit* dline2 = nullptr;

    /// Below the rows while finding: the text, the steps, the count, and
    /// the replacing row under it.
    QWidget* findbar = nullptr;
    QLineEdit* findtext = nullptr;
    QPushButton* findprev = nullptr;
    QPushButton* findnextkey = nullptr;
    QLabel* findcount = nullptr;
    QCheckBox* matchcase = nullptr;
    QPushButton* findclose = nullptr;
    QWidget* replacerow = nullptr;
    QLineEdit* replacetext = nullptr;
    QPushButton* replaceone = nullptr;
    QPushButton* replaceallkey = nullptr;

    /// The status bar: the cue count, the selection, the frame rate, the
    /// start timecode, the encoding of the last import, and what the last
    /// Build left out (a click builds it too).
    QLabel* scount = nullptr;
    QLabel* sselection = nullptr;
    QLabel* srate = nullptr;
    QLabel* sstart = nullptr;
    QLabel* sencoding = nullptr;
    QPushButton* sleftout = nullptr;

    /// The operations on the rows, in the Edit menu and the rows' context menu.
    QAction* EditInsertBefore = nullptr;
    QAction* EditInsertAfter = nullptr;
    QAction* EditInsertAt = nullptr;
    QAction* EditDuplicate = nullptr;
    QAction* EditSplit = nullptr;
    QAction* EditMerge = nullptr;
    QAction* EditMoveUp = nullptr;
    QAction* EditMoveDown = nullptr;
    QAction* EditFind = nullptr;
    QAction* EditFindNext = nullptr;
    QAction* EditFindPrevious = nullptr;
    QAction* EditReplace = nullptr;
    QAction* EditGoto = nullptr;
    QAction* ViewDetails = nullptr;
    /// The context menu of the rows, and its entry for editing with the
    /// conform question (in edit mode).
    QMenu* rowsmenu = nullptr;
    QAction* EditConform = nullptr;

    menuitems menus;
    anchors anchor;

    /// Runs after each report of long work whose progress the window shows
    /// (the Build); tests make the work slow with it.
    std::function<void()> workstep;

    /// The narrowest content that keeps every key of both pages inside the
    /// window ("Small" makes the window no narrower).
    static constexpr int keyswidth = 677;

signals:
    /// The window was closed.
    void closed();
    /// "Small" was chosen in this window's menu bar.
    void optionsSmall();
    /// "Quit" was chosen and the window has closed (its changes saved or discarded).
    void quitrequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildimportpage();
    void buildcuelistpage();
    void connectimportpage();
    void connectcuelistpage();
    void Event_Open();
    /// Tab order, shortcuts and focus of both pages.
    void setupkeyboard();
    /// A key typed in the cue rows: the selection moves, Return edits.
    void rowskey(QKeyEvent* event);
    /// The window within the screen's available area.
    void fittoscreen();
    /// Shows the document's state in every control of both pages.
    void showstate();
    /// The title with the list's file and its modified mark, and the Edit
    /// menu's undo and redo names.
    void showtitle();
    /// File > Open Recent, filled when it opens.
    void fillrecent();
    /// A file opened or saved: remembered for Open Recent.
    void addrecent(const std::string& path);
    /// Writes the list to a file and makes it the list's file.
    bool savelist(const std::string& path);
    void showrawselection();
    void showgrid();
    /// The detail pane, the find bar's count and the status bar, from the document.
    void showdetail();
    void showfindcount();
    void showstatus();
    /// A row made and placed below the others.
    vxcue* addrow();
    /// The panes below the rows: built, and wired to the document.
    void builddetail();
    void buildfindbar();
    void buildstatusbar();
    void buildrowactions();
    /// A field of the detail pane typed in: the current cue takes it.
    void detailedited(QLineEdit* field);
    /// Runs a row operation and shows the list; a reason it gives is said.
    void rowop(const std::function<std::optional<std::string>()>& op);
    /// The character pop-up's entries for the list as it is, and its choice.
    void showcharacters();
    void report(const std::optional<fileerror>& err);
    /// A session export: the track choice (none for a marker list), then the
    /// import. True when it was taken in.
    bool takesession(const std::string& path);
    /// A CSV or TSV file: the column mapping, then the import.
    bool takecsv(const std::string& path, doctype kind);
    /// After a spotting list's import: its error, or the cue list page and its warnings.
    bool tookspotting(const std::optional<fileerror>& err, doctype kind);
    /// With the character filter set: whether `what` is written of the whole
    /// list (the default) or of the cues shown only; none when cancelled.
    std::optional<document::outputscope> askscope(const std::string& what);
    /// Writes an output through `write`; a write-protected file is replaced
    /// only when the user says so (`kept`, if given, tells when not). The
    /// failure to report, if any.
    std::optional<fileerror>
    writeasking(const std::function<std::optional<fileerror>(protectedfile)>& write,
                bool* kept = nullptr);
    /// Runs long work that reports its progress: shown once it takes long
    /// (`label`), with a Cancel that stops it. Meanwhile the window is
    /// blocked and whatever else would change the document (a file from the
    /// system, a PDF conversion's end) waits until the work has ended. What
    /// the work returns: false when it was stopped.
    bool withprogress(const QString& label, const std::function<bool(const progress&)>& work);
    /// While long work runs: keeps `then` to run once the work has ended,
    /// and true. Otherwise false.
    bool holdback(std::function<void()> then);
    /// Runs a handler's work; running out of memory is reported, naming
    /// `what`, and the window goes on with the document as it was. Whether
    /// the work was done.
    bool guarded(std::string_view what, const std::function<void()>& work);
    /// Takes a file in through the document's import of that kind, reports a
    /// failure and shows the new raw rows, their selection in view. True
    /// when the file was taken in.
    bool takein(const std::string& path, doctype kind);
    /// After an import: its failure reported, or the new raw rows shown (and
    /// what the import has to say). True when the file was taken in.
    bool tookin(const std::optional<fileerror>& err, doctype kind);
    /// A PDF's conversion under its progress dialog, then `tookin`.
    bool takepdf(const std::string& pdfpath);
    /// Shows what the document has to say about the last import of a kind, if anything.
    void importwarnings(doctype kind);

    // Handlers.
    void ktext1_Action();
    void kpdf_Action();
    void loadtabfile();
    void ksrt_Action();
    void kok_Action();
    void KNew_Action();
    void kparse_action();
    void proposal_Action(bool apply);
    void showproposal();
    void kmidifile_Action();
    void charpop_Change(int index);
    void headings_mdown(int col);
    void vxcue1_mdown(int row, int col, bool contextual, Qt::KeyboardModifiers mods);
    void ScrollBar1_ValueChanged(int value);
    void ktcstart_action();

    config& cfg_;
    dialogs& dlg_;
    std::unique_ptr<windoweditors> windoweditors_;
    cueeditors* editors_ = nullptr;
    vxcueview view_;
    bool syncing_ = false;
    std::vector<std::string> popnames_; ///< the characters of the pop-up's entries after the first
    std::optional<uint64_t> popcontent_;    ///< the list the pop-up's entries were counted from
    std::optional<std::string> popfilter_;  ///< and the character chosen then
    bool fitted_ = false;
    bool showingdetail_ = false; ///< the detail pane is being filled: its signals are ours
    int rowpitch_ = 34;          ///< the rows' distance apart
    bool working_ = false;                     ///< long work reports its progress
    std::vector<std::function<void()>> waiting_; ///< what waits for it to end
};

} // namespace tarvok
