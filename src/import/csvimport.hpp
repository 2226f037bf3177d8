// Spotting lists kept in a spreadsheet and saved as CSV or TSV: one cue per
// record, with a mapping that says which column holds which cue field.
#pragma once

#include "cuelist/cuelist.hpp"
#include "import/timetext.hpp"
#include "timecode/vxsr.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

/// The cue fields a column can give.
enum class csvfield : size_t { number, character, in, out, line1, line2 };
inline constexpr size_t csvfieldcount = 6;

/// The fields' names, as the converter's "--columns" and the JSON write them.
inline constexpr std::array<std::string_view, csvfieldcount> csvfieldnames = {
    "number", "character", "in", "out", "line1", "line2"};

/// Which column (0-based) gives each cue field; none for a field not given.
/// `numbers` says what a plain whole number in the in and out columns
/// counts; none: a heading that names the unit ("Start (s)", "Seconds")
/// says it, and without one the column is refused.
struct csvmapping {
    std::array<std::optional<size_t>, csvfieldcount> column{};
    std::optional<numberunit> numbers;

    std::optional<size_t>& operator[](csvfield f) { return column[static_cast<size_t>(f)]; }
    const std::optional<size_t>& operator[](csvfield f) const {
        return column[static_cast<size_t>(f)];
    }
    bool empty() const;
    bool operator==(const csvmapping&) const = default;
};

/// The field a column heading names ("Cue #", "Character", "TC In",
/// "Dialogue", "Notes" ...), whatever its letter case; none for a heading
/// not known.
std::optional<csvfield> fieldofheading(std::string_view heading);

enum class csvheader { no, yes, automatic };

struct csvoptions {
    char delimiter = 0; ///< ',', ';' or tab; 0 detects it
    csvheader header = csvheader::automatic;
    /// None, or none of its columns: guessed from the headings or the content.
    std::optional<csvmapping> mapping;
    vxsr::tcstd std = vxsr::tcstd::fps25; ///< the counting standard times are read at
};

/// What the mapping dialog shows: the file read as the options say, its first
/// records and the mapping it would use.
struct csvpreview {
    char delimiter = ',';
    bool header = false;
    std::vector<std::string> headings; ///< the header row; empty without one
    std::vector<std::vector<std::string>> rows;
    size_t columns = 0; ///< the most fields any record read has
    csvmapping mapping;
    std::string error;
};

struct csvresult {
    cuelist cues;
    char delimiter = ',';
    bool header = false;
    std::vector<std::string> headings;
    size_t columns = 0; ///< the most fields any record has
    csvmapping mapping;
    std::vector<std::string> warnings;
    std::string error; ///< empty on success; on failure there are no cues

    bool ok() const { return error.empty(); }
};

/// Why bytes are a spreadsheet workbook rather than text (the ZIP signature
/// of ".xlsx" and ".ods", the compound file of ".xls"), if they are.
std::optional<std::string> workbookproblem(std::string_view bytes);

/// The first `rows` records after the header, for the mapping dialog.
[[nodiscard]] csvpreview previewcsv(std::string_view text, const csvoptions& opt, size_t rows);

/// Reads the cues. Headings are matched to fields without regard to letter
/// case and to a unit in brackets ("Cue", "No.", "#"; "Character", "Role",
/// "Name"; "TC In", "In", "Start (s)", "Timecode", and "Time" where no
/// heading names a timecode; "TC Out", "Out", "End"; "Dialogue", "Text",
/// "Line"; "Line 2", "Notes" ..., which is line 1 where no column gives
/// one); without a header or a known heading, time columns and short numbers
/// are recognised by their content, timecodes before other clock times. A
/// record of blank fields is passed over, and so is a record that repeats
/// one of another channel (a "Channel" column: a stereo track lists its
/// clips once per channel), counted in a warning. A missing number is the
/// one after the previous cue's; a time that cannot be read leaves the
/// cue's time empty with a warning naming the row; line breaks in a text
/// become the second line when no column gives one, blanks otherwise. An
/// empty text, a workbook, a quoted field left open, a mapping to a column
/// the file does not have, a time column of plain numbers whose unit is not
/// known, or no rows give an error.
[[nodiscard]] csvresult readcsv(std::string_view text, const csvoptions& opt);

/// Reads "number=1,character=2,in=3" (1-based columns, names as in
/// `csvfieldnames`), and "numbers=frames" or "numbers=seconds" for plain
/// numbers in the time columns, into a mapping; the error says what is
/// wrong.
[[nodiscard]] std::optional<std::string> parsemapping(std::string_view text, csvmapping& out);

/// The mapping written back as `parsemapping` reads it.
std::string mappingtext(const csvmapping& m);

} // namespace tarvok
