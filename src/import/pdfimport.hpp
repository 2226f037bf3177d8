// PDF documents are turned into text by the external converter "pdftotext"
// (poppler-utils). It runs with an argument list, never through a shell, so
// no file name can change what runs. It writes its text into a private
// temporary folder, under the PDF's name with its last three characters
// replaced by "txt": nothing is written next to the PDF, so a file of that
// name there is never touched and a PDF in a read-only folder imports.
#pragma once

#include "io/fileio.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

/// Where the converter is looked for: a fixed path first, then the folders
/// of a search path.
struct convertersearch {
    std::string fixedpath = "/usr/local/bin/pdftotext";
    std::string searchpath; ///< folders separated by ":", as in PATH

    /// The fixed path and the process's PATH.
    static convertersearch fromenvironment();
};

/// The converter's full path, or an empty text when it is not found. Only an
/// executable regular file counts. Empty and relative folders of the search
/// path are skipped, so the current folder never supplies the program.
std::string findconverter(const convertersearch& search);

/// The error for a converter that was not found; its message starts with "pdftotext".
[[nodiscard]] fileerror convertermissing();

/// The text file of a PDF in a folder: the PDF's name without its last three
/// characters, plus "txt" (Reel1.pdf gives folder/Reel1.txt).
std::string pdftextpath(std::string_view pdfpath, std::string_view folder);

/// Why a path cannot be converted, if it cannot: it is missing or not a file.
[[nodiscard]] std::optional<fileerror> pdfpathproblem(const std::string& pdfpath);

/// The converter's argument list, the program first: converter, "-layout",
/// the PDF, the text file. A path starting with "-" gets "./" in front so that
/// it cannot be read as an option.
std::vector<std::string> converterargs(const std::string& converter, const std::string& pdfpath,
                                       const std::string& txtpath);

/// How a converter run ended.
struct converterrun {
    bool started = false; ///< the program could be started
    bool exited = false;  ///< it ended by itself, not by a signal
    int status = -1;      ///< its exit status, or the signal that ended it
    std::string errors;   ///< its error output, or why it could not be started
};

/// Runs a program with an argument list (the first is the program's path) and
/// waits for it. Its input is empty, its standard output discarded and its
/// error output captured.
[[nodiscard]] converterrun runprogram(const std::vector<std::string>& args);

/// What a finished conversion allows: nothing when the converter ended with
/// status 0 and the text file exists (take it in); otherwise the error to
/// report, carrying the converter's error output. A text file left from before
/// is never taken after a failure.
[[nodiscard]] std::optional<fileerror> conversionerror(const converterrun& run,
                                                       const std::string& pdfpath, bool textexists);

} // namespace tarvok
