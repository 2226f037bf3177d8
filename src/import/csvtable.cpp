/*
 * Turns delimited text into records of fields and picks the delimiter. splitcsv reads the text
 * once, byte by byte, and uses the quoted and inquotes flags to keep track of quoting.
 * detectdelimiter runs splitcsv on the first records with each candidate delimiter and picks the
 * one whose records most often share a field count. headingkey prepares a heading for comparison,
 * using unbracketed to drop the bracketed parts.
 */
#include "import/csvtable.hpp"

#include "io/encoding.hpp"
#include "text/textutil.hpp"

#include <algorithm>
#include <array>
#include <map>

namespace tarvok {

namespace {

constexpr size_t sniffrecords = 50;
// The order settles ties, because a later delimiter replaces an earlier one only with a strictly
// higher score.
constexpr std::array<char, 3> delimiters = {tabdelimiter, ';', ','};

} // namespace

csvtable splitcsv(std::string_view text, char delimiter, std::optional<size_t> limit) {
    text = withoutbom(text);
    csvtable table;
    csvrecord record;
    std::string field;
    bool quoted = false;   // the field opened with a quote
    bool inquotes = false; // inside that quote
    size_t row = 1;
    size_t quoterow = 1;
    record.row = 1;

    auto endfield = [&] {
        record.fields.push_back(std::move(field));
        field.clear();
        quoted = false;
    };
    auto endrecord = [&] {
        endfield();
        // A line with nothing on it gives one empty field. It is dropped, but it still advances
        // the row count.
        const bool blank = record.fields.size() == 1 && record.fields[0].empty();
        if (!blank) table.records.push_back(std::move(record));
        record = {};
        // The row count goes up only at line breaks outside quotes, so a quoted multi-line field
        // counts as one row.
        record.row = ++row;
    };

    for (size_t i = 0; i < text.size(); ++i) {
        if (limit && table.records.size() >= *limit) return table;
        const char c = text[i];
        // CR LF is taken as a single break, so it does not make an extra blank record.
        const bool crlf = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        if (inquotes) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"')
                    field += '"', ++i;
                else
                    inquotes = false;
            } else if (c == '\r' || c == '\n') {
                field += '\n';
                if (crlf) ++i;
            } else {
                field += c;
            }
            continue;
        }
        // A quote opens a field only at its start. After the quote closes, quoted stays true, so a
        // later quote in the same field is kept as an ordinary character.
        if (c == '"' && field.empty() && !quoted) {
            quoted = inquotes = true;
            quoterow = row;
        } else if (c == delimiter) {
            endfield();
        } else if (c == '\r' || c == '\n') {
            if (crlf) ++i;
            endrecord();
        } else {
            field += c;
        }
    }
    if (inquotes) {
        table.error =
            "The quoted field that starts in row " + std::to_string(quoterow) + " is never closed";
        return table;
    }
    // This flushes a last record that has no line break after it. quoted catches a final "", and a
    // non-empty record catches a trailing delimiter as in "a,b,".
    if (!field.empty() || quoted || !record.fields.empty()) endrecord();
    if (limit && table.records.size() > *limit) table.records.resize(*limit);
    return table;
}

char detectdelimiter(std::string_view text) {
    char best = ',';
    size_t bestscore = 0;
    for (char d : delimiters) {
        const csvtable t = splitcsv(text, d, sniffrecords);
        // Records with one field are left out because they show no sign of the delimiter.
        std::map<size_t, size_t> counts; // fields per record -> records
        for (const csvrecord& r : t.records)
            if (r.fields.size() > 1) ++counts[r.fields.size()];
        size_t score = 0;
        // The score is the size of the largest group: 10 records of 4 fields and 2 of 3 score 10.
        for (const auto& [fields, records] : counts) score = std::max(score, records);
        if (score > bestscore) best = d, bestscore = score;
    }
    return best;
}

namespace {

/// A heading without the parts in brackets: "Start (s)" is "Start ".
std::string unbracketed(std::string_view heading) {
    std::string out;
    int depth = 0;
    for (char c : heading) {
        if (c == '(' || c == '[') ++depth;
        // The closing bracket is tested before the depth drops, so it is dropped as well. An
        // unmatched closing bracket is kept.
        if (depth == 0) out += c;
        if ((c == ')' || c == ']') && depth > 0) --depth;
    }
    return out;
}

} // namespace

std::vector<std::string_view> tabfields(std::string_view line) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        out.push_back(trim(line.substr(start, tab == std::string_view::npos ? tab : tab - start)));
        if (tab == std::string_view::npos) return out;
        start = tab + 1;
    }
}

std::string headingkey(std::string_view heading) {
    std::string key;
    bool gap = false;
    for (char c : asciilower(trim(unbracketed(heading)))) {
        if (c == '-' || c == '_' || iswhite(c)) {
            // A gap is marked only once the key has content, so leading separators are dropped and
            // trailing ones add nothing.
            gap = !key.empty();
            continue;
        }
        if (gap) key += ' ';
        gap = false;
        key += c;
    }
    while (!key.empty() && (key.back() == '.' || key.back() == ':')) key.pop_back();
    // Removing a trailing "." can leave a blank, as "no ." becomes "no ", and trimright takes it
    // off.
    return std::string(trimright(key));
}

} // namespace tarvok
