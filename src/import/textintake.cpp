#include "import/textintake.hpp"

#include "io/plaintext.hpp"
#include "timecode/textutil.hpp"

#include <cstring>

namespace tarvok {

namespace {

void addrow(std::vector<std::string>& rows, std::string_view line) {
    std::string_view t = trim(line);
    if (!t.empty()) rows.emplace_back(t);
}

size_t countbyte(std::string_view s, char c) {
    size_t n = 0;
    const char* p = s.data();
    const char* const end = p + s.size();
    while (p < end && (p = static_cast<const char*>(
                           std::memchr(p, c, static_cast<size_t>(end - p)))) != nullptr) {
        ++n;
        ++p;
    }
    return n;
}

} // namespace

std::optional<std::string> textfileproblem(std::string_view text) {
    if (text.empty()) return "the file is empty";
    return nulproblem(text);
}

std::vector<std::string> rawlines(std::string_view s) {
    std::vector<std::string> rows;
    // Room for a row per LF and one after the last, so that a long list is not moved as it grows.
    rows.reserve(countbyte(s, '\n') + 1);
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c != '\n' && c != '\r') continue;
        addrow(rows, s.substr(start, i - start));
        if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < s.size()) addrow(rows, s.substr(start));
    return rows;
}

} // namespace tarvok
