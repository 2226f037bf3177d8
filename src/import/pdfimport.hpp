// PDF documents are turned into text by the external converter "pdftotext"
// (poppler-utils). It runs with an argument list, never through a shell, so
// no file name can change what runs. Its text comes through a pipe and is
// kept in a private temporary folder, under the PDF's name with its last
// three characters replaced by "txt": nothing is written next to the PDF, so
// a file of that name there is never touched and a PDF in a read-only folder
// imports.
//
// The converter is bounded and tied to its caller: it runs in a process
// group of its own that is killed when it takes longer than a time limit,
// when its text passes the input limit (at once, not after it has written it
// all), when the caller stops it, or when the caller ends (a signal, or
// killed outright: the converter goes with it).
#pragma once

#include "io/fileio.hpp"
#include "io/progress.hpp"

#include <chrono>
#include <cstdint>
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
/// the PDF, "-" (the text to standard output). A path starting with "-" gets
/// "./" in front so that it cannot be read as an option.
std::vector<std::string> converterargs(const std::string& converter, const std::string& pdfpath);

/// How long a conversion may take when nothing else is chosen.
inline constexpr std::chrono::seconds defaultpdftimeout{60};

/// What bounds a converter run.
struct converterlimits {
    /// The longest it may run; zero: as long as it takes.
    std::chrono::milliseconds time = defaultpdftimeout;
    /// The most output it may give.
    uint64_t maxbytes = defaultmaxinput;
};

/// How a converter run ended.
enum class runend {
    exited,       ///< it ended by itself; `status` is its exit status
    signalled,    ///< a signal ended it; `status` is the signal
    notstarted,   ///< it could not be started; `errors` says why
    timedout,     ///< it ran longer than the time limit and was stopped
    toolarge,     ///< its output passed the limit and it was stopped
    cancelled,    ///< the caller stopped it
    outputfailed, ///< its output could not be kept; `errors` says why
};

/// How a converter run ended, and what it said.
struct converterrun {
    runend end = runend::notstarted;
    int status = -1;
    std::string errors; ///< its error output, or why it could not be started or kept
    uint64_t bytes = 0; ///< the output kept
};

/// Runs a program with an argument list (the first is the program's path)
/// in a process group of its own, which dies with this process. Its input is
/// empty, its standard output goes to the descriptor `out` and its error
/// output is captured. It is stopped, its whole group killed, when it runs
/// longer than `limits.time`, when its output passes `limits.maxbytes`, or
/// when `tell` (told the milliseconds passed and the time limit's, a few
/// times a second) answers false.
[[nodiscard]] converterrun runprogram(const std::vector<std::string>& args, int out,
                                      const converterlimits& limits, const progress& tell = {});

/// What a finished run allows: nothing when the converter ended with status
/// 0 and gave text (take it in); otherwise the error to report, naming the
/// PDF: the converter's own error output, the limit it passed, "the PDF is
/// password-protected"; a cancelled run is `errorkind::cancelled`.
[[nodiscard]] std::optional<fileerror> conversionerror(const converterrun& run,
                                                       const std::string& pdfpath,
                                                       const converterlimits& limits);

/// Converts a PDF with the converter at `converter` into the text file
/// `txtpath` (made anew), within `limits`; the error, naming the PDF, if it
/// cannot be taken in.
[[nodiscard]] std::optional<fileerror> convertpdf(const std::string& converter,
                                                  const std::string& pdfpath,
                                                  const std::string& txtpath,
                                                  const converterlimits& limits,
                                                  const progress& tell = {});

} // namespace tarvok
