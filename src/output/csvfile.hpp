// The cue list as a spreadsheet file: comma-separated values (RFC 4180), UTF-8
// with a byte-order mark so that spreadsheets pick the encoding, CR LF line ends.
//
// 1. The header row: "Cue", "Character", "In", "Out", "Duration", "Line 1",
//    "Line 2", "GPO 1" ... "GPO 4".
// 2. One row per cue in list order: the texts as the list holds them, the
//    duration as a timecode text (empty when the cue has none, see cuespan.hpp),
//    and each GPO enable as "on" or "off", so that every cell says what it
//    holds and a spreadsheet filter offers both values.
//
// Every cell goes through `csvfield`: a text a spreadsheet would run as a
// formula gets an apostrophe in front, then a text holding a comma, a double
// quote or a line break is quoted, its double quotes doubled.
#pragma once

#include "cuelist/cuelist.hpp"
#include "io/fileerror.hpp"
#include "io/fileio.hpp"
#include "timecode/vxsr.hpp"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace tarvok {

/// The cells of the header row, in order.
inline constexpr std::string_view csvheader[] = {"Cue",      "Character", "In",     "Out",
                                                 "Duration", "Line 1",    "Line 2", "GPO 1",
                                                 "GPO 2",    "GPO 3",     "GPO 4"};

/// Whether a spreadsheet would take the text for a formula: it starts with
/// "=", "+", "@", a tab or a CR, or with "-" unless it is a dialogue dash (a
/// dash, a blank and a letter, in a text with no "(" or "|", which a formula
/// needs to call anything).
bool csvformula(std::string_view text);

/// One cell as written: guarded, then quoted where it holds the delimiter, a
/// double quote or a line break.
std::string csvfield(std::string_view text, char delimiter = ',');

/// Writes the file's bytes; durations use the counting standard `std`.
void Writecsv(std::ostream& os, const cuelist& qarray, vxsr::tcstd std);

/// The file's bytes.
std::string csvtext(const cuelist& qarray, vxsr::tcstd std);

/// The same rows apart by tabs, without the byte-order mark: cues on the
/// clipboard, as spreadsheets paste them.
std::string tsvtext(const cuelist& qarray, vxsr::tcstd std);

/// Writes the file; an existing file is replaced only on success, and a
/// write-protected one only when `mode` says so.
[[nodiscard]] std::optional<fileerror> savecsv(const std::string& path, const cuelist& qarray,
                                               vxsr::tcstd std, protectedfile mode);

} // namespace tarvok
