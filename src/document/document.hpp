// The document: all working state of the cue-list window, with no Qt. The
// window owns one, shows its state and forwards the user's actions to it; the
// command-line converter drives one the same way. Questions and dialogs stay
// with the callers: a method that needs an answer takes it as an argument.
//
// The members are grouped by subsystem; each group's methods are defined in a
// document_*.cpp file named after it.
#pragma once

#include "config/config.hpp"
#include "cuelist/charfilter.hpp"
#include "cuelist/cueedit.hpp"
#include "cuelist/cuelist.hpp"
#include "cuelist/cueselection.hpp"
#include "document/rowselection.hpp"
#include "document/undo.hpp"
#include "import/csvimport.hpp"
#include "import/doctype.hpp"
#include "import/markerlist.hpp"
#include "import/parser.hpp"
#include "import/parsetemplate.hpp"
#include "import/pdfimport.hpp"
#include "import/sessionimport.hpp"
#include "import/timedlist.hpp"
#include "io/encodinglist.hpp"
#include "io/fileerror.hpp"
#include "io/fileio.hpp"
#include "io/progress.hpp"
#include "io/textdecode.hpp"
#include "output/cuesheets.hpp"
#include "output/midifile.hpp"
#include "timecode/vxsr.hpp"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

/// The eight entries of the frame-rate choice; the counting standard is the index modulo 4.
inline constexpr std::array<std::string_view, 8> frmratenames = {
    "25 fps",    "30 fps Non",     "24 fps",    "30 fps Drop",
    "24.97 fps", "29.97 Non Drop", "23.98 fps", "29.97fps Drop"};

/// The entries of the "Timecode Format" display.
inline constexpr std::array<std::string_view, 4> tcformatnames = {"", "HH:MM:SS:FF", "HH;MM;SS;FF",
                                                                  "HH MM SS FF"};

/// The display options of the "Display" box, by their number.
enum dispoption : int32_t {
    disp_recout = 1, ///< "Rec Out": the out field, stored under "cueout"
    disp_gpo = 2,    ///< "GPO": the io and GPO fields, stored under "cuegpo"
    disp_char = 3,   ///< "Character": the character field, stored under "cuechar"
};

/// How the last spotting list (a session export, a marker list, a CSV or TSV
/// file) was read: the importer, what it took, and what it passed over.
struct spotimport {
    doctype kind = doctype::none;    ///< session, csv, tsv, markers, detx; none before one
    bool markers = false;            ///< the cues came from a session's markers
    markerformat listformat = markerformat::editor; ///< markers: the list's format
    std::vector<std::string> tracks; ///< the tracks the cues came from
    char delimiter = 0;              ///< CSV and TSV: the delimiter, the header row, the columns
    bool header = false;
    csvmapping columns;
    std::vector<std::string> warnings;
};

/// The pages of the cue-list window.
enum docpage : int32_t { page_import = 0, page_cuelist = 1 };

class document {
public:
    /// The settings store is handed in: the window gives the user's, the
    /// converter one of its own in memory.
    explicit document(config& cfg);

    config& cfg;

    // ---- Cue list and its view state --------------------------------------
    cuelist qarray;
    int32_t qsel = 0;        ///< selected cue; the number of cues selects the empty row
    int32_t liststart = 0;   ///< view position shown in the first row
    int32_t colsel = colnum; ///< selected column code (`column`)
    std::string lasttc = "00:00:00:00";
    int32_t scrollmax = 100; ///< the cue scroll bar's maximum, as Newlist sets it

    void Addempty();
    /// Resets the selection and the view after a new list was installed.
    void Newlist();
    /// "Renum": numbers the cues 1, 2, 3 ...
    void krenumber_Action();
    /// A click in the heading row: `colsel` becomes the column. Returns the
    /// question to ask before sorting, or an empty text when the column is
    /// not a sort key.
    std::string_view headingclick(int32_t col);
    /// Sorts on a column after the user answered "Sort"; after a sort on the
    /// in point of a non-empty list the start timecode follows the first cue.
    void sortlist(int32_t col);

    // ---- Editing single cues -------------------------------------------------
    /// "Edit": toggles edit mode.
    void Kedit_action();
    /// Edits the selected field of the selected cue in edit mode, through the
    /// editors given; the empty row first becomes a new cue. `contextual` is a
    /// right click or Control-click (it offers to conform an in time).
    void editkey(bool contextual, cueeditors& ed);
    /// Moves the in and out timecodes from the selected cue to the end by `offset` frames.
    void Conform(int32_t offset);
    /// "Timecode Start": the start timecode on the keypad, taken as accepted.
    void ktcstart_action(cueeditors& ed);

