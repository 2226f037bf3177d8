#include "import/tcwords.hpp"

#include "text/textutil.hpp"

#include <array>

namespace tarvok {

namespace {

constexpr size_t tcbytes = 11;

constexpr bool isfieldsep(char c, uint8_t sep) {
    const auto b = static_cast<uint8_t>(c);
    if (b == sep) return true;
    return (sep == ':' && b == ';') || (sep == ';' && b == ':');
}

/// The separator words, UTF-8.
constexpr std::array<std::string_view, 8> separators = {"-",  "\u2013", "\u2014", "to",
                                                        "TO", "\u2192", "->",     "--"};

} // namespace

bool istimecodeat(std::string_view text, size_t at, uint8_t sep) {
    if (at > text.size() || text.size() - at < tcbytes) return false;
    for (size_t i = 0; i < tcbytes; ++i) {
        const char c = text[at + i];
        const bool ok = i % 3 == 2 ? isfieldsep(c, sep) : isdigitchar(c);
        if (!ok) return false;
    }
    return true;
}

size_t separatorword(std::string_view text) {
    for (std::string_view s : separators)
        if (text.starts_with(s) && (text.size() == s.size() || iswhite(text[s.size()])))
            return s.size();
    return 0;
}

std::string_view aftertimecodes(std::string_view row, uint8_t sep) {
    std::string_view rest = trimleft(row);
    bool any = false;
    while (!rest.empty()) {
        if (istimecodeat(rest, 0, sep)) {
            rest = trimleft(rest.substr(tcbytes));
            any = true;
        } else if (const size_t n = any ? separatorword(rest) : 0; n > 0) {
            rest = trimleft(rest.substr(n));
        } else {
            break;
        }
    }
    return any ? rest : row;
}

} // namespace tarvok
