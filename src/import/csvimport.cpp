/*
 * Reads a delimited text table into cues. prepare checks the text, picks the delimiter, splits the
 * text into records, decides whether the first record is a header and builds the column mapping;
 * previewcsv and readcsv both start from prepare. The mapping comes from the options, else from
 * the headings, else from the content. readcsv then checks the mapping against the table, settles
 * what plain numbers in the time columns count, and makes one cue per nonblank record, dropping
 * records that repeat a clip of another channel. parsemapping and mappingtext turn a mapping into
 * and out of its FIELD=COLUMN text, where columns count from 1 instead of 0.
 */
#include "import/csvimport.hpp"

#include "import/csvtable.hpp"
#include "import/cuenumber.hpp"
#include "import/timetext.hpp"
#include "io/encoding.hpp"
#include "text/textutil.hpp"

#include <algorithm>
#include <set>
#include <span>

namespace tarvok {

namespace {

constexpr std::string_view zipsignature = "PK\x03\x04";
constexpr std::string_view compoundsignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
// Only the first 50 data records are looked at when a mapping is guessed from the content.
constexpr size_t guessrecords = 50;
/// The mapping's item that says what plain numbers in the times count.
constexpr std::string_view numberskey = "numbers";
// A cell of at most 8 characters with no space counts as number-like.
constexpr size_t shortnumber = 8;

/// The heading names each field is recognised by, after `headingkey`. Of
/// two headings for one field the one of lower rank wins: a timecode column
/// over a "Time" column, which may hold the time of day.
struct headingname {
    std::string_view name;
    csvfield field;
    int rank = 0;
};
// The key headingkey makes of a heading is compared against these names in order. Entries given no
// rank have rank 0, which outranks the rank-1 names for in.
constexpr headingname headingnames[] = {
    {"cue", csvfield::number},
    {"cue no", csvfield::number},
    {"cue nr", csvfield::number},
    {"cue number", csvfield::number},
    {"cue #", csvfield::number},
    {"cue id", csvfield::number},
    {"no", csvfield::number},
    {"nr", csvfield::number},
    {"number", csvfield::number},
    {"num", csvfield::number},
    {"#", csvfield::number},
    {"id", csvfield::number},
    {"loop", csvfield::number},
    {"loop no", csvfield::number},
    {"qn", csvfield::number},
    {"character", csvfield::character},
    {"char", csvfield::character},
    {"role", csvfield::character},
    {"name", csvfield::character},
    {"character name", csvfield::character},
    {"speaker", csvfield::character},
    {"part", csvfield::character},
    {"cn", csvfield::character},
    {"tc in", csvfield::in},
    {"in", csvfield::in},
    {"start", csvfield::in},
    {"timecode in", csvfield::in},
    {"time in", csvfield::in},
    {"in point", csvfield::in},
    {"in time", csvfield::in},
    {"start time", csvfield::in},
    {"start tc", csvfield::in},
    {"in tc", csvfield::in},
    {"tc", csvfield::in},
    {"timecode", csvfield::in},
    {"record in", csvfield::in},
    {"rec in", csvfield::in},
    {"source in", csvfield::in},
    {"begin", csvfield::in},
    {"time code", csvfield::in},
    {"time", csvfield::in, 1},
    {"seconds", csvfield::in, 1},
    {"position", csvfield::in, 1},
    {"location", csvfield::in, 1},
    {"tc out", csvfield::out},
    {"out", csvfield::out},
    {"end", csvfield::out},
    {"timecode out", csvfield::out},
    {"time out", csvfield::out},
    {"out point", csvfield::out},
    {"out time", csvfield::out},
    {"end time", csvfield::out},
    {"end tc", csvfield::out},
    {"out tc", csvfield::out},
    {"record out", csvfield::out},
    {"rec out", csvfield::out},
    {"source out", csvfield::out},
    {"stop", csvfield::out},
    {"dialogue", csvfield::line1},
    {"dialog", csvfield::line1},
    {"text", csvfield::line1},
    {"line", csvfield::line1},
    {"line 1", csvfield::line1},
    {"line1", csvfield::line1},
    {"lines", csvfield::line1},
    {"subtitle", csvfield::line1},
    {"script", csvfield::line1},
    {"transcript", csvfield::line1},
    {"clip name", csvfield::line1},
    {"region name", csvfield::line1},
    {"dialogue line", csvfield::line1},
    {"dialog line", csvfield::line1},
    {"line 2", csvfield::line2},
    {"line2", csvfield::line2},
    {"note", csvfield::line2},
    {"notes", csvfield::line2},
    {"comment", csvfield::line2},
    {"comments", csvfield::line2},
    {"direction", csvfield::line2},
    {"directions", csvfield::line2},
};

// A linear search: the first entry equal to the heading's key wins, and an unknown heading gives
// null.
const headingname* nameofheading(std::string_view heading) {
    const std::string key = headingkey(heading);
    for (const headingname& h : headingnames)
        if (key == h.name) return &h;
    return nullptr;
}

} // namespace

// Only the field is returned; the rank matters only where two columns compete in
// mappingofheadings.
std::optional<csvfield> fieldofheading(std::string_view heading) {
    const headingname* h = nameofheading(heading);
    return h ? std::optional<csvfield>(h->field) : std::nullopt;
}

/// The words of a heading, lower case, apart at anything but letters and
/// digits; `bracketed` those inside brackets.
std::vector<std::string> headingwords(std::string_view heading, bool bracketed) {
    std::vector<std::string> words;
    std::string word;
    int depth = 0;
    // The current word is kept only when its bracket depth matches what is asked, so "Time (sec)"
    // gives "time" unbracketed and "sec" bracketed. The depth changes after the word before the
    // bracket has ended, and a closing bracket at depth 0 is ignored.
    const auto end = [&] {
        if (!word.empty() && (depth > 0) == bracketed) words.push_back(word);
        word.clear();
    };
    for (char c : asciilower(heading)) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            word += c;
            continue;
        }
        end();
        if (c == '(' || c == '[') ++depth;
        if ((c == ')' || c == ']') && depth > 0) --depth;
    }
    end();
    return words;
}