    // ---- Several cues: the selection and the row operations (document_rows.cpp)
    /// How a click or a key moves the selection.
    enum class selectmode {
        only,   ///< the cue alone
        extend, ///< every cue shown from where the selection began to it (Shift)
        toggle, ///< the cue added to the selection or taken out (Ctrl)
    };
    /// Makes a cue the current one (`qsel`; the number of cues is the empty
    /// row) and selects it as `mode` says.
    void selectcue(int32_t cue, selectmode mode);
    /// "Select All": every cue the rows show.
    void selectall();
    /// The cues selected: those chosen with Shift or Ctrl, else the current
    /// cue alone (none on the empty row).
    cueselection selection() const;
    bool isselected(size_t cue) const;

    /// "Delete": the selected cues leave the list; the cue after them is current.
    void deletecues();
    /// "Insert": a new cue before or after the current one, its in time the
    /// out time of the cue before it (else that cue's in time, else the next
    /// cue's in time, else the start timecode), its number one that no cue has.
    void insertcue(bool after);
    /// A new cue starting at `tc` (a timecode at the list's rate), put after
    /// the last cue that starts at or before it. The error says why a text is
    /// no timecode; nothing changes then.
    [[nodiscard]] std::optional<std::string> insertat(std::string_view tc);
    /// Sets the in or out time of a cue to a timecode typed at the list's
    /// rate, written in the list's form; an empty text clears it. The error
    /// says why a text is no timecode; nothing changes then.
    [[nodiscard]] std::optional<std::string> settime(size_t cue, column col, std::string_view tc);
    [[nodiscard]] std::optional<std::string> setin(size_t cue, std::string_view tc) {
        return settime(cue, colin, tc);
    }
    [[nodiscard]] std::optional<std::string> setout(size_t cue, std::string_view tc) {
        return settime(cue, colout, tc);
    }
    /// Sets the cue number, the character or a text line of a cue, taken as typed.
    void settext(size_t cue, cuetext cuedata::*field, std::string_view text);
    /// "Duplicate": a copy of each selected cue after it, numbered anew; the copies are selected.
    void duplicatecues();
    /// "Split": the current cue in two at its line break, the time divided
    /// by the lengths of the two parts. The error says why it cannot be split.
    [[nodiscard]] std::optional<std::string> splitcue();
    /// "Merge": each run of two or more selected cues that follow each other
    /// becomes one cue. The error says why nothing was merged.
    [[nodiscard]] std::optional<std::string> mergecues();
    /// "Move Up" or "Move Down": the selected cues one place; false when one
    /// of them is already at that end.
    bool movecues(bool down);
    /// "Copy": the selected cues as tab-separated rows with a header row, the
    /// columns of the CSV file, for the clipboard. Kept, so that pasting the
    /// same text gives the cues whole.
    std::string copycues();
    /// "Cut": `copycues`, then the cues leave the list.
    std::string cutcues();
    /// "Paste": the rows of a tab-separated text with a header row naming
    /// cue columns (what "Copy" gives, or rows of a spreadsheet) go in as
    /// cues before the current one and are selected. Any other text is
    /// refused with the reason, and nothing changes.
    [[nodiscard]] std::optional<std::string> pastecues(std::string_view text);

    // ---- Finding (document_find.cpp) -------------------------------------------
    /// What Find looks for: a text in the cue numbers, the characters and the
    /// lines of the cues the rows show; ASCII letters match either case
    /// unless `matchcase`.
    struct findquery {
        std::string text;
        bool matchcase = false;
    };
    /// Where the current cue stands among the cues found: its place counting
    /// from 1 (0 when it is not one of them), and how many there are.
    struct findcount {
        size_t at = 0;
        size_t total = 0;
    };
    findcount countfound(const findquery& query) const;
    /// "Find Next" or "Find Previous": the next cue found after the current
    /// one (or before it), going round the list's end; it becomes the current
    /// cue alone. False when no cue holds the text.
    bool findnext(const findquery& query, bool backwards = false);
    /// "Replace": the text in the current cue's character and lines replaced
    /// (every time it stands there) as one step, then "Find Next". The
    /// number of replacements.
    size_t replacefound(const findquery& query, std::string_view with);
    /// "Replace All": the same in every cue shown, as one step. The number
    /// of replacements, and the cues they were in.
    std::pair<size_t, size_t> replaceall(const findquery& query, std::string_view with);
    /// "Go to": a cue number (the first cue with it, letter case aside) or a
    /// timecode at the list's rate (the cue that starts first at or after
    /// it) becomes the current cue alone. The error says what was not found.
    [[nodiscard]] std::optional<std::string> gotocue(std::string_view what);

