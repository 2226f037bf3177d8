// Every message, question and file dialog of the cue-list window and the
// application goes through this one small interface, so that tests answer
// them by script; the application uses `qtdialogs` (message boxes and the
// toolkit's file dialogs).
#pragma once

#include "import/csvimport.hpp"
#include "import/sessionimport.hpp"
#include "output/cuesheets.hpp"
#include "output/filetypes.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace tarvok {

class config;

enum class dialogicon { none, note, caution, stop, question };

/// A modal question: an icon, a message, an explanation and captioned buttons.
struct question {
    dialogicon icon = dialogicon::question;
    std::string message;
    std::string explanation;
    std::string action;      ///< the default button
    std::string alternative; ///< empty: no such button
    bool cancel = false;     ///< a cancel button with its standard caption
};

/// A whole number asked for, within a range, starting from a value.
struct numberquestion {
    std::string title;
    std::string message;
    int32_t value = 0;
    int32_t min = 0;
    int32_t max = 0;
};

/// The button a question was answered with.
enum class answer { action, alternative, cancel };

class dialogs {
public:
    virtual ~dialogs() = default;
    /// A message box with an OK button.
    virtual void message(const std::string& text) = 0;
    virtual answer ask(const question& q) = 0;
    /// The number chosen; none when cancelled.
    virtual std::optional<int32_t> asknumber(const numberquestion& q) = 0;
    /// An open dialog offering files of a type; the chosen path, empty when cancelled.
    virtual std::string openfile(const filetype& type) = 0;
    /// A save dialog with a default name and a filter (a file type's extensions,
    /// or a bare extension such as "mid"); the chosen path, empty when cancelled.
    /// A file that is there is asked about once: here when it can be
    /// written, by the writer when it is write-protected.
    virtual std::string savefile(const std::string& defaultname, const std::string& filter) = 0;
    /// The track choice of a session export: the tracks offered, ticked as
    /// given; the choice, none when cancelled.
    virtual std::optional<sessionoptions> choosetracks(const std::string& filename,
                                                       const std::vector<trackoffer>& offer) = 0;
    /// The column mapping of a CSV or TSV file, with a preview of its text,
    /// starting from `start`; the options chosen, none when cancelled.
    virtual std::optional<csvoptions> choosecolumns(const std::string& filename,
                                                    const std::string& text,
                                                    const csvoptions& start) = 0;
    /// The cue sheets' choices (paper, one section per character or one
    /// table), starting from `start`; none when cancelled.
    virtual std::optional<sheetchoice> choosesheets(const sheetchoice& start) = 0;
    /// One line of text asked for under a title and a label; none when cancelled.
    virtual std::optional<std::string> asktext(const std::string& title,
                                               const std::string& label) = 0;
};

/// The dialogs of the desktop: message boxes and file dialogs over `parent`.
/// A file dialog starts in the folder last used for its kind of file (a file
/// type's name, or a save filter's), kept in `folders`; without a store it
/// starts in the working folder.
std::unique_ptr<dialogs> makeqtdialogs(QWidget* parent = nullptr, config* folders = nullptr);

/// The settings key of the folder last used for a kind of file: "folder "
/// and the file type's name, or the name part of a save filter.
std::string folderkey(std::string_view kind);

/// A file dialog filter for a file type: "name (*.ext *.ext ...)".
std::string dialogfilter(const filetype& type);

} // namespace tarvok