/// The unit a heading names for the numbers under it: seconds ("Seconds",
/// "Time (sec)", "Start (s)") or frames ("Frames", "In (f)").
std::optional<numberunit> unitofheading(std::string_view heading) {
    // Plain words are tried before bracketed ones. The single letters s, f and fr count only
    // inside brackets, so "In (f)" means frames while a bare word "f" means nothing.
    for (bool bracketed : {false, true}) {
        for (const std::string& w : headingwords(heading, bracketed)) {
            if (w == "sec" || w == "secs" || w == "second" || w == "seconds" ||
                (bracketed && w == "s"))
                return numberunit::seconds;
            if (w == "frame" || w == "frames" || w == "frms" ||
                (bracketed && (w == "f" || w == "fr")))
                return numberunit::frames;
        }
    }
    return std::nullopt;
}
namespace {

/// Whether a heading names the channel of a clip: a stereo track lists its
/// clips once per channel.
bool ischannelheading(std::string_view heading) {
    const std::string key = headingkey(heading);
    return key == "channel" || key == "ch" || key == "chan";
}

// A short record reads as blank in its missing columns, so ragged rows need no special care.
std::string_view cellat(const csvrecord& r, size_t col) {
    return col < r.fields.size() ? std::string_view(r.fields[col]) : std::string_view{};
}

/// Whether a column holds plain whole numbers in every cell that is not
/// blank, and at least one.
bool plainnumbers(std::span<const csvrecord> rows, size_t col) {
    // A column with no nonblank cell gives false, so an empty time column never asks for a unit.
    bool any = false;
    for (const csvrecord& r : rows) {
        const std::string_view cell = trim(cellat(r, col));
        if (cell.empty()) continue;
        if (!isplainnumber(cell)) return false;
        any = true;
    }
    return any;
}

bool hasknownheading(const csvrecord& first) {
    for (const std::string& cell : first.fields)
        if (fieldofheading(cell)) return true;
    return false;
}

/// Whether the first record heads the table: it names a known field, or a
/// column whose first cell is no time holds a time in the second.
bool guessheader(const std::vector<csvrecord>& records) {
    if (records.empty()) return false;
    if (hasknownheading(records[0])) return true;
    // With fewer than two records, only a known heading can mark a header.
    if (records.size() < 2) return false;
    // The second record decides: a column whose second cell is a clock time and whose first is not
    // makes the first record a header.
    for (size_t c = 0; c < records[1].fields.size(); ++c)
        if (isclocktime(cellat(records[1], c)) && !isclocktime(cellat(records[0], c))) return true;
    return false;
}

csvmapping mappingofheadings(const std::vector<std::string>& headings) {
    csvmapping m;
    std::array<int, csvfieldcount> rank{};
    for (size_t c = 0; c < headings.size(); ++c) {
        const headingname* h = nameofheading(headings[c]);
        if (h == nullptr) continue;
        const auto f = static_cast<size_t>(h->field);
        // Only a strictly lower rank replaces a column already found, so on equal rank the earlier
        // column stays. "Time" then "TC In" gives in from the second column, since rank 0 beats
        // rank 1.
        if (m.column[f] && rank[f] <= h->rank) continue;
        m.column[f] = c;
        rank[f] = h->rank;
    }
    // A list of remarks alone ("Comment", "Notes") has them as its text.
    if (!m[csvfield::line1] && m[csvfield::line2]) {
        m[csvfield::line1] = m[csvfield::line2];
        m[csvfield::line2].reset();
    }
    return m;
}

/// A mapping from the content: the first two columns of times are in and
/// out, of timecodes where there are any (other clock times beside them are
/// the time of day a note was taken); of the others, a first column of short words without
/// blanks is the number, then come character, line 1 and line 2 (one column
/// left is line 1).
csvmapping mappingofcontent(std::span<const csvrecord> data, size_t columns) {
    const size_t n = std::min(data.size(), guessrecords);
    std::vector<size_t> times, clocks, others;
    bool firstnumberlike = false; // the first of the other columns holds short words
    for (size_t c = 0; c < columns; ++c) {
        size_t filled = 0, timed = 0, numberlike = 0;
        size_t timecodes = 0;
        // Each cell is tested three ways at once: as a clock time, as a timecode at 30 frames a
        // second, and as number-like.
        for (size_t r = 0; r < n; ++r) {
            const std::string_view cell = trim(cellat(data[r], c));
            if (cell.empty()) continue;
            ++filled;
            if (isclocktime(cell)) ++timed;
            if (readtimecode(cell, vxsr::tcstd::fps30)) ++timecodes;
            if (cell.size() <= shortnumber && cell.find(' ') == std::string_view::npos)
                ++numberlike;
        }
        if (filled == 0) continue;
        // A column counts as times when at least half its filled cells are clock times. Of those,
        // it is a timecode column when at least half also read as timecodes; otherwise it is a
        // clock column. With 4 filled cells and 2 timed, the column is times.
        if (timed * 2 >= filled) {
            (timecodes * 2 >= filled ? times : clocks).push_back(c);
            continue;
        }
        // Only the first non-time column decides whether a number column is taken, and only when
        // every filled cell in it is number-like.
        if (others.empty()) firstnumberlike = numberlike == filled;
        others.push_back(c);
    }
    // Beside timecodes, clock times are the time of day a note was taken.
    if (times.empty()) times = clocks;
    csvmapping m;
    if (!times.empty()) m[csvfield::in] = times[0];
    if (times.size() > 1) m[csvfield::out] = times[1];
    size_t next = 0;
    if (firstnumberlike && others.size() > 1) m[csvfield::number] = others[next++];
    const size_t left = others.size() - next;
    // With others 0, 2, 3, 4 and column 0 number-like, the result is number 0, character 2, line1
    // 3 and line2 4. Any further columns are ignored.
    if (left == 1) {
        m[csvfield::line1] = others[next];
    } else if (left >= 2) {
        m[csvfield::character] = others[next];
        m[csvfield::line1] = others[next + 1];
        if (left >= 3) m[csvfield::line2] = others[next + 2];
    }
    return m;
}

/// The table read as the options say, up to the mapping.
struct prepared {
    csvtable table;
    char delimiter = ',';
    bool header = false;
    std::vector<std::string> headings;
    size_t columns = 0;
    csvmapping mapping;
    std::string error;
};

// Each failure sets error and returns at once, leaving the later fields at their defaults. Callers
// read error before trusting the rest.
prepared prepare(std::string_view text, const csvoptions& opt) {
    prepared p;
    // A text of only blanks, or of only the UTF-8 byte order mark, counts as empty.
    if (trim(text).empty() || trim(text) == utf8bom) {
        p.error = "The file is empty";
        return p;
    }
    // The file's first bytes are checked before any splitting, so a binary workbook gets its own
    // message instead of a parse error.
    if (auto problem = workbookproblem(text)) {
        p.error = *problem;
        return p;
    }
    // A delimiter of 0 in the options means it is detected from the text.
    p.delimiter = opt.delimiter ? opt.delimiter : detectdelimiter(text);
    p.table = splitcsv(text, p.delimiter);
    if (!p.table.error.empty()) {
        p.error = p.table.error;
        return p;
    }
    const std::vector<csvrecord>& records = p.table.records;
    if (records.empty()) {
        p.error = "The file is empty";
        return p;
    }
    switch (opt.header) {
    case csvheader::yes:
        p.header = true;
        break;
    case csvheader::no:
        p.header = false;
        break;
    case csvheader::automatic:
        p.header = guessheader(records);
        break;
    }
    if (p.header)
        for (const std::string& h : records[0].fields) p.headings.push_back(squeezewhite(h));
    // columns is the widest record's field count; readcsv measures mapping columns against it.
    for (const csvrecord& r : records) p.columns = std::max(p.columns, r.fields.size());

    // A nonempty mapping from the options is used as it stands. Without a header the headings are
    // empty, mappingofheadings finds nothing, and the content guess decides.
    if (opt.mapping && !opt.mapping->empty()) {
        p.mapping = *opt.mapping;
    } else {
        p.mapping = mappingofheadings(p.headings);
        if (p.mapping.empty()) {
            // The header record is left out of the content guess.
            p.mapping = mappingofcontent(
                std::span<const csvrecord>(records).subspan(p.header ? 1 : 0), p.columns);
        }
        // A mapping that says only what plain numbers count.
        if (opt.mapping) p.mapping.numbers = opt.mapping->numbers;
    }
    return p;
}

} // namespace

