// Small text helpers shared by the importers and writers. Texts are UTF-8 held
// in std::string and handled byte by byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

/// White space for every trim: space, tab, CR, LF, vertical tab, form feed.
bool iswhite(char c);

/// An ASCII digit, "0" to "9".
constexpr bool isdigitchar(char c) {
    return c >= '0' && c <= '9';
}

/// A text of one or more ASCII digits and nothing else.
bool alldigits(std::string_view s);

std::string_view trim(std::string_view s);
std::string_view trimleft(std::string_view s);
std::string_view trimright(std::string_view s);

/// Runs of white space (line breaks and tabs too) made one blank, the ends trimmed.
std::string squeezewhite(std::string_view s);

/// ASCII letters folded to lower case; other bytes unchanged.
std::string asciilower(std::string_view s);

/// Substring test that ignores the case of ASCII letters.
bool containsnocase(std::string_view haystack, std::string_view needle);

/// Splits a text into lines at CR LF, LF or a lone CR. A final line end does
/// not start another line; an empty text has no lines.
std::vector<std::string> splitlines(std::string_view text);

} // namespace tarvok
