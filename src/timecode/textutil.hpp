// Small text helpers shared by the importers and writers. Texts are UTF-8 held
// in std::string and handled byte by byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

/// White space for every trim: space, tab, CR, LF, vertical tab, form feed.
constexpr bool iswhite(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

/// An ASCII digit, "0" to "9".
constexpr bool isdigitchar(char c) {
    return c >= '0' && c <= '9';
}

/// A text of one or more ASCII digits and nothing else.
bool alldigits(std::string_view s);

// The trims run for every row of a list: inline, so that a row with no white
// space at its ends costs two tests.
inline std::string_view trimleft(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && iswhite(s[i])) ++i;
    return s.substr(i);
}

inline std::string_view trimright(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && iswhite(s[n - 1])) --n;
    return s.substr(0, n);
}

inline std::string_view trim(std::string_view s) {
    return trimright(trimleft(s));
}

/// Runs of white space (line breaks and tabs too) made one blank, the ends trimmed.
std::string squeezewhite(std::string_view s);

/// ASCII letters folded to lower case; other bytes unchanged.
std::string asciilower(std::string_view s);

/// Substring test that ignores the case of ASCII letters.
bool containsnocase(std::string_view haystack, std::string_view needle);

/// Calls `f` with each line of a text, in order: lines end at CR LF, LF or a
/// lone CR; a final line end does not start another line; an empty text has
/// no lines.
template <typename F> void eachline(std::string_view text, F&& f) {
    // A CR is looked for again only once the scan has passed the last one
    // found, so a text without CRs is searched for them once.
    size_t lf = text.find('\n');
    size_t cr = text.find('\r');
    size_t start = 0;
    while (start < text.size()) {
        if (lf != std::string_view::npos && lf < start) lf = text.find('\n', start);
        if (cr != std::string_view::npos && cr < start) cr = text.find('\r', start);
        const size_t end = lf < cr ? lf : cr;
        if (end == std::string_view::npos) break;
        f(text.substr(start, end - start));
        start = end + 1;
        if (end == cr && start < text.size() && text[start] == '\n') ++start;
    }
    if (start < text.size()) f(text.substr(start));
}

/// An upper bound of the lines of a text: one more than its LFs.
size_t linebound(std::string_view text);

/// How often `what` (not empty) occurs in the text, not overlapping.
size_t countof(std::string_view text, std::string_view what);

/// The lines of a text, as `eachline` finds them.
std::vector<std::string> splitlines(std::string_view text);

} // namespace tarvok
