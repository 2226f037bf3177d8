// Printable cue sheets (PDF): a cover page listing the characters with their
// cue counts and total duration, then either one section per character (each
// actor's own cues, the cues without a character in a section of their own)
// or the whole list in one table.
//
// Every page has a header (the section's heading, "page N of M" within the
// section, the source file, the frame rate, the start timecode and the date)
// and a table of cue number, in, out, duration and text, with empty columns
// for takes and notes. Text wraps and is never cut: a cue goes whole to the
// next page, and only a cue longer than a page is divided, at a line of text,
// and continued over as many pages as it takes, up to `mostcuepages`; a
// longer cue is refused. What a cue holds prints visibly (`printable`). The
// layout is pango's, so any script the installed fonts cover comes out as
// text, and the characters no font has are named in a warning; cairo writes
// the PDF without a display.
#pragma once

#include "cuelist/cuelist.hpp"
#include "io/fileerror.hpp"
#include "io/fileio.hpp"
#include "output/libloader.hpp"
#include "timecode/vxsr.hpp"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

enum class papersize { a4, letter };

enum class sheetlayout {
    percharacter, ///< one section per character
    single,       ///< the whole list in one table, with a character column
};

/// The choices a user makes for the cue sheets.
struct sheetchoice {
    papersize paper = papersize::a4;
    sheetlayout layout = sheetlayout::percharacter;

    bool operator==(const sheetchoice&) const = default;
};

/// Width and height of a paper size in points.
struct paperpoints {
    double width;
    double height;
};
paperpoints pointsof(papersize paper);

/// The locale that decides the paper: the first of LC_ALL, LC_PAPER and LANG
/// that is set and not empty (the order in which they override each other);
/// empty when none is. Null pointers count as not set.
std::string_view paperlocale(const char* lcall, const char* lcpaper, const char* lang);

/// The paper of a locale such as "en_US.UTF-8": US Letter in the territories
/// that use it (the United States and Canada, Mexico, Puerto Rico, Central
/// America and a few of South America, the Philippines), A4 everywhere else,
/// "C" and "POSIX" included.
papersize paperoflocale(std::string_view locale);

/// What goes on the sheets besides the cues. The date is printed as given.
struct sheetjob {
    papersize paper = papersize::a4;
    sheetlayout layout = sheetlayout::percharacter;
    std::string source;    ///< the source file's name
    std::string ratelabel; ///< the frame-rate entry, e.g. "25 fps"
    std::string tcstart;   ///< the start timecode
    std::string date;
    /// The PDF's creation date, "YYYY-MM-DDThh:mm:ssZ"; empty: the time of writing.
    std::string created;
};

/// The date of reproducible outputs: what SOURCE_DATE_EPOCH (its value given
/// in `epoch`, null when unset) says, as the sheets print it and as the
/// PDF's creation date. Two runs with the same value give the same bytes.
struct sourcedate {
    std::string day;     ///< "YYYY-MM-DD" (UTC)
    std::string created; ///< "YYYY-MM-DDThh:mm:ssZ"
};

/// The date SOURCE_DATE_EPOCH gives; nothing when it is unset or empty. A
/// value that is no whole number of seconds from 1970 gives the reason in
/// `error`.
[[nodiscard]] std::optional<sourcedate> sourcedateof(const char* epoch, std::string& error);

/// The heading of the cover page, and of the single table's pages.
inline constexpr std::string_view coverheading = "Cue sheets";

/// The most pages one cue's row may take: the sheets of a list with a longer
/// one (a whole script taken in as one cue) are refused, naming the cue.
inline constexpr size_t mostcuepages = 20;

/// What the user should know about sheets that were written: the characters
/// that no installed font has, which print as boxes.
using sheetwarnings = std::vector<std::string>;

/// Writes the PDF to a stream; durations use the counting standard `std`.
/// Returns the reason when the PDF cannot be made or written, when a cue is
/// too long to print, or when the libraries that lay it out cannot be loaded
/// (they are, on the first call). `warnings`, if given, is told what the
/// user should know about sheets that were written.
[[nodiscard]] std::optional<std::string> Writecuesheets(std::ostream& os, const cuelist& qarray,
                                                        const sheetjob& job, vxsr::tcstd std,
                                                        sheetwarnings* warnings = nullptr);

/// The same with the libraries opened by `loader`, on every call.
[[nodiscard]] std::optional<std::string> Writecuesheets(std::ostream& os, const cuelist& qarray,
                                                        const sheetjob& job, vxsr::tcstd std,
                                                        const libloader& loader,
                                                        sheetwarnings* warnings = nullptr);

/// Writes the PDF file; an existing file is replaced only on success, and a
/// write-protected one only when `mode` says so.
[[nodiscard]] std::optional<fileerror> savecuesheets(const std::string& path,
                                                     const cuelist& qarray, const sheetjob& job,
                                                     vxsr::tcstd std, protectedfile mode,
                                                     sheetwarnings* warnings = nullptr);

} // namespace tarvok
