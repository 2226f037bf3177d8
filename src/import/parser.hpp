// Finding the cues in the raw line list: the first-block analysis, which works
// out the layout of the first cue, and the Build, which turns the raw rows into
// cue records whose text pieces are joined with "|" in the first text line.
#pragma once

#include "cuelist/cuedata.hpp"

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

/// What the first-block analysis reads and overwrites.
struct analysis {
    int32_t q1start = 0;  ///< in: the row the search starts at; out: the first cue's first row
    int32_t q1end = 0;    ///< out: the first cue's last row, as far as can be told
    int32_t qnum1st = 0;  ///< out: 0 no cue number, 1 number at or above the timecode, 2 below
    int32_t tcformat = 0; ///< in/out: set by every timecode found
    uint8_t tcsep = 0;    ///< in/out: set by every timecode found
    bool out2 = false;    ///< in/out: "Outpoint on new line"
    std::string starttc;  ///< out: the first timecode of the first timecode row, or empty
    bool done = false;    ///< out: false when there were no rows (only `qnum1st` was set)
};

/// The first-block analysis over the raw rows. Cue numbers are found with the
/// cue-length setting `cuelen` ("Cue len" button index, as `splitqnum` takes it).
void initialparse(const std::vector<std::string>& rows, int32_t cuelen, analysis& st);

/// The Build's options.
struct buildoptions {
    bool out2 = false;  ///< "Outpoint on new line"
    bool fdate = false; ///< keep lines containing "date"
    bool fyear = false; ///< keep lines containing the year
    bool fpage = false; ///< keep lines containing "page"
    std::string syear;  ///< the current year as text
    uint8_t tcsep = 0;  ///< the timecode separator to look for
};

/// Whether the Build skips a trimmed line: empty, excluded by an "Include"
/// option, or holding "edicue" or "frame rate" (letter case ignored).
bool skipline(std::string_view line, const buildoptions& opt);

/// The Build: reads the rows from `first` to the end and returns one cue per
/// cue found. Always gives at least one cue (an empty one numbered 1 when
/// nothing was read).
qarray_t parselist(const std::vector<std::string>& rows, size_t first, const buildoptions& opt,
                   int32_t cuelen);

} // namespace tarvok
