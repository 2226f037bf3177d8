#include "import/listcolumns.hpp"

#include "import/csvimport.hpp"
#include "import/cueword.hpp"
#include "import/printedrows.hpp"
#include "import/tcwords.hpp"
#include "text/textutil.hpp"
#include "timecode/splittc.hpp"

#include <algorithm>
#include <array>

namespace tarvok {

namespace {

/// Rows that start cues looked at for the columns.
constexpr size_t headrows = 40;
/// How far down from the first cue they are looked for.
constexpr int32_t searchrows = 400;
/// How far a cell may stand right of its column's start.
constexpr size_t slack = 2;

bool skipped(const tablesearch& where, int32_t row) {
    return where.skip &&
           std::binary_search(where.skip->begin(), where.skip->end(), static_cast<uint32_t>(row));
}

/// The cells of a raw row, where it stood on its line.
void rowcells(const rowlist& rows, int32_t row, std::vector<rowcell>& cells) {
    const auto r = static_cast<size_t>(row);
    cellsof(rows[r], marginof(rows, r).indent, cells);
}

/// Whether a row starts a cue: it holds a timecode, or starts with a number.
bool startscue(std::string_view row, const tablesearch& where) {
    if (iscuenumberword(firstword(row), where.cuelen)) return true;
    for (size_t at = row.find_first_of(":;"); at != std::string_view::npos;
         at = row.find_first_of(":;", at + 1))
        if (at >= 2 && istimecodeat(row, at - 2, where.sep)) return true;
    return false;
}

/// A column start that the cells of many rows share, with their kinds.
struct starts {
    size_t col;
    size_t cells = 0;
    std::array<size_t, 3> kinds{};
};

} // namespace

void cellsof(std::string_view row, size_t indent, std::vector<rowcell>& cells) {
    cells.clear();
    size_t col = indent, i = 0;
    while (i < row.size()) {
        // A cell: up to two blanks in a row, or a tab.
        const size_t from = i;
        const size_t at = col;
        while (i < row.size() && row[i] != '\t' &&
               !(row[i] == ' ' && i + 1 < row.size() && row[i + 1] == ' ')) {
            if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) ++col;
            ++i;
        }
        const std::string_view text = trimright(row.substr(from, i - from));
        if (!text.empty()) cells.push_back({at, text});
        // The blanks and tabs up to the next cell.
        while (i < row.size() && (row[i] == ' ' || row[i] == '\t')) {
            col = row[i] == '\t' ? (col / 8 + 1) * 8 : col + 1;
            ++i;
        }
    }
}

std::string_view columnkindname(columnkind kind) {
    switch (kind) {
    case columnkind::number:
        return "number";
    case columnkind::timecodes:
        return "timecodes";
    case columnkind::text:
        break;
    }
    return "text";
}

std::string_view columnname(const listcolumn& column) {
    return column.heading.empty() ? columnkindname(column.kind) : column.heading;
}

columnkind cellkind(std::string_view cell, int32_t cuelen, uint8_t sep) {
    if (iscuenumberword(cell, cuelen)) return columnkind::number;
    std::string rest(cell);
    int times = cutplaceholders(rest);
    while (!vxsr::splittc(rest, sep).empty()) ++times;
    if (times > 0 && (rest.empty() || isseparator(rest))) return columnkind::timecodes;
    return columnkind::text;
}

size_t columnat(const std::vector<listcolumn>& columns, size_t col) {
    size_t k = 0;
    while (k + 1 < columns.size() && columns[k + 1].start <= col + slack) ++k;
    return k;
}

listtable findtable(const rowlist& rows, const tablesearch& where) {
    listtable table;
    const auto count = static_cast<int32_t>(rows.size());
    if (where.first < 0 || where.first >= count) return table;
    // Tabs keep fields apart as they stand: a tab-separated list is none.
    if (rows[static_cast<size_t>(where.first)].find('\t') != std::string_view::npos) return table;
    std::vector<rowcell> cells;
    rowcells(rows, where.first, cells);
    const auto textcells = std::count_if(cells.begin(), cells.end(), [&](const rowcell& c) {
        return cellkind(c.text, where.cuelen, where.sep) == columnkind::text;
    });
    if (textcells < 2) return table;
    // Rows of the first cue that start in its first column are no wrapped cells.
    const size_t firstcol = cells.front().col;
    for (int32_t r = where.first + 1; r <= where.last && r < count; ++r) {
        if (skipped(where, r)) continue;
        rowcells(rows, r, cells);
        if (!cells.empty() && cells.front().col <= firstcol + slack) return table;
    }

    // Where the cells of the rows that start cues start.
    std::vector<starts> found;
    size_t heads = 0;
    for (int32_t r = where.first; r < count && r < where.first + searchrows && heads < headrows;
         ++r) {
        if (skipped(where, r) || !startscue(rows[static_cast<size_t>(r)], where)) continue;
        ++heads;
        rowcells(rows, r, cells);
        for (const rowcell& c : cells) {
            const auto kind = static_cast<size_t>(cellkind(c.text, where.cuelen, where.sep));
            auto it = std::find_if(found.begin(), found.end(), [&](const starts& s) {
                return c.col + slack >= s.col && c.col <= s.col + slack;
            });
            if (it == found.end()) it = found.insert(found.end(), starts{c.col});
            it->col = std::min(it->col, c.col);
            ++it->cells;
            ++it->kinds[kind];
        }
    }
    const size_t least = heads >= 5 ? std::max<size_t>(2, heads / 5) : 1;
    std::sort(found.begin(), found.end(),
              [](const starts& a, const starts& b) { return a.col < b.col; });
    for (const starts& s : found) {
        if (s.cells < least) continue;
        const auto most = std::max_element(s.kinds.begin(), s.kinds.end()) - s.kinds.begin();
        table.columns.push_back({s.col, static_cast<columnkind>(most), {}});
    }
    if (table.columns.empty()) return table;

    // A heading row just above the first cue names the columns, and adds
    // those its cues left empty.
    for (int32_t r = where.first - 1; r >= 0 && r >= where.first - 4; --r) {
        rowcells(rows, r, cells);
        const auto named = std::count_if(cells.begin(), cells.end(), [](const rowcell& c) {
            return fieldofheading(c.text).has_value();
        });
        if (named < 2) continue;
        table.headingrow = r;
        for (const rowcell& c : cells) {
            size_t k = columnat(table.columns, c.col);
            if (c.col > table.columns[k].start + slack && k + 1 == table.columns.size()) {
                table.columns.push_back({c.col, columnkind::text, {}});
                k = table.columns.size() - 1;
            }
            if (table.columns[k].heading.empty()) table.columns[k].heading = c.text;
        }
        break;
    }
    return table;
}

} // namespace tarvok
