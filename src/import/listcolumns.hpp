// Dialogue lists laid out as tables (cue, character, in and out times,
// dialogue, notes), as the PDF converter's layout mode writes them: columns
// kept apart by runs of blanks, a cell that wraps going on in the rows below
// at its column.
#pragma once

#include "text/rowlist.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

/// A run of a row's text that two blanks or more, or a tab, keep apart from
/// the rest.
struct rowcell {
    size_t col = 0; ///< where it starts on its line, in characters
    std::string_view text;
};

/// The cells of a trimmed row that stood `indent` characters in, in order.
void cellsof(std::string_view row, size_t indent, std::vector<rowcell>& cells);

/// What the cells of a column hold.
enum class columnkind : int32_t {
    text = 0,
    number = 1,    ///< cue numbers
    timecodes = 2, ///< timecodes, maybe two with a separator word, or placeholders
};

struct listcolumn {
    size_t start = 0; ///< where its cells start, in characters
    columnkind kind = columnkind::text;
    std::string heading; ///< what the list's heading row calls it; empty without one
    bool operator==(const listcolumn&) const = default;
};

/// A kind's name as the converter's JSON gives it: "text", "number" or "timecodes".
std::string_view columnkindname(columnkind kind);

/// A column's name in messages: its heading, else its kind's name.
std::string_view columnname(const listcolumn& column);

/// The kind of content of a cell (cue numbers of the "Cue len" setting
/// `cuelen`, timecodes with the separator `sep`).
columnkind cellkind(std::string_view cell, int32_t cuelen, uint8_t sep);

/// The column of a cell that starts at `col`: the last one that starts at
/// most two characters right of it (a wrapped line may stand a little off);
/// the first for a cell left of all of them.
size_t columnat(const std::vector<listcolumn>& columns, size_t col);

/// Where to look for a table: the first cue's rows, the rows no one reads,
/// how numbers and timecodes are written.
struct tablesearch {
    int32_t first = 0;                           ///< the first cue's first row
    int32_t last = 0;                            ///< its last row
    const std::vector<uint32_t>* skip = nullptr; ///< rows to pass over, in order
    int32_t cuelen = 0;
    uint8_t sep = ':';
};

/// A list's table: its columns and the row of their headings.
struct listtable {
    std::vector<listcolumn> columns; ///< empty: the list is no table
    int32_t headingrow = -1;         ///< -1: no heading row
};

/// The table of a list whose first cue's first row holds two cells of text
/// or more (a character and dialogue) and no tab (tab-separated fields are
/// read as they stand), and whose other rows start right of the first
/// column (cells that wrap). The columns are where the cells of
/// the rows that start cues start, as the first forty show them, and where
/// a heading row above the first cue names a column ("Character",
/// "Dialogue", "TC In", "Note" ...); each is of the kind most of its cells
/// are.
listtable findtable(const rowlist& rows, const tablesearch& where);

} // namespace tarvok
