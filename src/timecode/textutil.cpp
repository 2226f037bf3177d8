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

static char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

std::string asciilower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = lower(c);
    return r;
}

bool containsnocase(std::string_view h, std::string_view n) {
    if (n.empty()) return true;
    auto it = std::search(h.begin(), h.end(), n.begin(), n.end(),
                          [](char a, char b) { return lower(a) == lower(b); });
    return it != h.end();
}

std::vector<std::string> splitlines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n' || c == '\r') {
            lines.emplace_back(text.substr(start, i - start));
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

} // namespace tarvok