// A mapping holding only a numbers unit is empty here; readcsv refuses it as naming no column.
bool csvmapping::empty() const {
    return std::none_of(column.begin(), column.end(), [](const auto& c) { return c.has_value(); });
}

// Only the start of the bytes is compared, so a short or truncated file is simply not a workbook.
std::optional<std::string> workbookproblem(std::string_view bytes) {
    if (bytes.starts_with(zipsignature) || bytes.starts_with(compoundsignature))
        return std::string("The file is a spreadsheet workbook, not text: save it from the "
                           "spreadsheet as CSV (comma or tab separated) and import that file");
    return std::nullopt;
}

// The error is kept, yet whatever prepare reached is still filled in, along with up to `rows` data
// records below the header, so the dialog can show the table beside the problem.
csvpreview previewcsv(std::string_view text, const csvoptions& opt, size_t rows) {
    prepared p = prepare(text, opt);
    csvpreview out;
    out.error = p.error;
    out.delimiter = p.delimiter;
    out.header = p.header;
    out.headings = p.headings;
    out.columns = p.columns;
    out.mapping = p.mapping;
    const size_t from = p.header ? 1 : 0;
    for (size_t i = from; i < p.table.records.size() && out.rows.size() < rows; ++i)
        out.rows.push_back(p.table.records[i].fields);
    return out;
}

