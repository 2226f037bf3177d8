// The undo history of the document: each step holds the parts of the document
// that a change replaced, and applying a step swaps those parts with the
// document's, so that the same step then holds what redo puts back. A change
// of single cues keeps only those cues; whole-list operations keep the list.
#pragma once

#include "cuelist/cuelist.hpp"
#include "cuelist/cueselection.hpp"
#include "document/rowselection.hpp"
#include "import/csvimport.hpp"
#include "import/doctype.hpp"
#include "import/parser.hpp"
#include "import/sessionimport.hpp"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvok {

/// Some cues of the list by index, and the list's length: `cues[k]` stands
/// at `at[k]`.
struct cuepatch {
    size_t count = 0;
    std::vector<size_t> at;
    cuelist cues;
};

/// Puts a patch's cues and length into a list; the patch then holds what
/// they replaced, the way back.
void swapcues(cuelist& list, cuepatch& patch);

/// The raw line list with its selection, the name of the text taken in and
/// the first cue's layout found in it.
struct rawpart {
    rowlist rawrows;
    rowselection rawsel;
    std::string fname;
    analysis parse;
};

/// The file the list belongs to: the cue-list file that Save writes (empty
/// when there is none), the window title, the name of the file the list came
/// from, and the content that was last read or saved.
struct filepart {
    std::string vxlpath;
    std::string title;
    std::string source;
    std::string sourcepath;
    uint64_t savedcontent = 0;
};

/// What an import noticed besides the cues it made.
struct importnotes {
    std::string encoding;        ///< the encoding the file was read in
    std::vector<size_t> untimed; ///< raw rows of subtitles left without times
    /// What in a dialogue list named the frame rate the import chose ("\"Frame
    /// rate: 29.97\""); empty when it named none or the user has chosen since.
    std::string ratefrom;
    size_t unseparated = 0;      ///< WebVTT cues found without a blank line before them
    doctype subtitles = doctype::none; ///< a text list's rows are SRT or WebVTT subtitles
};

/// The file shown and what reading it again takes: its path, the importer
/// and the choices made in the importer's dialog.
struct importsource {
    std::string path;
    doctype kind = doctype::none;
    sessionoptions session;
    csvoptions csv;
};

/// How the file shown was read: the encoding chosen for it, what the
/// import noticed, and the file.
struct readpart {
    int32_t kencoding = 0;
    importnotes notes;
    importsource source;
};

/// The selection in the rows: the current cue and the cues chosen with it.
struct selpart {
    int32_t qsel = 0;
    cueselection cuesel;
};

/// The parts of the document one step puts back; a part left empty is not touched.
struct docparts {
    std::optional<cuelist> list;
    std::optional<cuepatch> cues;
    std::optional<selpart> sel;
    /// Kept aside: only imports need it, and single-cue steps stay small.
    std::unique_ptr<readpart> read;
    std::optional<rawpart> raw;
    std::optional<std::string> tcstart;
    std::optional<int32_t> frmrate;
    std::optional<filepart> file;

    /// The memory the parts hold, strings' own storage included.
    size_t bytes() const;
};

/// One undoable change: its name as the Edit menu shows it ("Conform"), the
/// parts it replaced, and the content the document held with those parts.
/// Content numbers tell a list that may differ from another; changes of
/// settings alone keep the content number.
struct undostep {
    std::string name;
    docparts parts;
    uint64_t content = 0;
    size_t bytes = 0;
};

/// The steps that undo and redo take, newest last. At most `maxsteps` are
/// kept and, beyond the newest one, no more than `budget` bytes: the oldest
/// go first.
class undohistory {
public:
    static constexpr size_t maxsteps = 100;
    static constexpr size_t defaultbudget = size_t{256} << 20;

    /// Off: nothing is kept (the converter has no use for undo).
    bool enabled = true;
    size_t budget = defaultbudget;

    /// A new change: it goes on the undo side and the redo side is emptied.
    void push(undostep step);
    bool canundo() const { return !undo_.empty(); }
    bool canredo() const { return !redo_.empty(); }
    /// The name of the step undo or redo would take; empty when there is none.
    std::string undoname() const { return undo_.empty() ? std::string() : undo_.back().name; }
    std::string redoname() const { return redo_.empty() ? std::string() : redo_.back().name; }
    /// Takes the newest step of a side; the caller applies it and hands it to the other side.
    undostep takeundo();
    undostep takeredo();
    void pushundo(undostep step);
    void pushredo(undostep step);
    void clear();

    size_t steps() const { return undo_.size() + redo_.size(); }
    size_t bytes() const { return bytes_; }

private:
    void trim();

    std::deque<undostep> undo_;
    std::deque<undostep> redo_;
    size_t bytes_ = 0;
};

} // namespace tarvok
