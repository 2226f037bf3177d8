/*
 * Checks, repairs and produces UTF-8, and turns Windows ANSI or Mac Roman bytes into it. `utf8seq`
 * is the one validity test: `isutf8` needs every position to start a valid sequence, and
 * `repairutf8` copies valid sequences and puts U+FFFD for each byte that starts none.
 * `singlebytetoutf8` looks bytes from 0x80 up in a table indexed by the byte minus 0x80, then
 * encodes each code point with `appendutf8`.
 */
#include "io/encoding.hpp"

#include "text/scan.hpp"

#include <cstdint>

namespace tarvok {

namespace {
#include "io/encoding_tables.inc"

// Any encoding but Mac Roman takes the Windows ANSI table.
const char16_t* tableof(encoding enc) {
    switch (enc) {
    case encoding::macroman:
        return macroman_high;
    case encoding::cp1252:
        break;
    }
    return cp1252_high;
}

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not valid.
size_t utf8seq(std::string_view s, size_t i) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) return 1;
    size_t n;
    char32_t cp;
    // Lead bytes 0x80 to 0xC1 and above 0xF4 are refused: they are continuation bytes, two-byte
    // overlongs or lead past U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF)
        n = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4, cp = c & 0x07;
    else
        return 0;
    // A sequence cut off by the end of the text is invalid.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Rejects overlong three-byte forms and UTF-16 surrogates: E0 80 80 decodes to 0, below 0x800,
    // and fails.
    if (n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
    // Rejects four-byte overlongs and values past U+10FFFF, such as F4 90 80 80, which gives
    // 0x110000.
    if (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
    return n;
}

} // namespace

void appendutf8(std::string& out, char32_t cp) {
    // Length by range: U+00E9 takes two bytes, 0xC0|3 = C3 and 0x80|0x29 = A9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isutf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        size_t n = utf8seq(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string singlebytetoutf8(std::string_view bytes, encoding enc) {
    const char16_t* high = tableof(enc);
    std::string out;
    // Leaves some room for growth, since every byte from 0x80 up becomes at least two bytes.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x80)
            out += ch;
        else
            appendutf8(out, high[c - 0x80]);
    }
    return out;
}

bool isplainutf8(std::string_view bytes) {
    // A leading byte-order mark makes the answer false even when the rest is valid.
    if (bytes.starts_with(utf8bom)) return false;
    return !hashighbyte(bytes) || isutf8(bytes);
}

std::string repairutf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t n = utf8seq(s, i);
        // Each bad byte is replaced alone and the scan resumes at the next one, so C3 41 becomes
        // U+FFFD then "A".
        if (n == 0) {
            appendutf8(out, 0xFFFD);
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}


} // namespace tarvok
