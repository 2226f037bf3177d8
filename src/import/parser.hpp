// Finding the cues in the raw line list: the first-block analysis, which works
// out the layout of the first cue, and the Build, which turns the raw rows into
// cue records whose text pieces are joined with "|" in the first text line.
#pragma once

#include "cuelist/cuelist.hpp"
#include "import/listcolumns.hpp"
#include "io/progress.hpp"
#include "text/rowlist.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

/// The separator style of a timecode: the "Timecode Format" entry (1 ":",
/// 2 ";", 3 blank) and the separator byte itself.
struct tcstyle {
    int32_t format = 0;
    uint8_t sep = 0;
};

/// Whether a line holds a timecode: three pairs of digits, each of the first
/// two followed by ":", ";" or a blank, and the third followed by one of them,
/// which gives the style. The frames are not looked at.
std::optional<tcstyle> Findtc(std::string_view line);

/// Replaces every tab of the text with "|".
void Replacetab(std::string& text);

/// Where a cue's number stands against its timecode (`analysis::qnum1st`).
enum cuelayout : int32_t {
    layout_nonumber = 0,      ///< no cue number: the cue starts at its timecode row
    layout_numberfirst = 1,   ///< the number on the timecode's row or a row above it
    layout_timecodefirst = 2, ///< the number on a row below the timecode
};

/// A layout's name as the converter's JSON gives it: "no-number",
/// "number-first" or "timecode-first".
std::string_view cuelayoutname(int32_t layout);

/// Where the first cue's number stands in its row: the Build takes a number
/// only there, so that digits in the dialogue stay text.
enum class numberplace : int32_t {
    anyrow = 0,         ///< anywhere in any row (no analysis has run)
    rowstart = 1,       ///< the row's first word
    aftertimecodes = 2, ///< the first word after the row's timecodes
    timecoderows = 3,   ///< anywhere in a row that also holds a timecode
};

/// The layout of the first cue: what the first-block analysis reads and
/// overwrites, and what the Build follows.
struct analysis {
    int32_t q1start = 0;  ///< in: the row the search starts at; out: the first cue's first row
    int32_t q1end = 0;    ///< out: the first cue's last row, as far as can be told
    int32_t qnum1st = layout_nonumber; ///< out: the cue's layout (`cuelayout`)
    int32_t tcformat = 0; ///< in/out: set by every timecode found
    uint8_t tcsep = 0;    ///< in/out: set by every timecode found; the Build splits with it
    bool out2 = false;    ///< in/out: "Outpoint on new line"; the Build follows it
    /// out: "Outpoint on new line" was ticked by the second cue
    bool out2second = false;
    /// out: the rows of page headers and footers, in order: neither the
    /// analysis nor the Build reads them
    std::vector<uint32_t> furniture;
    /// out: the columns of a list laid out as a table, whose cells the Build
    /// takes as pieces; empty for any other list
    std::vector<listcolumn> columns;
    /// out: where the first cue's number stands; the Build takes numbers only there
    numberplace numplace = numberplace::anyrow;
};

/// The first-block analysis over the raw rows. Cue numbers are found with the
/// cue-length setting `cuelen` ("Cue len" button index, as `splitqnum` takes it).
/// Returns the first timecode of the first timecode row (empty when there is
/// none); without rows only `qnum1st` is set, to 0, and nothing is returned.
std::optional<std::string> initialparse(const rowlist& rows, int32_t cuelen,
                                        analysis& st);

/// The Build's "Include" options: which lines it keeps that it would skip.
struct buildoptions {
    bool fdate = false; ///< keep lines containing "date"
    bool fyear = false; ///< keep lines containing the year
    bool fpage = false; ///< keep lines containing "page"
    std::string syear;  ///< the current year as text
};

/// Whether the Build skips a trimmed line: empty, excluded by an "Include"
/// option, or holding "edicue" or "frame rate" (letter case ignored).
bool skipline(std::string_view line, const buildoptions& opt);

/// The rows a Build left out because an "Include" box was not ticked: those
/// holding "date", the year, "page" (a row is counted once, by the first of
/// them it holds).
struct skippedrows {
    size_t date = 0;
    size_t year = 0;
    size_t page = 0;

    size_t total() const { return date + year + page; }
    bool operator==(const skippedrows&) const = default;
};

/// The Build: reads the rows from `first` to the end in the layout the
/// analysis found and returns one cue per cue found. Always gives at least one
/// cue (an empty one numbered 1 when nothing was read). `report`, if given,
/// is told the rows read of those to read every `progressstride` rows; none
/// when it stops the Build. `skipped`, if given, counts the rows the
/// "Include" boxes left out.
std::optional<cuelist> parselist(const rowlist& rows, size_t first, const analysis& layout,
                                 const buildoptions& opt, int32_t cuelen,
                                 const progress& report = {}, skippedrows* skipped = nullptr);

} // namespace tarvok
