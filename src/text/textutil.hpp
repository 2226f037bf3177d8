// Small text helpers shared by the importers and writers. Texts are UTF-8 in
// std::string and handled byte by byte.
#pragma once

#include "text/scan.hpp"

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

/// A text of one or more ASCII digits and nothing else. Inline: readers ask
/// it of every line.
inline bool alldigits(std::string_view s) {
    if (s.empty()) return false;
    for (const char c : s)
        if (!isdigitchar(c)) return false;
    return true;
}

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

/// Trims a string where it stands, without a new one.
void trimline(std::string& line);

/// Runs of white space (line breaks and tabs too) made one blank, the ends trimmed.
std::string squeezewhite(std::string_view s);

/// ASCII letters folded to lower case; other bytes unchanged.
std::string asciilower(std::string_view s);

/// Calls `f` with each line of a text, in order: lines end at CR LF, LF or a
/// lone CR; a final line end does not start another line; an empty text has
/// no lines.
template <typename F> void eachline(std::string_view text, F&& f) {
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = linebreakat(text, start);
        f(text.substr(start, end - start));
        if (end == text.size()) return;
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

/// An upper bound of the lines of a text: one more than its LFs.
size_t linebound(std::string_view text);

/// The lines of a text, as `eachline` finds them.
std::vector<std::string> splitlines(std::string_view text);

} // namespace tarvok