csvresult readcsv(std::string_view text, const csvoptions& opt) {
    prepared p = prepare(text, opt);
    csvresult out;
    out.error = p.error;
    if (!out.ok()) return out;
    out.delimiter = p.delimiter;
    out.header = p.header;
    out.headings = p.headings;
    out.columns = p.columns;
    out.mapping = p.mapping;

    const std::vector<csvrecord>& records = p.table.records;
    const size_t from = p.header ? 1 : 0;
    // A header with nothing under it is its own error, reported before the mapping is checked.
    if (records.size() <= from) {
        out.error = "The file holds no rows below its header";
        return out;
    }
    if (p.mapping.empty()) {
        out.error = "No column of the file could be matched to a cue field: give the columns";
        return out;
    }
    // A mapping column past the widest record is refused and named from 1: an internal column 4 in
    // a 3-column file reads "from column 5, but the file has 3 columns".
    for (size_t f = 0; f < csvfieldcount; ++f) {
        const auto& col = p.mapping.column[f];
        if (col && *col >= p.columns) {
            out.error = "The mapping takes " + std::string(csvfieldnames[f]) + " from column " +
                        std::to_string(*col + 1) + ", but the file has " +
                        std::to_string(p.columns) + (p.columns == 1 ? " column" : " columns");
            return out;
        }
    }

    auto cell = [&](const csvrecord& r, csvfield f) -> std::string_view {
        const auto& col = p.mapping[f];
        return col ? cellat(r, *col) : std::string_view{};
    };
    const std::span<const csvrecord> rows = std::span<const csvrecord>(records).subspan(from);
    // What a plain number in each time column counts: as the mapping says,
    // else as the column's heading says.
    std::array<std::optional<numberunit>, 2> units;
    // The mapping's numbers setting overrides the headings for both time columns. A column that
    // then has no unit and holds only plain numbers stops the import, since frames and seconds
    // cannot be told apart. A unit found, no column, or a column not all plain numbers moves on.
    for (const csvfield f : {csvfield::in, csvfield::out}) {
        auto& unit = units[f == csvfield::in ? 0 : 1];
        const auto& col = p.mapping[f];
        unit = p.mapping.numbers;
        if (!unit && col && *col < p.headings.size()) unit = unitofheading(p.headings[*col]);
        if (unit || !col || !plainnumbers(rows, *col)) continue;
        out.error = "Column " + std::to_string(*col + 1) +
                    (*col < p.headings.size() && !p.headings[*col].empty()
                         ? " (\"" + p.headings[*col] + "\")"
                         : std::string()) +
                    ", the " + (f == csvfield::in ? "in" : "out") +
                    " time, holds plain numbers, which may count frames or seconds: say which "
                    "in the column mapping (numbers=frames or numbers=seconds)";
        return out;
    }
    // A time that cannot be read leaves that field empty and adds a warning naming the record's
    // row; the import goes on.
    auto time = [&](const csvrecord& r, csvfield f) -> std::string {
        const std::string_view t = trim(cell(r, f));
        if (t.empty()) return {};
        if (auto tc = readtimetext(t, opt.std, units[f == csvfield::in ? 0 : 1])) return *tc;
        out.warnings.push_back("Row " + std::to_string(r.row) + ": \"" + squeezewhite(t) +
                               (isplainnumber(t) ? "\" is a plain number, which may count frames "
                                                   "or seconds (say which in the column "
                                                   "mapping)"
                                                 : "\" is not a time") +
                               "; the " + (f == csvfield::in ? "in" : "out") +
                               " time is left empty");
        return {};
    };

    // A stereo track's clips come once per channel: a record that repeats
    // one of another channel, field for field, is the same clip.
    std::optional<size_t> channelcol;
    // Only the first channel heading is used.
    for (size_t c = 0; c < p.headings.size() && !channelcol; ++c)
        if (ischannelheading(p.headings[c])) channelcol = c;
    std::set<std::vector<std::string>> seen;
    std::optional<std::string> firstchannel;
    size_t repeated = 0;

    for (const csvrecord& r : rows) {
        bool blank = true;
        // A record empty in every mapped field is skipped before the channel check, so blank
        // records never set the first channel.
        for (size_t f = 0; f < csvfieldcount && blank; ++f)
            blank = trim(cell(r, static_cast<csvfield>(f))).empty();
        if (blank) continue;
        if (channelcol) {
            std::vector<std::string> key;
            for (size_t f = 0; f < csvfieldcount; ++f)
                key.emplace_back(trim(cell(r, static_cast<csvfield>(f))));
            const std::string channel(trim(cellat(r, *channelcol)));
            if (!firstchannel) firstchannel = channel;
            // The first nonblank record's channel is the reference: its records are always kept,
            // even when two are identical. A record of another channel is dropped only when its
            // mapped fields equal those of a record already kept.
            if (channel != *firstchannel && seen.count(key)) {
                ++repeated;
                continue;
            }
            seen.insert(std::move(key));
        }

        cuedata q;
        q.qnum = squeezewhite(cell(r, csvfield::number));
        // A missing cue number continues from the previous cue's number; the first cue continues
        // from an empty one.
        if (q.qnum.empty()) q.qnum = nextcuenumber(out.cues.empty() ? "" : out.cues.back().qnum);
        q.qchar = squeezewhite(cell(r, csvfield::character));
        q.qin = time(r, csvfield::in);
        q.qout = time(r, csvfield::out);
        const std::string_view text1 = trim(cell(r, csvfield::line1));
        const size_t brk = text1.find('\n');
        if (!p.mapping[csvfield::line2] && brk != std::string_view::npos) {
            q.qline1 = squeezewhite(text1.substr(0, brk));
            q.qline2 = squeezewhite(text1.substr(brk + 1));
        } else {
            q.qline1 = squeezewhite(text1);
            q.qline2 = squeezewhite(cell(r, csvfield::line2));
        }
        out.cues.append(std::move(q));
    }
    if (repeated > 0)
        out.warnings.push_back(std::to_string(repeated) +
                               (repeated == 1 ? " row repeats" : " rows repeat") +
                               " a clip of another channel: counted once");
    // When no cue was made, the warnings are cleared so only the error is shown.
    if (out.cues.empty()) {
        out.error = "The file's rows are empty in every column the mapping takes";
        out.warnings.clear();
    }
    return out;
}