    // ---- Start timecode, frame rate ---------------------------------------
    std::string tcstart = "00:00:00:00"; ///< caption of the "Timecode Start" key
    /// The user set the start timecode on its key since the last import: an
    /// import that finds no start of its own keeps it.
    bool startchosen = false;
    /// Sets the start timecode from a timecode, keeping only its hours.
    void Setstart(std::string_view tc);
    /// The start timecode `Setstart` makes of a timecode.
    static std::string starttext(std::string_view tc);
    bool fzero = false; ///< "Default Zero"
    /// "Default Zero" changed: stored under "zerostart"; ticked sets the start to zero.
    void fzero_Action(bool ticked);

    int32_t frmrate = 0; ///< index 0 to 7 of the frame-rate choice
    /// The counting standard in force: every timecode of the document is read
    /// and stepped in it, and it is handed to the keypad.
    vxsr::tcstd mathstd = vxsr::tcstd::fps25;
    uint8_t midistd = 0x20; ///< SMPTE rate code of the offset event
    /// The frame-rate choice changed: counting standard and SMPTE code follow.
    /// The user's choice, so it can be undone.
    void frmrate_Change(int32_t index);
    /// The same without an undo step, for imports that bring their own rate.
    void setfrmrate(int32_t index);

    // ---- Pages and keys ------------------------------------------------------
    int32_t page = page_import; ///< the page shown (`docpage`)
    bool kedit = false;         ///< "Edit" lit: edit mode
    bool kparselit = false;
    bool kparsevisible = false;
    bool finit = false; ///< true while the window is being set up
    std::string title = "Cue List";

    // ---- Raw line intake and parsing ----------------------------------------
    rowlist rawrows; ///< the raw line list
    rowselection rawsel;
    std::string fname; ///< name of the last text file taken in
    /// The first cue's layout: where the analysis found it, the timecode style
    /// ("Timecode Format" is `parse.tcformat`, an index into tcformatnames) and
    /// "Outpoint on new line" (`parse.out2`).
    analysis parse;
    /// The "Include" boxes and the year their year lines hold.
    buildoptions buildopts;
    /// The rows the last Build left out by the "Include" boxes.
    skippedrows lastbuild;

    /// What every import reads: the largest file, and whether pipes are read.
    readlimits input;

    /// Takes a text file into the raw line list, in the encoding chosen, and
    /// runs the analysis. A file that cannot be read, is empty or binary, and
    /// running out of memory, are reported and change nothing.
    [[nodiscard]] std::optional<fileerror> VXimport(const std::string& path);
    /// The same for text already in memory (bytes as in a file) under a name.
    /// Running out of memory throws and changes nothing.
    void VXimporttext(std::string_view name, std::string_view bytes);
    /// A click on a raw row: the analysis searches from it, and it alone is selected.
    void rawlb_CellClick(int32_t row);
    void rawlb_MouseDrag(int32_t row);
    /// Stores the "Cue len" button index under "cuelen", without analysing.
    void setcuelen(int32_t index);
    /// A "Cue len" button: stored; the analysis runs again unless `finit`.
    void cuelen_Action(int32_t index);
    bool Findtc(std::string_view line);
    /// The first-block analysis of the raw rows from `parse.q1start`.
    void initialparse();
    /// What the analysis found besides the first cue's layout, to show on
    /// the import page: the columns of a table.
    std::vector<std::string> analysisnotes() const;
    /// The Build: the cue list from the raw rows, from the first selected one.
    /// Running out of memory throws and changes nothing (as for every
    /// operation below that gives no error). `report`, if given, is told the
    /// rows read and may stop the Build: false then, and nothing changed.
    bool parselist(const progress& report = {});
    /// "Build": the cue list page, the Build, the "Parse" key shown. False
    /// when `report` stopped the Build, which changes nothing.
    bool kok_Action(const progress& report = {});
    /// What a Build that started below the first raw row left out, when the
    /// rows above give cues a Build from the first row has: the rows above
    /// and those cues. Such a Build is two undo steps, the Build of every row
    /// and then the step that leaves them out, so that Undo gives them back.
    struct leftoutrows {
        size_t rows = 0;
        size_t cues = 0;
        uint64_t content = 0; ///< the list it is said of
    };
    leftoutrows leftout;
    /// The name of the step that leaves the rows out.
    static constexpr std::string_view leftoutstep = "Leave Out Rows Above";
    /// Whether the list is still the one that left the rows out.
    bool leftoutshown() const { return leftout.cues > 0 && leftout.content == content_; }
    /// Every row built after all: the step that left them out undone. False
    /// when the list is no longer the one that left them out.
    bool buildall();
    /// "NEW": the cue list page in edit mode.
    void knew1_Action();
    /// "Back": the import page; the template grid hidden, "Parse" and "Edit" unlit.
    void KNew_Action();

