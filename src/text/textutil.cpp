/*
 * In-place trimming, white-space squeezing, ASCII lowering and line splitting; splitlines reserves
 * linebound's count before eachline fills the vector.
 */
#include "text/textutil.hpp"

namespace tarvok {

void trimline(std::string& line) {
    const std::string_view t = trim(line);
    const size_t begin = static_cast<size_t>(t.data() - line.data());
    // The tail goes first, because erasing the head first would shift the bytes that begin +
    // t.size() counts from: "  ab " gives begin 2, so erase(4) leaves "  ab" and then erase(0, 2)
    // leaves "ab".
    line.erase(begin + t.size());
    line.erase(0, begin);
}

std::string squeezewhite(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    bool gap = false;
    for (char c : trim(s)) {
        if (iswhite(c)) {
            gap = true;
            continue;
        }
        // A run of white bytes only sets gap, and one blank is written before the next other byte,
        // so "a \t b" gives "a b".
        if (gap) out += ' ';
        gap = false;
        out += c;
    }
    return out;
}

static char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

std::string asciilower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = lower(c);
    return r;
}

size_t linebound(std::string_view text) {
    // Counted in blocks of bytes a byte-wide counter holds: a loop the
    // compiler vectorises, far quicker than a search from line to line.
    constexpr size_t block = 255;
    size_t count = 1;
    for (size_t at = 0; at < text.size(); at += block) {
        const std::string_view b = text.substr(at, block);
        unsigned char n = 0;
        // n grows by at most 255 in one block, so the byte-wide counter cannot wrap before it is
        // added to count.
        for (const char c : b) n = static_cast<unsigned char>(n + (c == '\n'));
        count += n;
    }
    return count;
}

std::vector<std::string> splitlines(std::string_view text) {
    std::vector<std::string> lines;
    lines.reserve(linebound(text));
    eachline(text, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

} // namespace tarvok
