/*
 * Splits pieces off the front of a row: a word before the first blank, a field before the first
 * tab, or a cue number. splitqnum finds the cue number by classing each byte through a fixed
 * table, and keeps it only when its length suits cuelen. The string overloads remove the piece
 * from the line they are given. The view overload of splittab moves the view past the piece; the
 * string overload calls it and erases what it consumed.
 */
#include "text/splitters.hpp"

#include "text/textutil.hpp"

#include <algorithm>
#include <array>

namespace vxsr {

namespace {

/// The character class of every byte.
constexpr std::array<charclass, 256> chartypes = [] {
    // Bytes not set below keep charclass{}; ";" is classed with ":" as its other form.
    std::array<charclass, 256> t{};
    for (int b = 'A'; b <= 'Z'; ++b) t[static_cast<size_t>(b)] = charclass::letter;
    for (int b = 'a'; b <= 'z'; ++b) t[static_cast<size_t>(b)] = charclass::letter;
    t['\t'] = charclass::tab;
    for (int b = '0'; b <= '9'; ++b) t[static_cast<size_t>(b)] = charclass::digit;
    t[':'] = charclass::colon;
    t[';'] = charclass::colon;
    t[' '] = charclass::blank;
    t['.'] = charclass::dot;
    return t;
}();

} // namespace

charclass chartype(uint8_t b) {
    return chartypes[b];
}

std::string splitspace(std::string& line) {
    size_t p = line.find(' ');
    // With no blank the line is left whole and the piece is empty.
    if (p == std::string::npos) return {};
    std::string piece = line.substr(0, p);
    line.erase(0, p + 1);
    return piece;
}

std::string_view splittab(std::string_view& line) {
    const size_t p = line.find('\t');
    // With no tab the whole rest is the piece, untrimmed, and the line is used up.
    if (p == std::string_view::npos) {
        const std::string_view piece = line;
        line = {};
        return piece;
    }
    const std::string_view piece = tarvok::trim(line.substr(0, p));
    line.remove_prefix(p + 1);
    return piece;
}

std::string splittab(std::string& line) {
    std::string_view rest = line;
    std::string piece(splittab(rest));
    // What the view consumed, the piece and its tab, is the prefix erased here.
    line.erase(0, line.size() - rest.size());
    return piece;
}

bool qnumfits(size_t len, int32_t cuelen) {
    // cuelen 0 wants exactly 3 bytes, 1 exactly 4, 2 five or more; any other cuelen never fits.
    return (cuelen == 0 && len == 3) || (cuelen == 1 && len == 4) || (cuelen == 2 && len >= 5);
}

std::string splitqnum(std::string& line, int32_t cuelen) {
    // A number has three digits or more: a line with fewer (a name, most
    // lines of text) holds none, found without reading it byte by byte.
    size_t digits = 0;
    for (const char c : line) digits += tarvok::isdigitchar(c) ? 1u : 0u;
    if (digits < 3) {
        tarvok::trimline(line);
        return {};
    }
    // The line is read as if one blank followed it.
    const size_t size = line.size() + 1;
    // d counts digits; n counts letters before the first digit and dots after anything. start is
    // the first letter, else the first digit.
    int d = 0, n = 0;
    size_t start = 0;
    bool candidate = false;
    for (size_t i = 0; i < size; ++i) {
        // The added blank closes a number that ends the line.
        const auto b = i < line.size() ? static_cast<uint8_t>(line[i]) : uint8_t{' '};
        switch (chartype(b)) {
        case charclass::letter:
            if (d == 0) {
                ++n;
                if (n == 1) start = i;
            }
            break;
        case charclass::digit:
            ++d;
            if (d == 1 && n == 0) start = i;
            break;
        case charclass::dot:
            if (d + n > 0) ++n;
            break;
        case charclass::tab:
        case charclass::blank:
            // Three digits make the run the number; otherwise the counts reset and the scan goes
            // on.
            if (d >= 3) {
                candidate = true;
            } else {
                d = 0;
                n = 0;
            }
            break;
        default:
            d = 0;
            n = 0;
            break;
        }
        if (candidate) break;
    }
    std::string qn;
    if (candidate) {
        const auto len = static_cast<size_t>(d + n);
        // E.g. "A123 hi" with cuelen 1: n=1, d=3, start 0, len 4 fits, so "A123" is cut and " hi"
        // trimmed.
        if (qnumfits(len, cuelen)) {
            qn = line.substr(start, len);
            line.erase(start, len);
        }
    }
    tarvok::trimline(line);
    return qn;
}

} // namespace vxsr
