#include "import/timetext.hpp"

#include "text/textutil.hpp"
#include "timecode/vxsr.hpp"

#include <cstdint>

namespace tarvok {

namespace {

constexpr int64_t secondsperminute = 60;
constexpr int64_t minutesperhour = 60;
constexpr size_t maxframedigits = 9;

bool isdigit(char c) {
    return c >= '0' && c <= '9';
}

bool istcsep(char c) {
    return c == ':' || c == ';' || c == '.';
}

/// Reads a run of `min` to `max` digits at `pos`; `pos` moves past them.
std::optional<int64_t> digits(std::string_view t, size_t& pos, size_t min, size_t max) {
    size_t start = pos;
    int64_t value = 0;
    while (pos < t.size() && isdigit(t[pos]) && pos - start < max)
        value = value * 10 + (t[pos++] - '0');
    if (pos - start < min || (pos < t.size() && isdigit(t[pos]))) return std::nullopt;
    return value;
}

struct clock {
    int64_t hours = 0;
    int64_t minutes = 0;
    int64_t seconds = 0;
    char sep1 = 0;
    char sep2 = 0;
};

/// "H:MM:SS" or "HH:MM:SS" at the start of `t`, separators ":", ";" or ".";
/// `pos` moves past it.
std::optional<clock> readclock(std::string_view t, size_t& pos, size_t minhourdigits) {
    clock c;
    auto h = digits(t, pos, minhourdigits, 2);
    if (!h || pos >= t.size() || !istcsep(t[pos])) return std::nullopt;
    c.sep1 = t[pos++];
    auto m = digits(t, pos, 2, 2);
    if (!m || pos >= t.size() || !istcsep(t[pos])) return std::nullopt;
    c.sep2 = t[pos++];
    auto s = digits(t, pos, 2, 2);
    if (!s || *m >= minutesperhour || *s >= secondsperminute) return std::nullopt;
    c.hours = *h, c.minutes = *m, c.seconds = *s;
    return c;
}

std::string joined(const clock& c, int64_t frames) {
    return vxsr::tcfields(c.hours, c.minutes, c.seconds, frames);
}

} // namespace

std::optional<std::string> readtimecode(std::string_view text, vxsr::tcstd std) {
    const std::string_view t = trim(text);
    size_t pos = 0;
    auto c = readclock(t, pos, 2);
    if (!c || pos >= t.size() || !istcsep(t[pos])) return std::nullopt;
    ++pos;
    auto f = digits(t, pos, 2, 2);
    if (!f || *f >= vxsr::mathfps(std)) return std::nullopt;
    const size_t end = pos;
    // Subframes, when the session shows them, are below what a cue can hold.
    if (pos < t.size()) {
        if (t[pos] != '.') return std::nullopt;
        ++pos;
        if (!digits(t, pos, 1, 2) || pos != t.size()) return std::nullopt;
    }
    return std::string(t.substr(0, end));
}

bool isclocktime(std::string_view text) {
    const std::string_view t = trim(text);
    size_t pos = 0;
    if (!readclock(t, pos, 1)) return false;
    if (pos == t.size()) return true;
    const char sep = t[pos++];
    if (!istcsep(sep) && sep != ',') return false;
    const size_t start = pos;
    return digits(t, pos, 1, maxframedigits) && pos == t.size() && pos > start;
}

std::optional<std::string> readtimetext(std::string_view text, vxsr::tcstd std) {
    const std::string_view t = trim(text);
    if (t.empty()) return std::nullopt;
    const int64_t fps = vxsr::mathfps(std);

    // 1. A frame count: digits alone, within one day.
    size_t pos = 0;
    if (auto n = digits(t, pos, 1, maxframedigits); n && pos == t.size()) {
        if (*n >= vxsr::frmsperday(std)) return std::nullopt;
        return vxsr::frms2str(*n, std);
    }

    // 2. The clock part.
    pos = 0;
    auto c = readclock(t, pos, 1);
    if (!c) return std::nullopt;
    if (pos == t.size()) return joined(*c, 0);

    // 3. What follows the seconds: frames after ":", ";" or "." (one or two
    //    digits), milliseconds after "." (three digits), or a decimal
    //    fraction of a second after ",".
    const char sep = t[pos++];
    const size_t fracstart = pos;
    int64_t value = 0;
    while (pos < t.size() && isdigit(t[pos]) && pos - fracstart < maxframedigits)
        value = value * 10 + (t[pos++] - '0');
    const size_t ndigits = pos - fracstart;
    if (pos != t.size() || ndigits == 0) return std::nullopt;
    if (sep == ',' || (sep == '.' && ndigits == 3)) {
        int64_t scale = 1;
        for (size_t i = 0; i < ndigits; ++i) scale *= 10;
        return joined(*c, value * fps / scale);
    }
    if (!istcsep(sep) || ndigits > 2 || value >= fps) return std::nullopt;
    const bool aswritten = t.size() == 11 && c->sep1 != '.' && c->sep2 != '.' && sep != '.';
    return aswritten ? std::string(t) : joined(*c, value);
}

} // namespace tarvok
