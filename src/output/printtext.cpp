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

/// Marks that join the character before them: a cut before one would part them.
bool iscombining(char32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
           (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
           (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xFE20 && cp <= 0xFE2F) || cp == 0x200D;
}

bool iscontinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

/// Where a piece of `text` that may take up to `room` bytes ends, and where
/// the next one starts.
std::pair<size_t, size_t> cut(std::string_view text, size_t room) {
    const std::string_view head = text.substr(0, room + 1);
    if (const size_t nl = head.rfind('\n'); nl != std::string_view::npos && nl > 0)
        return {nl, nl + 1};
    if (const size_t blank = head.substr(0, room).rfind(' ');
        blank != std::string_view::npos && blank > 0)
        return {blank + 1, blank + 1};
    // A word longer than the room: cut into pieces of an eighth of it, since
    // wrapping a word within one layout costs more the longer it is.
    room = std::max<size_t>(room / 8, 4);
    for (size_t at = room; at > 0; --at) {
        if (iscontinuation(text[at])) continue;
        const auto lead = static_cast<unsigned char>(text[at]);
        if (!iscombining(decode(text, at, std::min(seqlength(lead), text.size() - at))))
            return {at, at};
    }
    // Marks all the way: cut where a character starts.
    size_t at = room;
    while (at > 1 && iscontinuation(text[at])) --at;
    return {at, at};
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

std::vector<std::string_view> textblocks(std::string_view text, size_t most) {
    most = std::max<size_t>(most, 4);
    std::vector<std::string_view> blocks;
    while (text.size() > most) {
        const auto [end, next] = cut(text, most);
        blocks.push_back(text.substr(0, end));
        text.remove_prefix(next);
    }
    blocks.push_back(text);
    return blocks;
}

} // namespace tarvok