    // ---- Template split -------------------------------------------------------
    parsegrid grid;
    /// "Parse": lit shows the grid for the selected cue; unlit splits every cue.
    void kparse_action();
    void parselinefeed(bool lit);
    /// Ticks the boxes given and splits every cue by the grid, with the grid
    /// left hidden: what "Parse", the ticks and "Parse" again do.
    void applyticks(const std::vector<gridtick>& ticks);
    /// The template the built list's first cues suggest while no template
    /// has split it (see `proposetemplate`); none otherwise.
    std::vector<gridtick> proposedtemplate() const;
    /// The proposal's "Apply": the grid ticked as proposed, every cue split.
    /// "Change...": the grid ticked as proposed and shown, for the user to
    /// change before "Parse" splits the cues.
    void proposal_Action(bool apply);

    // ---- Any import --------------------------------------------------------------
    /// Takes a file in with the importer given (`none` takes nothing); the
    /// importer's error, if it fails.
    [[nodiscard]] std::optional<fileerror> importfile(const std::string& path, doctype kind);
    /// The importer for a file: `byname`, unless the file's content asks for
    /// another (a session export or a marker list named as text, a marker
    /// CSV). A file that cannot be read keeps `byname`: its import reports
    /// why.
    doctype importerof(const std::string& path, doctype byname) const;
    /// What to suggest after a text import whose rows are subtitles (an SRT
    /// or WebVTT file saved as text and taken in as a dialogue list): the
    /// subtitle import. None after any other import.
    std::optional<std::string> subtitlehint() const;
    /// The importer for a file given without one: by its content, as File >
    /// Open tells it, for a regular file that can be read; by its name for
    /// any other.
    doctype importerbycontentof(const std::string& path) const;
    /// The encoding choice (a "kencoding" value), read by every import.
    void setencoding(int32_t value);
    int32_t kencoding = 0;
    /// The file shown, as the last import that succeeded read it.
    importsource lastsource;
    /// The encoding choice changed for the file shown: the file is read
    /// again in it (and built again, when its cues came from a Build), all
    /// as one undo step. With no file shown, the choice is for the next
    /// import. A file that cannot be read is the error, and nothing changes.
    [[nodiscard]] std::optional<fileerror> reread(int32_t setting);
    /// The choice `kencoding` stands for (Automatic when it is not set).
    textenc encodingchoice() const { return encodingofsetting(kencoding); }
    /// What the last import that succeeded noticed.
    importnotes lastimport;
    /// What to tell the user about the last import of a kind: subtitles left
    /// without times, an import that gave no cue at all (for a text or PDF
    /// list: the Build found no cue with a timecode, and the rows it left out
    /// by the "Include" boxes), and what a spotting list's import passed
    /// over. Empty when all is well.
    std::vector<std::string> importwarnings(doctype kind) const;
    /// The warning of `importwarnings` that says the last import of `kind`
    /// gave no cue to record; nothing when it gave one.
    [[nodiscard]] std::optional<std::string> nocuewarning(doctype kind) const;

    // ---- Spotting lists: session exports, marker lists, CSV and TSV (document_spotting.cpp)
    spotimport lastspot; ///< the last spotting list taken in

