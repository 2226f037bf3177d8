/*
 * Recognises the timecodes, time placeholders and separator words that open a dialogue list's row,
 * and cuts placeholders out of lines. The byte-offset checks (istimecodeat, isplaceholderat) and
 * the separator match (separatorword) are the building blocks. aftertimecodes walks them from a
 * row's start, while cutplaceholders finds each placeholder and removes it with a neighbouring
 * separator word and its blanks.
 */
#include "import/tcwords.hpp"

#include "text/textutil.hpp"

#include <array>

namespace tarvok {

namespace {

// Bytes in "dd?dd?dd?dd": four two-digit fields and three separators.
constexpr size_t tcbytes = 11;

// ':' and ';' stand in for each other, so a drop-frame ";" timecode matches when ':' is asked for,
// and the reverse; any other separator matches only itself.
constexpr bool isfieldsep(char c, uint8_t sep) {
    const auto b = static_cast<uint8_t>(c);
    if (b == sep) return true;
    return (sep == ':' && b == ';') || (sep == ';' && b == ':');
}

constexpr bool isblankmark(char c) {
    return c == '-' || c == '_' || c == 'x' || c == 'X' || c == '?';
}

/// The separator words, UTF-8.
constexpr std::array<std::string_view, 8> separators = {"-",  "\u2013", "\u2014", "to",
                                                        "TO", "\u2192", "->",     "--"};

} // namespace

bool istimecodeat(std::string_view text, size_t at, uint8_t sep) {
    // Testing `at` first keeps size - at from wrapping; an `at` past the end gives false.
    if (at > text.size() || text.size() - at < tcbytes) return false;
    for (size_t i = 0; i < tcbytes; ++i) {
        const char c = text[at + i];
        // Offsets 2, 5 and 8 (i % 3 == 2) are separators; every other byte must be a digit.
        const bool ok = i % 3 == 2 ? isfieldsep(c, sep) : isdigitchar(c);
        if (!ok) return false;
    }
    return true;
}

bool isplaceholderat(std::string_view text, size_t at) {
    if (at > text.size() || text.size() - at < tcbytes) return false;
    for (size_t i = 0; i < tcbytes; ++i) {
        const char c = text[at + i];
        // Placeholder separators are ':' or ';' whatever separator a timecode would use.
        const bool ok = i % 3 == 2 ? c == ':' || c == ';' : isblankmark(c);
        if (!ok) return false;
    }
    return true;
}

// The first match in the list's order wins. "-" only fails where no blank follows it, so "-> 01"
// skips "-" and returns 2 for "->".
size_t separatorword(std::string_view text) {
    for (std::string_view s : separators)
        if (text.starts_with(s) && (text.size() == s.size() || iswhite(text[s.size()])))
            return s.size();
    return 0;
}

bool isseparator(std::string_view text) {
    const std::string_view t = trim(text);
    // Empty or all-blank text is not a separator, and any text after the word makes the lengths
    // differ.
    return !t.empty() && separatorword(t) == t.size();
}

std::string_view aftertimecodes(std::string_view row, uint8_t sep) {
    // Example: "01:00:00:00 - 01:00:02:10 HELLO" gives "HELLO".
    std::string_view rest = trimleft(row);
    bool any = false;
    while (!rest.empty()) {
        if (istimecodeat(rest, 0, sep) || isplaceholderat(rest, 0)) {
            rest = trimleft(rest.substr(tcbytes));
            any = true;
        } else if (const size_t n = any ? separatorword(rest) : 0; n > 0) {
            rest = trimleft(rest.substr(n));
        } else {
            break;
        }
    }
    // Without any timecode, the untrimmed row comes back.
    return any ? rest : row;
}

int cutplaceholders(std::string& line) {
    int found = 0;
    // The search resumes at `at`. After a miss it resumes one byte further on. After a cut it
    // resumes at the cut's start, where the inserted blank or the following text is looked at
    // afresh.
    for (size_t at = line.find_first_of("-_xX?"); at != std::string::npos;
         at = line.find_first_of("-_xX?", at)) {
        if (!isplaceholderat(line, at)) {
            ++at;
            continue;
        }
        // The cut span [from, to) starts as the placeholder's 11 bytes.
        size_t from = at, to = at + tcbytes;
        // A separator word before it (with its blanks), or else after it.
        const std::string_view before = trimright(std::string_view(line).substr(0, from));
        // sepstart backs up to the start of the last blank-delimited word before the placeholder;
        // with nothing before it, it stays 0 and the test below fails.
        size_t sepstart = before.size();
        while (sepstart > 0 && !iswhite(before[sepstart - 1])) --sepstart;
        if (sepstart < before.size() && isseparator(before.substr(sepstart))) {
            from = sepstart;
        } else {
            const std::string_view after = trimleft(std::string_view(line).substr(to));
            // `after` views into `line`, so its pointer offset gives the position, and `to` lands
            // just past the word.
            if (const size_t n = separatorword(after); n > 0)
                to = static_cast<size_t>(after.data() - line.data()) + n;
        }
        // With the blanks around it: one blank stays between what remains.
        while (from > 0 && iswhite(line[from - 1])) --from;
        while (to < line.size() && iswhite(line[to])) ++to;
        // Example: "A - --:--:--:-- B" widens to [1,16), and erasing leaves "AB". `between` then
        // puts a blank back, giving "A B". A cut reaching either end inserts nothing.
        const bool between = from > 0 && to < line.size();
        line.erase(from, to - from);
        if (between) line.insert(from, 1, ' ');
        at = from;
        ++found;
    }
    trimline(line);
    return found;
}

} // namespace tarvok
