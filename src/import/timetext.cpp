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

/// Seconds (and minutes) with an optional decimal fraction, read where they
/// stand: "427", "427.5", "7:07", "7:07.500". The parts that were found.
struct decimaltime {
    int64_t minutes = 0;
    int64_t seconds = 0;
    int64_t fraction = 0; ///< the fraction's digits as a number
    int64_t scale = 1;    ///< ten to the number of those digits
    bool hasminutes = false;
    bool hasfraction = false;
};

/// "S", "S.F", "M:SS", "M:SS.F" (a comma for the point too); minutes up to
/// three digits. Empty for any other text.
std::optional<decimaltime> readdecimal(std::string_view t) {
    decimaltime d;
    size_t pos = 0;
    auto first = digits(t, pos, 1, maxframedigits);
    if (!first) return std::nullopt;
    if (pos < t.size() && t[pos] == ':') {
        if (pos > 3) return std::nullopt;
        ++pos;
        auto secs = digits(t, pos, 2, 2);
        if (!secs || *secs >= secondsperminute) return std::nullopt;
        d.hasminutes = true;
        d.minutes = *first;
        d.seconds = *secs;
    } else {
        d.seconds = *first;
    }
    if (pos < t.size() && (t[pos] == '.' || t[pos] == ',')) {
        const size_t start = ++pos;
        auto frac = digits(t, pos, 1, maxframedigits);
        if (!frac) return std::nullopt;
        d.hasfraction = true;
        d.fraction = *frac;
        for (size_t i = start; i < pos; ++i) d.scale *= 10;
    }
    if (pos != t.size()) return std::nullopt;
    return d;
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

bool istimecodeshape(std::string_view text) {
    text = trim(text);
    if (text.size() != 11) return false;
    for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 9u, 10u})
        if (!isdigit(text[i])) return false;
    for (size_t i : {2u, 5u, 8u})
        if (text[i] != ':' && text[i] != ';' && !(i == 8 && text[i] == '.')) return false;
    return text[3] < '6' && text[6] < '6';
}

bool isplainnumber(std::string_view text) {
    const std::string_view t = trim(text);
    size_t pos = 0;
    return digits(t, pos, 1, maxframedigits) && pos == t.size();
}

bool isclocktime(std::string_view text) {
    const std::string_view t = trim(text);
    size_t pos = 0;
    if (!readclock(t, pos, 1)) {
        const auto d = readdecimal(t);
        return d && d->hasminutes && d->hasfraction;
    }
    if (pos == t.size()) return true;
    const char sep = t[pos++];
    if (!istcsep(sep) && sep != ',') return false;
    const size_t start = pos;
    return digits(t, pos, 1, maxframedigits) && pos == t.size() && pos > start;
}

std::optional<std::string> readtimetext(std::string_view text, vxsr::tcstd std,
                                        std::optional<numberunit> numbers) {
    const std::string_view t = trim(text);
    if (t.empty()) return std::nullopt;
    const int64_t fps = vxsr::mathfps(std);

    // 1. A whole number: a frame count, or seconds, within one day; a
    //    decimal number of seconds, or minutes and seconds.
    size_t pos = 0;
    if (auto n = digits(t, pos, 1, maxframedigits); n && pos == t.size()) {
        if (!numbers) return std::nullopt;
        const int64_t frames = *numbers == numberunit::frames ? *n : *n * fps;
        if (frames >= vxsr::frmsperday(std)) return std::nullopt;
        if (*numbers == numberunit::frames) return vxsr::frms2str(frames, std);
        return joined(clock{*n / 3600, *n / 60 % 60, *n % 60}, 0);
    }
    if (auto d = readdecimal(t)) {
        const int64_t secs = d->minutes * secondsperminute + d->seconds;
        if (secs >= 24 * minutesperhour * secondsperminute) return std::nullopt;
        return joined(clock{secs / 3600, secs / 60 % 60, secs % 60}, d->fraction * fps / d->scale);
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
