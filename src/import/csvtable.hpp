// Delimited text as spreadsheets write it: records of fields apart by a comma,
// a semicolon or a tab, with the quoting rules of RFC 4180 (a field in double
// quotes may hold the delimiter, line breaks and doubled quotes).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

inline constexpr char tabdelimiter = '\t';

struct csvrecord {
    std::vector<std::string> fields;
    size_t row = 0; ///< 1-based row as a spreadsheet counts it, blank rows included
};

struct csvtable {
    std::vector<csvrecord> records; ///< blank lines left out
    std::string error;              ///< a quoted field left open; empty when read
};

/// Splits UTF-8 text (a byte-order mark skipped) into records. Records end
/// at CR LF, LF or CR outside quotes; inside quotes a line break is kept as
/// "\n". A quote that does not open a field is an ordinary character, and so
/// is text after a closing quote. A quoted field still open at the end of the
/// text is an error. At most `limit` records are read when it is given.
[[nodiscard]] csvtable splitcsv(std::string_view text, char delimiter,
                                std::optional<size_t> limit = std::nullopt);

/// The delimiter that splits the first records into the same number of
/// fields most often: tab, then ";", then "," on a tie; "," for text that no
/// delimiter splits.
char detectdelimiter(std::string_view text);

/// A line's tab-separated fields, each trimmed: views of the line.
std::vector<std::string_view> tabfields(std::string_view line);

/// A column heading as it is compared: lower case, without the parts in
/// brackets ("Start (s)" is "start"), "-" and "_" as blanks, runs of blanks
/// made one, a trailing "." or ":" dropped.
std::string headingkey(std::string_view heading);

} // namespace tarvok