namespace {

/// `text` in double quotes. Built by appending: GCC 12 at -O3 takes a string
/// prepended to a temporary for an overlapping copy (-Wrestrict).
std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

} // namespace

// The items are comma-separated, and empty items are skipped. `out` is written only on success, so
// a bad text leaves the caller's mapping untouched. A field named twice takes its last column.
std::optional<std::string> parsemapping(std::string_view text, csvmapping& out) {
    csvmapping m;
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        const std::string_view item = trim(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        if (item.empty()) continue;
        const size_t eq = item.find('=');
        const std::string name = asciilower(trim(item.substr(0, eq)));
        // "numbers" without '=' falls through to the field check and is refused there.
        if (name == numberskey && eq != std::string_view::npos) {
            const std::string unit = asciilower(trim(item.substr(eq + 1)));
            if (unit == "frames")
                m.numbers = numberunit::frames;
            else if (unit == "seconds")
                m.numbers = numberunit::seconds;
            else
                return quoted(item) + ": plain numbers count frames or seconds";
            continue;
        }
        auto known = std::find(csvfieldnames.begin(), csvfieldnames.end(), name);
        if (eq == std::string_view::npos || known == csvfieldnames.end())
            return quoted(item) + " is not FIELD=COLUMN with FIELD one of number, " +
                   "character, in, out, line1, line2 (or numbers=frames, numbers=seconds)";
        const std::string_view num = trim(item.substr(eq + 1));
        size_t col = 0;
        // At most four digits are taken, so "in=0" and "in=12345" are both refused. The column
        // counts from 1 in the text and is stored counting from 0.
        bool digits = !num.empty() && num.size() <= 4;
        for (char c : num) {
            digits = digits && c >= '0' && c <= '9';
            if (digits) col = col * 10 + static_cast<size_t>(c - '0');
        }
        if (!digits || col == 0)
            return quoted(item) + ": the column is a number from 1";
        m.column[static_cast<size_t>(known - csvfieldnames.begin())] = col - 1;
    }
    // "numbers=frames" alone is accepted: it sets only the unit, for prepare to carry over onto a
    // guessed mapping.
    if (m.empty() && !m.numbers) return std::string("the column mapping names no column");
    out = m;
    return std::nullopt;
}

// Writes the fields in field order with columns counted from 1, and the numbers unit last. A
// mapping holding only the unit gives ",numbers=frames", which parsemapping reads back, since it
// skips the empty item.
std::string mappingtext(const csvmapping& m) {
    std::string out;
    for (size_t f = 0; f < csvfieldcount; ++f) {
        if (!m.column[f]) continue;
        if (!out.empty()) out += ',';
        out += std::string(csvfieldnames[f]) + "=" + std::to_string(*m.column[f] + 1);
    }
    if (m.numbers)
        out += std::string(",") + std::string(numberskey) + "=" +
               (*m.numbers == numberunit::frames ? "frames" : "seconds");
    return out;
}

} // namespace tarvok
