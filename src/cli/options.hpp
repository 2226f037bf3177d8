// The converter's command line: what the user asked for, checked and turned
// into the values the document takes.
#pragma once

#include "cuelist/cuedata.hpp"
#include "import/csvimport.hpp"
#include "import/doctype.hpp"
#include "import/parsetemplate.hpp"
#include "import/pdfimport.hpp"
#include "io/encodinglist.hpp"
#include "io/fileio.hpp"
#include "output/cuesheets.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvokcli {

enum class outkind { mid, vxl, json, csv, pdf };

/// One output: a path (for `-o`, a pattern with placeholders; for an input's
/// output, the file), what it holds, and whether it goes to standard output
/// ("-" for the JSON, "-.mid" and the like for the others).
struct outspec {
    std::string path;
    outkind kind = outkind::json;
    bool tostdout = false;
};

/// What goes to standard error besides the failures.
enum class verbosity {
    quiet,   ///< nothing: the warnings are left out
    normal,  ///< the warnings
    verbose, ///< the warnings, and what each input gave and where it went
};

/// The name standing for standard input as INPUT, and for standard output in `-o`.
inline constexpr std::string_view stdstream = "-";

struct cliopts {
    std::vector<std::string> inputs;   ///< each converted on its own; "-" is standard input
    std::optional<tarvok::doctype> as; ///< empty: by the input's name
    uint64_t maxinput = tarvok::defaultmaxinput; ///< larger inputs are refused
    /// A PDF's conversion is stopped after this; zero: as long as it takes.
    std::chrono::milliseconds pdftimeout = tarvok::defaultpdftimeout;

    // Text and PDF imports.
    int32_t cuelen = 0; ///< "Cue len" button index
    std::optional<int32_t> startrow;
    std::optional<bool> out2; ///< empty: as the analysis leaves it
    bool fdate = false;
    bool fyear = false;
    bool fpage = false;
    std::optional<std::string> year;
    bool defaultzero = false;

    // Every import.
    std::optional<tarvok::textenc> encoding; ///< empty: Automatic, the setting missing

    // Session exports.
    std::optional<std::vector<std::string>> tracks; ///< empty: the default choice
    bool scenemarkers = false;
    bool muted = false;

    // CSV and TSV files.
    char delimiter = 0; ///< 0: detected
    tarvok::csvheader header = tarvok::csvheader::automatic;
    std::optional<tarvok::csvmapping> columns; ///< empty: guessed

    // After the import.
    std::vector<tarvok::gridtick> ticks;
    bool autotemplate = false; ///< `--template auto`: the template the cues suggest
    /// Hints (the template the cues suggest) are told as warnings, not only
    /// with --verbose: standard error is a terminal.
    bool hints = false;
    std::optional<tarvok::column> sortcol;
    bool renumber = false;
    int32_t rate = 0; ///< frame-rate entry 0 to 7
    bool ratechosen = false; ///< `--rate` given: it stands over a rate the list names
    std::optional<std::string> start;
    int32_t from = 0;
    bool notes = true;

    /// Only this character's cues go into every output ("": those without one).
    std::optional<std::string> character;

    // Cue sheets.
    tarvok::sheetlayout sheets = tarvok::sheetlayout::percharacter;
    std::optional<tarvok::papersize> paper; ///< empty: the locale's
    std::string date;                       ///< printed on the sheets
    std::string created;                    ///< the PDF's creation date; empty: now

    std::vector<outspec> outputs; ///< patterns; empty: the JSON to standard output
    std::string outdir;           ///< relative outputs go into it; empty: the working folder
    bool noclobber = false;       ///< an output file that exists is not replaced
    bool strict = false;          ///< an input that gives no cue fails (exit status 3)
    verbosity talk = verbosity::normal;
    bool raw = false;
};

/// The paper of the locale (LC_ALL, LC_PAPER, LANG) and today's date
/// (YYYY-MM-DD) for the cue sheets, where the command line did not choose;
/// SOURCE_DATE_EPOCH, when set, gives the date and the PDF's creation date.
/// Returns the reason when SOURCE_DATE_EPOCH holds no time.
[[nodiscard]] std::optional<std::string> fromenvironment(cliopts& opts);

/// The outcome of reading the command line: the options to run with, or an
/// exit status with what to print (help and version go to standard output,
/// errors to standard error as one line).
struct parseresult {
    std::optional<cliopts> opts;
    int status = 0;
    std::string out;
    std::string err;
};

[[nodiscard]] parseresult parseargs(int argc, const char* const* argv);

} // namespace tarvokcli
