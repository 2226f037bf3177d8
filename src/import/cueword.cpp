/*
 * Tells words that are cue numbers apart from other words of a dialogue line and cuts them out of
 * it. isgroup checks the letters-digits-letters shape, iscuenumberword adds a length range, one
 * joining character and the cue-number splitter's own verdict, and takecuenumber runs the
 * splitter, then widens what it found to its whole word and keeps the word only when
 * iscuenumberword accepts it.
 */
#include "import/cueword.hpp"

#include "text/splitters.hpp"
#include "text/textutil.hpp"

namespace tarvok {

namespace {

constexpr bool isasciiletter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
constexpr bool isdigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool isjoin(char c) {
    return c == '-' || c == '.' || c == '/' || c == '_';
}

/// Whether a group is letters, then digits (one at least), then letters.
bool isgroup(std::string_view g) {
    // Three runs in turn: "R2" ends its letters at 1 and its digits at 2, so it passes; "AB" has
    // no digit run; "2A3" stops at the "3", short of the end.
    size_t i = 0;
    while (i < g.size() && isasciiletter(g[i])) ++i;
    const size_t digits = i;
    while (i < g.size() && isdigit(g[i])) ++i;
    if (i == digits) return false;
    while (i < g.size() && isasciiletter(g[i])) ++i;
    return i == g.size();
}

} // namespace

std::string_view firstword(std::string_view line) {
    const size_t end = line.find_first_of(" \t");
    return end == std::string_view::npos ? line : line.substr(0, end);
}

bool iscuenumberword(std::string_view word, int32_t cuelen) {
    // Words of 3 to 24 bytes only, so "12" is refused whatever its shape.
    if (word.size() < 3 || word.size() > 24) return false;
    size_t join = std::string_view::npos;
    for (size_t i = 0; i < word.size(); ++i) {
        if (!isjoin(word[i])) continue;
        // A second joining character refuses the word, as in "R2-1-01".
        if (join != std::string_view::npos) return false;
        join = i;
    }
    if (join == std::string_view::npos) {
        if (!isgroup(word)) return false;
    } else if (!isgroup(word.substr(0, join)) || !isgroup(word.substr(join + 1))) {
        return false;
    }
    // The splitter takes a mutable string, so it gets a copy and the word is left as it stands.
    std::string copy(word);
    return !vxsr::splitqnum(copy, cuelen).empty();
}

std::string takecuenumber(std::string& line, int32_t cuelen) {
    // The splitter works on a copy so that `line` still holds the number when its word is looked
    // for.
    std::string rest = line;
    std::string qn = vxsr::splitqnum(rest, cuelen);
    if (qn.empty()) {
        line = std::move(rest);
        return qn;
    }
    // The number is widened to the bytes around it up to a blank or "|": in "R2-101 Hi" the number
    // "101" gives the word "R2-101".
    const size_t at = line.find(qn);
    size_t from = at, to = at + qn.size();
    while (from > 0 && line[from - 1] != ' ' && line[from - 1] != '|') --from;
    while (to < line.size() && line[to] != ' ' && line[to] != '|') ++to;
    const std::string_view word = std::string_view(line).substr(from, to - from);
    // A word that is no cue number leaves the line as the splitter made it, with the bare number
    // returned.
    if (!iscuenumberword(word, cuelen)) {
        line = std::move(rest);
        return qn;
    }
    qn.assign(word);
    line.erase(from, to - from);
    trimline(line);
    return qn;
}

} // namespace tarvok