    /// Reads a session export for the track choice: the tracks that hold
    /// clips, ticked as last chosen for a file of this name, else those with
    /// tagged or dialogue clips. A marker list offers none. An export that
    /// cannot be read is the error.
    [[nodiscard]] std::optional<fileerror> sessionoffer(const std::string& path,
                                                        std::vector<trackoffer>& offer) const;
    /// Takes a session export in: its cues replace the list, its timecode
    /// format selects the frame-rate choice and its start timecode becomes the
    /// start timecode (zero with "Default Zero"). An export that names no
    /// start takes the one in `opt`, else the one the user set on its key
    /// (`startchosen`), else the hour of its first cue, and says which. A
    /// track list chosen is remembered for the file's name. On any error
    /// nothing changes.
    [[nodiscard]] std::optional<fileerror> importsession(const std::string& path,
                                                         const sessionoptions& opt);
    /// Reads a CSV or TSV file for the mapping dialog: its text, and the
    /// options to start from (a TSV's tab; the last mapping when the file's
    /// columns are headed as the last file's were; the counting standard in
    /// force). A file that is no text, or empty, is the error.
    [[nodiscard]] std::optional<fileerror> csvoffer(const std::string& path, doctype kind,
                                                    std::string& text, csvoptions& start) const;
    /// Takes a CSV or TSV file in, times read in the counting standard in
    /// force; the mapping is remembered with the columns' headings. On any
    /// error nothing changes.
    [[nodiscard]] std::optional<fileerror> importcsv(const std::string& path, doctype kind,
                                                     const csvoptions& opt);
    /// Takes a marker list in (an editor's marker export, EDL locators, a
    /// marker CSV), one cue per marker, times read at the rate in force
    /// unless the list names or asks for another, which the frame-rate
    /// choice then takes; the start timecode is the first cue's hour (zero
    /// with "Default Zero"). On any error nothing changes.
    [[nodiscard]] std::optional<fileerror> importmarkers(const std::string& path);
    /// Takes a dubbing script (".detx") in, one cue per line, as a marker
    /// list is taken. On any error nothing changes.
    [[nodiscard]] std::optional<fileerror> importdetx(const std::string& path);

    // ---- Subtitle import ------------------------------------------------------
    /// "SRT": reads an SRT or a WebVTT file (by the ending ".vtt" or a
    /// "WEBVTT" first line) into the cue list and the raw rows. A file that
    /// cannot be read changes nothing.
    [[nodiscard]] std::optional<fileerror> SRTimport(const std::string& path);
    /// The same with the format given: `srt` or `vtt`.
    [[nodiscard]] std::optional<fileerror> subtitleimport(const std::string& path, doctype kind);

    // ---- PDF import -------------------------------------------------------------
    /// The longest a PDF's conversion may take; zero: as long as it takes.
    std::chrono::milliseconds pdftimeout = defaultpdftimeout;
    /// The time limit as stored under "pdftimeout", in seconds (the default
    /// where none is stored, or a negative number is).
    std::chrono::seconds storedpdftimeout() const;
    /// A time limit chosen: in force and stored.
    void setpdftimeout(std::chrono::seconds limit);
    /// Converts a PDF with the converter found at /usr/local/bin or on the PATH,
    /// waiting for it, and takes its text in with `VXimport`. The conversion
    /// is stopped at `pdftimeout`, once its text passes `input.maxbytes`, or
    /// when `tell` (told the milliseconds passed and the time limit's) answers
    /// false, which gives an error of the kind `cancelled`. On any failure the
    /// lists stay as they were and the error, naming the PDF, is returned.
    [[nodiscard]] std::optional<fileerror> importpdf(const std::string& pdfpath,
                                                     const progress& tell = {});
    /// The same with the converter's path given; an empty path means it was not found.
    [[nodiscard]] std::optional<fileerror> importpdf(const std::string& pdfpath,
                                                     const std::string& converter,
                                                     const progress& tell = {});

    // ---- Cue-list file -----------------------------------------------------------
    /// "VXL/KD": reads a cue-list file; a file that cannot be read changes nothing.
    [[nodiscard]] std::optional<fileerror> loadtabfile(const std::string& path);
    /// "Save As": writes the cue-list file; a write-protected file is replaced
    /// only when `mode` says so.
    [[nodiscard]] std::optional<fileerror> savetabfile(const std::string& path,
                                                       protectedfile mode) const;

