#include "import/textintake.hpp"

#include "io/plaintext.hpp"
#include "io/textdecode.hpp"
#include "text/textutil.hpp"

#include <algorithm>

namespace tarvok {

std::optional<std::string> textfileproblem(std::string_view text) {
    if (text.empty()) return "the file is empty";
    return nulproblem(text);
}

namespace {

/// About as many rows as the text holds, from the line ends in its first
/// 64 KiB (LFs, or CRs where there are none), and a little more: room made
/// once, so that a long list is not moved as it grows. The list grows past
/// it where the rest of the text has shorter lines.
size_t rowsexpected(std::string_view text) {
    constexpr size_t sample = 64 * 1024;
    const std::string_view head = text.substr(0, sample);
    size_t ends = static_cast<size_t>(std::count(head.begin(), head.end(), '\n'));
    if (ends == 0) ends = static_cast<size_t>(std::count(head.begin(), head.end(), '\r'));
    if (head.size() == text.size()) return ends + 1;
    const size_t scaled = ends * (text.size() / head.size() + 1);
    return scaled + scaled / 16 + 16;
}

/// The line from `from` to `to` of the kept text at `p`, trimmed, as a row
/// unless it is blank.
inline void pushtrimmed(rowlist& rows, const char* p, size_t from, size_t to) {
    while (from < to && iswhite(p[from])) ++from;
    while (to > from && iswhite(p[to - 1])) --to;
    if (from < to) rows.pushkept(from, to - from);
}

} // namespace

rowlist rawlines(const kepttext& text, textbytes& seen) {
    if (!text.owner) return rawlines(kepttext::copy(text.text), seen);
    rowlist rows(text);
    rows.reserve(rowsexpected(text.text));
    // Places are counted from the start of the kept text.
    const size_t base = static_cast<size_t>(text.text.data() - text.owner->data());
    const char* p = text.owner->data();
    // Every CR and every LF ends a line here: the empty line between the two
    // bytes of a CR LF is blank, and dropped as every blank line is.
    const size_t n = base + text.text.size();
    size_t start = base;
    seen = eachlineend(p, start, n, [&](size_t end) {
        pushtrimmed(rows, p, start, end);
        start = end + 1;
    });
    pushtrimmed(rows, p, start, n);
    return rows;
}

rowlist rawlines(const kepttext& text) {
    textbytes seen;
    return rawlines(text, seen);
}

rowlist rawlines(std::string_view text) {
    return rawlines(kepttext::copy(text));
}

std::string_view takenasis(std::string_view bytes, const textbytes& seen, textenc choice) {
    if (seen.highbyte || seen.nul || seen.escape || bytes.empty()) return {};
    return asciiencoding(choice);
}

std::optional<std::string> decodedproblem(std::string_view text, bool converted,
                                          const textbytes& seen) {
    if (!converted && !seen.nul && !text.empty()) return std::nullopt;
    return textfileproblem(text);
}

textintake intaketext(std::string&& bytes, textenc choice) {
    const kepttext read = kepttext::keep(std::move(bytes), std::string_view());
    const kepttext whole{read.owner, *read.owner};
    textbytes seen;
    textintake out;
    out.rows = rawlines(whole, seen);
    if (const std::string_view asis = takenasis(whole.text, seen, choice); !asis.empty()) {
        // Nothing to decode: the rows cut from the bytes stand.
        out.encoding = asis;
        return out;
    }
    std::string storage;
    const decodedview text = decodebytes(whole.text, choice, storage);
    out.encoding = text.encoding;
    const bool converted = !storage.empty() && text.text.data() == storage.data();
    if (auto problem = decodedproblem(text.text, converted, seen)) {
        out.problem = std::move(problem);
        out.rows = rowlist();
        return out;
    }
    // Text taken as it stands, all of it: the rows stand too.
    if (text.text.data() == whole.text.data() && text.text.size() == whole.text.size()) return out;
    const kepttext decoded = converted ? kepttext::keep(std::move(storage), text.text)
                                 : kepttext{read.owner, text.text};
    out.rows = rowlist();
    out.rows = rawlines(decoded);
    return out;
}

} // namespace tarvok
