#include "import/textintake.hpp"

#include "import/encoding.hpp"
#include "timecode/textutil.hpp"

namespace tarvok {

namespace {

void addrow(std::vector<std::string>& rows, std::string_view line) {
    std::string_view t = trim(line);
    if (!t.empty()) rows.emplace_back(t);
}

} // namespace

std::vector<std::string> rawlines(std::string_view bytes) {
    const std::string text = decodetext(bytes, encoding::cp1252);
    const std::string_view s(text);
    std::vector<std::string> rows;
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