    // ---- MIDI file -----------------------------------------------------------------
    bool midinote = true; ///< "Note On/Off"
    /// "Note On/Off" changed: stored under "midinote".
    void Fmidinote_Action(bool ticked);
    /// "Note On/Off" as stored; ticked where nothing is stored, since the cue
    /// device triggers its cues from the cue note track.
    bool storedmidinote() const;
    /// The default name of the MIDI file: `exportname` with "mid".
    std::string midifilename() const;
    /// What the MIDI cue file is made of besides the cues: the start timecode,
    /// the frame rate, the SMPTE code and "Note On/Off", writing from cue `first`.
    midijob midisettings(int32_t first) const;
    /// The MIDI cue file from cue `first`, measured without keeping its
    /// bytes: the markers and notes it holds, the cues left out, and its
    /// chunk lengths, for `writemidi` and `Writemfile`.
    midiplan planmidi(int32_t first) const;
    /// Writes the measured MIDI cue file to a stream, front to back.
    void writemidi(std::ostream& os, const midiplan& plan) const;
    /// From this many bytes on, `Writemfile` has a regular file take the
    /// MIDI cue file's two tracks at once, each composed on a thread of its
    /// own; below it a second thread gains nothing measurable on two cores.
    static constexpr uint64_t midiinpartsfrom = uint64_t{1} << 20;
    /// Writes the measured MIDI cue file; a write-protected file is replaced
    /// only when `mode` says so.
    [[nodiscard]] std::optional<fileerror> Writemfile(const std::string& path,
                                                      const midiplan& plan,
                                                      protectedfile mode) const;
    /// What an output from the window is written of: the whole list, or
    /// (with the character filter set) only the cues the rows show.
    enum class outputscope { wholelist, shown };
    /// Writes the MIDI cue file from cue `first` (the answer to "From selected"
    /// or "From Start" already applied); `report` says what it holds, its
    /// cues counted in the whole list. For the cues shown only, the file
    /// starts from the first cue shown at or after `first`. A
    /// write-protected file is replaced only when `mode` says so.
    [[nodiscard]] std::optional<fileerror>
    Writemfile(const std::string& path, int32_t first, protectedfile mode, midireport& report,
               outputscope scope = outputscope::wholelist) const;

    // ---- Exports: CSV file and cue sheets ------------------------------------------
    std::string source;     ///< name of the file the cue list came from
    std::string sourcepath; ///< and the file itself; empty for text that came from no file
    /// Records the file the cue list came from.
    void setsource(const std::string& path);
    /// The name every output offers: the file the list came from, in its
    /// folder, its name up to the first "." followed by "." and `extension`;
    /// "cuelist" stands in for a list that came from no file.
    std::string exportname(std::string_view extension) const;
    /// Writes the list (or the cues shown) as a CSV file; a write-protected
    /// file is replaced only when `mode` says so.
    [[nodiscard]] std::optional<fileerror>
    exportcsv(const std::string& path, protectedfile mode,
              outputscope scope = outputscope::wholelist) const;
    /// What the cue sheets show besides the cues: the source, the frame-rate
    /// entry and the start timecode, with the paper, layout and date given.
    sheetjob sheetsettings(papersize paper, sheetlayout layout, std::string date) const;
    /// Writes the cue sheets of the list (or of the cues shown); a
    /// write-protected file is replaced only when `mode` says so. `warnings`,
    /// if given, is told what the user should know about sheets that were
    /// written.
    [[nodiscard]] std::optional<fileerror>
    exportsheets(const std::string& path, const sheetjob& job, protectedfile mode,
                 sheetwarnings* warnings = nullptr,
                 outputscope scope = outputscope::wholelist) const;
    /// The cue-list file, the CSV file and the cue sheets written to a stream
    /// (standard output) instead; the cue sheets give the reason they could
    /// not be drawn.
    void writetabfile(std::ostream& os) const;
    void writecsv(std::ostream& os) const;
    [[nodiscard]] std::optional<std::string> writesheets(std::ostream& os, const sheetjob& job,
                                                         sheetwarnings* warnings = nullptr) const;
    /// The cue-sheet choices last made, stored under "sheetpaper" ("a4" or
    /// "letter") and "sheetlayout" ("per-character" or "single"); `paper`
    /// where no paper is stored, one section per character where no layout is.
    sheetchoice storedsheets(papersize paper) const;
    void storesheets(const sheetchoice& choice);
    /// Keeps only the cues of one character ("" for those without one), for a
    /// driver that limits every output to that character.
    void keeponly(std::string_view character);

    // ---- Character filter of the rows (defined in document_view.cpp) ----------
    /// The character whose cues the rows show ("" for the cues without one);
    /// none: every cue. The list itself does not change.
    std::optional<std::string> charfilter;
    /// The character pop-up's choice: the selection moves to a cue shown (the
    /// first one at or after it) and the rows start again from the top.
    void setcharfilter(std::optional<std::string> character);
    /// The number of cues the rows show.
    int32_t viewcount() const;
    /// The cue a view position shows: the empty row is position `viewcount()`
    /// and gives the number of cues. With no filter a position is the cue itself.
    int32_t viewcue(int32_t pos) const;
    /// The view position of a cue; a cue the filter hides gives the position of
    /// the next cue shown.
    int32_t viewpos(int32_t cue) const;

