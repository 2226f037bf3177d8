/*
 * Turns the cue list into spreadsheet rows: putrows writes the header row, then one row per cue,
 * with the duration text and four GPO cells read from the bits of gpoenab. Each cell goes through
 * csvfield, which puts an apostrophe before formula-like text and quotes any cell holding the
 * delimiter, a double quote, CR or LF. Writecsv adds the UTF-8 mark and uses commas, while tsvtext
 * uses tabs and no mark. csvtext and savecsv send Writecsv's output to a string or, through
 * writestream, to a file.
 */
#include "output/csvfile.hpp"

#include "cuelist/cuespan.hpp"
#include "io/encoding.hpp"
#include "io/fileio.hpp"

#include <array>
#include <sstream>

namespace tarvok {

namespace {

constexpr std::string_view crlf = "\r\n";
constexpr std::string_view gpoon = "on";
constexpr std::string_view gpooff = "off";
constexpr int gpocount = 4;

bool isasciiletter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

/// A dash, a blank, then a letter (any non-ASCII character counts: the
/// letters of other scripts are all there).
bool dialoguedash(std::string_view text) {
    if (text.size() < 3 || text[0] != '-' || text[1] != ' ') return false;
    const char c = text[2];
    const bool letter = isasciiletter(c) || static_cast<unsigned char>(c) >= 0x80;
    // A "(" or "|" anywhere makes even a dialogue dash count as a formula, so "- Hi (x" is still
    // guarded.
    return letter && text.find_first_of("(|") == std::string_view::npos;
}

void putrow(std::ostream& os, const std::string_view* cells, size_t n, char delimiter) {
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) os << delimiter;
        os << csvfield(cells[i], delimiter);
    }
    os << crlf;
}

/// The header row and a row per cue, cells apart by `delimiter`.
void putrows(std::ostream& os, const cuelist& qarray, vxsr::tcstd std, char delimiter) {
    putrow(os, csvheader, std::size(csvheader), delimiter);
    for (const cuedata& q : qarray) {
        const std::string duration = durationtext(q, std);
        std::array<std::string_view, std::size(csvheader)> cells{
            q.qnum, q.qchar, q.qin, q.qout, duration, q.qline1, q.qline2};
        // The last gpocount cells take bit g of gpoenab in order: gpoenab 5 (binary 0101) gives
        // on, off, on, off.
        for (int g = 0; g < gpocount; ++g)
            cells[cells.size() - gpocount + static_cast<size_t>(g)] =
                (q.gpoenab >> g) & 1 ? gpoon : gpooff;
        putrow(os, cells.data(), cells.size(), delimiter);
    }
}

} // namespace

bool csvformula(std::string_view text) {
    if (text.empty()) return false;
    switch (text.front()) {
    case '=':
    case '+':
    case '@':
    case '\t':
    case '\r':
        return true;
    case '-':
        return !dialoguedash(text);
    default:
        return false;
    }
}

std::string csvfield(std::string_view text, char delimiter) {
    std::string cell;
    // The apostrophe goes in before the quoting check, so it ends up inside the quotes: =1,2 is
    // written as "'=1,2".
    if (csvformula(text)) cell += '\'';
    cell += text;
    // The trailing '\0' only ends the set as a C string for find_first_of, so a NUL in the text
    // does not cause quoting.
    const char special[] = {delimiter, '"', '\r', '\n', '\0'};
    if (cell.find_first_of(special) == std::string::npos) return cell;
    std::string quoted = "\"";
    for (char c : cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

void Writecsv(std::ostream& os, const cuelist& qarray, vxsr::tcstd std) {
    // 1. Byte-order mark and header row. 2. One row per cue.
    os << utf8bom;
    putrows(os, qarray, std, ',');
}

std::string tsvtext(const cuelist& qarray, vxsr::tcstd std) {
    std::ostringstream os;
    putrows(os, qarray, std, '\t');
    return std::move(os).str();
}

std::string csvtext(const cuelist& qarray, vxsr::tcstd std) {
    std::ostringstream os;
    Writecsv(os, qarray, std);
    return std::move(os).str();
}

std::optional<fileerror> savecsv(const std::string& path, const cuelist& qarray, vxsr::tcstd std,
                                 protectedfile mode) {
    return writestream(path, mode, [&](std::ostream& os) { Writecsv(os, qarray, std); });
}

} // namespace tarvok
