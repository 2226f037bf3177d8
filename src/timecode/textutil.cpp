/*
 * Out-of-line text helpers: white-space trims and squeezing, ASCII case folding and case-blind
 * search, a digit test, and a splitlines that reserves one slot per LF and cuts lines at CR LF, LF
 * or a lone CR.
 */
#include "timecode/textutil.hpp"

#include <algorithm>

namespace tarvok {

bool iswhite(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view trimleft(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && iswhite(s[i])) ++i;
    return s.substr(i);
}

std::string_view trimright(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && iswhite(s[n - 1])) --n;
    return s.substr(0, n);
}

std::string_view trim(std::string_view s) {
    return trimright(trimleft(s));
}

std::string squeezewhite(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    bool gap = false;
    for (char c : trim(s)) {
        if (iswhite(c)) {
            gap = true;
            continue;
        }
        if (gap) out += ' ';
        gap = false;
        out += c;
    }
    return out;
}

static char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool alldigits(std::string_view s) {
    // An empty text is not counted as all digits, so a blank field never passes as a number.
    if (s.empty()) return false;
    for (char c : s)
        if (!isdigitchar(c)) return false;
    return true;
}

std::string asciilower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = lower(c);
    return r;
}

bool containsnocase(std::string_view h, std::string_view n) {
    // Returned early because, with an empty haystack, std::search would give h.end() and the test
    // would fail.
    if (n.empty()) return true;
    auto it = std::search(h.begin(), h.end(), n.begin(), n.end(),
                          [](char a, char b) { return lower(a) == lower(b); });
    return it != h.end();
}

std::vector<std::string> splitlines(std::string_view text) {
    std::vector<std::string> lines;
    // Line ends are found with memchr; a CR is looked for again only once the
    // scan has passed the last one found, so a file without CRs is searched for
    // them once.
    size_t lf = text.find('\n');
    size_t cr = text.find('\r');
    size_t count = 1;
    // The reserve counts LFs plus one; lines split at a lone CR only make the vector grow past it.
    for (size_t p = lf; p != std::string_view::npos; p = text.find('\n', p + 1)) ++count;
    lines.reserve(count);
    size_t start = 0;
    while (start < text.size()) {
        if (lf != std::string_view::npos && lf < start) lf = text.find('\n', start);
        if (cr != std::string_view::npos && cr < start) cr = text.find('\r', start);
        // The nearer of the two line ends closes the line; when neither is left, the loop stops
        // and the tail is added after it.
        const size_t end = std::min(lf, cr);
        if (end == std::string_view::npos) break;
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        // A CR followed by LF is one line end: "a\r\nb" gives "a" and "b", with no empty line
        // between them.
        if (end == cr && start < text.size() && text[start] == '\n') ++start;
    }
    // A last line without a line end is kept, while a text ending in a line end adds no empty
    // line.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

} // namespace tarvok