    // ---- Undo, and the file the list belongs to (document_undo.cpp) ----------
    /// Every change the user makes to the cue list and its settings (edits,
    /// new cues, conform, renumber, sort, Build, the template split, imports,
    /// the start timecode and the frame rate) is a step here.
    undohistory history;
    /// The cue-list file the list was read from or last saved to; "Save"
    /// writes it. Empty when there is none.
    std::string vxlpath;
    /// Puts back what the newest step changed; false when there is none.
    bool undo();
    bool redo();
    /// Whether the cue list differs from the one last read or saved; undoing
    /// back to it clears the mark. Settings alone (start timecode, frame
    /// rate) are not kept in the file and do not count.
    bool modified() const { return content_ != savedcontent_; }
    /// Names the cue list's contents: changes with every change of the list
    /// and comes back with its undo, so that a view may keep what it worked
    /// out from the list while this stays the same.
    uint64_t listcontent() const { return content_; }
    /// "Save" and "Save As": writes the cue-list file (a write-protected one only
    /// when `mode` says so) and makes it the list's file.
    [[nodiscard]] std::optional<fileerror> save(const std::string& path, protectedfile mode);

    // ---- Window view state (defined in document_view.cpp) ----------------------
    static constexpr int32_t viewrows = 21; ///< row controls of the cue rows view
    bool showout = false;                   ///< "Rec Out": the out field is shown in the rows
    bool showgpo = true;                    ///< the io and GPO fields are shown
    bool showchar = true;                   ///< the character field is shown
    int32_t pagestep = 12;    ///< the cue scroll bar's page step: last visible row, -1 when none
    bool koptionslit = false; ///< "Options" lit: the options panel is shown
    bool kgpolit = false;     ///< "GPO" lit: the GPO definition list is shown

    /// Reads the display flags again from "cueout", "cuegpo" and "cuechar".
    void loadflags();
    /// Places `liststart` so that the selected cue stays between the second
    /// visible row and the row before the last visible one.
    void placelist();
    /// The cue shown in a row of the view: the empty cue past the end of the list.
    const cuedata& rowcue(int32_t row) const;
    /// Whether a row of the view shows the current cue.
    bool rowcurrent(int32_t row) const { return liststart + row == viewpos(qsel); }
    /// Whether a row of the view shows a selected cue.
    bool rowselected(int32_t row) const;
    /// One column to the right or left, skipping the fields not shown.
    void stepright();
    void stepleft();
    /// A key on the cue list page, by character code (`charkey`: the arrows,
    /// Tab, Page Up, Page Down, Home, End, Return); with `extend` (Shift) the
    /// selection grows to the cue the key moves to. Returns true when the key
    /// asks for the field editor. `keyclamp` follows every key, handled or not.
    bool keydown(int32_t code, bool extend = false);
    /// Keeps `colsel` within `colnum` ... `coltext` and `qsel` within 0 ... the empty row.
    void keyclamp();
    /// The caption of the last-key label: the code, a blank and the key text.
    static std::string lkeytext(int32_t code, std::string_view keytext);
    /// A mouse-down in a row of the view: selects the cue (at most the empty
    /// row) as `mode` says, and the column. Returns the cue index selected.
    int32_t rowclick(int32_t row, int32_t col, selectmode mode = selectmode::only);
    /// The scroll bar moved: the value clamped to the list, and selected only
    /// when the scroll bar is enabled. Returns the clamped value.
    int32_t scrollto(int32_t value, bool enabled);
    /// A display option changed (`dispoption`).
    void dispsel_Action(int32_t n, bool value);
    /// The stored display option n.
    bool dispsetting(int32_t n) const;
    /// The widths of the rows' number, in, out and character fields, as the
    /// user dragged them (0: the designed width), stored under "colwidths".
    std::array<int32_t, 4> colwidths{};
    static constexpr int32_t maxcolwidth = 2000;
    void loadcolwidths();
    void setcolwidth(size_t field, int32_t width);
    /// The "Cue len" button the stored setting selects, -1 for none.
    int32_t storedcuelen() const;
    /// "Options": toggles the panel; "GPO": toggles the definition list.
    void koptions_action() { koptionslit = !koptionslit; }
    void kgpo_action() { kgpolit = !kgpolit; }

private:
    /// The cues an output is written of: the list itself, or the cues shown
    /// copied into `shown`, with `at` (when given) their places in the list.
    const cuelist& outputcues(outputscope scope, cuelist& shown,
                              std::vector<size_t>* at = nullptr) const;
    /// The MIDI cue file of `cues`, measured as `plan`.
    [[nodiscard]] std::optional<fileerror> writemidiof(const cuelist& cues, const std::string& path,
                                                       const midiplan& plan,
                                                       protectedfile mode) const;
    /// The selection as a step keeps it.
    selpart selparts() const { return {qsel, cuesel_}; }
    /// The whole list and the selection, for a row operation's step.
    docparts rowparts() const;
    /// Some cues and the selection, for a step that changes only those cues.
    docparts someparts(const std::vector<size_t>& cues) const;
    /// Adds the cues the rows show from `first` up to `last` to the selection.
    void addshown(size_t first, size_t last);
    /// The selected cues leave the list, as the step `name`.
    void erasecues(std::string name);
    /// Puts in `cues` before cue `at` and selects them, as the step `name`.
    void putin(size_t at, cuelist cues, std::string name);
    /// A number for a cue put in after cue `at` - 1 that no cue of the list has.
    std::string freenumber(size_t at) const;

