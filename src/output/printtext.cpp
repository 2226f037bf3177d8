#include "output/printtext.hpp"

#include "io/encoding.hpp"

#include <algorithm>

namespace tarvok {

namespace {

constexpr char32_t replacement = 0xFFFD;

/// The length of the UTF-8 sequence a lead byte starts (text already valid).
size_t seqlength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

char32_t decode(std::string_view s, size_t at, size_t n) {
    const auto byte = [&](size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(s[at + i]));
    };
    switch (n) {
    case 1:
        return byte(0);
    case 2:
        return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
        return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
        return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 |
               (byte(3) & 0x3F);
    }
}

bool isbidicontrol(char32_t cp) {
    return (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

bool iscontrol(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

} // namespace

std::string printable(std::string_view text) {
    const std::string valid = repairutf8(text);
    std::string out;
    out.reserve(valid.size());
    for (size_t i = 0; i < valid.size();) {
        const size_t n =
            std::min(seqlength(static_cast<unsigned char>(valid[i])), valid.size() - i);
        const char32_t cp = decode(valid, i, n);
        if (cp == '\n') {
            out += '\n';
        } else if (cp == '\t' || cp == '\r') {
            out += ' ';
        } else if (iscontrol(cp)) {
            appendutf8(out, replacement);
        } else if (!isbidicontrol(cp)) {
            out.append(valid, i, n);
        }
        i += n;
    }
    return out;
}

} // namespace tarvok