    cueselection cuesel_; ///< the cues chosen with Shift or Ctrl
    int32_t anchor_ = 0;  ///< where a Shift selection begins
    std::string cliptext_; ///< the text "Copy" gave last, and its cues
    cuelist clipcues_;

    /// Splits every cue by the template grid, when a box it reads is ticked.
    void splitbytemplate(const parsegrid& g);
    /// A spotting list's cues installed, with the file's name and text as the
    /// raw rows, and `notes` as `lastspot`; the caller records the import.
    void takespotting(const std::string& path, std::string_view text, cuelist cues,
                      std::string encodingname, spotimport notes);
    /// Takes a timed list in (a marker list, a dubbing script), read from the
    /// file's text by `read`, which may add to `notes`: its cues installed as
    /// `takespotting` does, the frame-rate choice taking the rate it was read
    /// at when the list named or asked for it, the start timecode the first
    /// cue's hour (zero with "Default Zero"). On any error nothing changes.
    [[nodiscard]] std::optional<fileerror>
    importtimed(const std::string& path, spotimport notes,
                const std::function<timedlist(std::string_view, spotimport&)>& read);
    /// A spotting list's text as `readtextfile` reads it, and the encoding's
    /// name; a workbook is refused as one.
    [[nodiscard]] std::optional<fileerror> readspotting(const std::string& path, std::string& text,
                                                        std::string& encodingname) const;
    /// Reads a text input within `input` and decodes it in the encoding
    /// chosen into `text`, which views `bytes` or `storage`; fails on a file
    /// that cannot be read, is empty or holds NUL characters.
    [[nodiscard]] std::optional<fileerror> readtextfile(const std::string& path, std::string& bytes,
                                                        std::string& storage,
                                                        decodedview& text) const;
    /// The text intake of decoded text under a name: raw rows, the analysis.
    void takeintext(std::string_view name, const kepttext& text, std::string_view encoding);
    /// The same for raw rows already cut from the text.
    void takeinrows(std::string_view name, rowlist rows, std::string_view encoding);
    /// The first-block analysis of `rows` into `found`: the start timecode it
    /// gives, if it finds one.
    std::optional<std::string> analyse(const rowlist& rows, analysis& found) const;
    /// What the last Build of a text or PDF list has to tell besides its
    /// cues: "Outpoint on new line" ticked by the second cue, the rows of page
    /// headers and footers left out, the cues left without an in time, the
    /// numbers given to more than one cue.
    std::vector<std::string> buildwarnings() const;
    /// Moves the timecodes from the selected cue on, without an undo step.
    void shiftfrom(int32_t offset);

    // Undo steps (document_undo.cpp). The parts are copied only while the
    // history is kept.
    docparts listparts() const;
    docparts cueparts(size_t index) const;
    docparts importparts() const;
    /// A change made: `before` holds what it replaced. A change of the list
    /// gives the document a new content number.
    void record(std::string name, docparts before, bool listchange);
    /// The same for a change of the whole list, dropped when the list is as it was.
    void recordlist(std::string name, docparts before);
    /// An import succeeded: its step, and the content read counts as saved;
    /// `vxl` is the cue-list file read, empty for any other kind.
    void recordimport(docparts before, const std::string& vxl);
    /// Undo (`back`) or redo.
    bool takestep(bool back);
    void swapparts(docparts& parts);
    void swapcues(cuepatch& patch);
    uint64_t content_ = 0;
    uint64_t savedcontent_ = 0;
    uint64_t lastcontent_ = 0;
};

} // namespace tarvok
