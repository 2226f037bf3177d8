#include "timecode/vxsr.hpp"

#include "text/scan.hpp"
#include "text/textutil.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace vxsr {

namespace {

struct standard {
    int fps;
    int32_t perminute;
    int32_t perhour;
    int32_t perday;
};

constexpr standard standards[4] = {
    {25, 1500, 90000, 2160000},
    {30, 1800, 108000, 2592000},
    {24, 1440, 86400, 2073600},
    {30, 1800, 107892, 2589408}, // drop-frame: 17982 per ten minutes
};

/// The table row of a standard; a value outside the enumeration counts modulo 4.
size_t stdindex(tcstd std) {
    return static_cast<size_t>((static_cast<int32_t>(std) % 4 + 4) % 4);
}

const standard& stdof(tcstd std) {
    return standards[stdindex(std)];
}

bool isdropframe(tcstd std) {
    return stdindex(std) == static_cast<size_t>(tcstd::fps30drop);
}

int32_t clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Saturating helpers: the fields come from at most two characters, but
// tc2frm is public and may be given anything.
int64_t satmul(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_mul_overflow(a, b, &r))
        return ((a < 0) != (b < 0)) ? std::numeric_limits<int64_t>::min()
                                    : std::numeric_limits<int64_t>::max();
    return r;
}
int64_t satadd(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_add_overflow(a, b, &r))
        return a < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return r;
}

std::string_view field(std::string_view s, size_t pos, size_t len) {
    if (pos >= s.size()) return {};
    return s.substr(pos, len);
}

// Leading decimal number with an optional fraction, for sec2frm.
double leadingreal(std::string_view t) {
    size_t i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) neg = t[i++] == '-';
    double v = 0;
    bool any = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        v = v * 10 + (t[i++] - '0');
        any = true;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        double scale = 0.1;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            v += (t[i++] - '0') * scale;
            scale /= 10;
            any = true;
        }
    }
    if (!any) return 0;
    return neg ? -v : v;
}

int32_t truncclamp(double v) {
    if (std::isnan(v)) return 0;
    v = std::trunc(v);
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

} // namespace

tcstd stdofrate(int32_t frmrate) {
    return static_cast<tcstd>(std::clamp(frmrate, 0, 7) % 4);
}

int mathfps(tcstd std) {
    return stdof(std).fps;
}

int32_t frmsperday(tcstd std) {
    return stdof(std).perday;
}

int64_t leadingint(std::string_view t) {
    size_t i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) neg = t[i++] == '-';
    int64_t v = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        int d = t[i] - '0';
        if (v > (std::numeric_limits<int64_t>::max() - d) / 10) {
            v = std::numeric_limits<int64_t>::max();
            while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
            break;
        }
        v = v * 10 + d;
    }
    return neg ? -v : v;
}

namespace {

/// The frames of a timecode's fields. With `saturate` the sums and products
/// stop at the limits of 64 bits, for fields that may be anything; fields of
/// two digits each cannot come near them.
template <bool saturate>
int64_t framesof(int64_t h, int64_t m, int64_t s, int64_t f, tcstd std) {
    const auto mul = [](int64_t a, int64_t b) {
        if constexpr (saturate) return satmul(a, b);
        return a * b;
    };
    const auto add = [](int64_t a, int64_t b) {
        if constexpr (saturate) return satadd(a, b);
        return a + b;
    };
    const standard& st = stdof(std);
    int64_t n;
    if (isdropframe(std)) {
        // Drop-frame: 17982 frames per ten minutes, 1798 in the nine minutes
        // whose first two labels are skipped. div and mod truncate toward zero.
        n = add(mul(h, st.perhour), add(mul(m / 10, 17982), mul(m % 10, 1798)));
    } else {
        n = add(mul(h, st.perhour), mul(m, st.perminute));
    }
    return add(n, add(mul(s, st.fps), f));
}

} // namespace

int32_t tc2frm(int64_t h, int64_t m, int64_t s, int64_t f, tcstd std) {
    return clamp32(framesof<true>(h, m, s, f, std));
}

int32_t str2frms(std::string_view tc, tcstd std) {
    // The usual "HH:MM:SS:FF": each field's two digits read where they
    // stand, in the text as it comes, else trimmed.
    std::array<int64_t, 4> f;
    const auto fromfields = [&] {
        return static_cast<int32_t>(framesof<false>(f[0], f[1], f[2], f[3], std));
    };
    if (tarvok::twodigitfields(tc, f)) return fromfields();
    const std::string_view t = tarvok::trim(tc);
    if (tarvok::twodigitfields(t, f)) return fromfields();
    int64_t frames = t.size() >= 2 ? leadingint(t.substr(t.size() - 2)) : leadingint(t);
    return tc2frm(leadingint(field(t, 0, 2)), leadingint(field(t, 3, 2)),
                  leadingint(field(t, 6, 2)), frames, std);
}

namespace {

/// The two digits of every number from 0 to 99.
constexpr std::array<std::array<char, 2>, 100> twodigits = [] {
    std::array<std::array<char, 2>, 100> t{};
    for (size_t i = 0; i < t.size(); ++i)
        t[i] = {static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
    return t;
}();

bool istwodigit(int64_t v) {
    return v >= 0 && v < 100;
}

} // namespace

std::string i2s(int64_t value) {
    if (istwodigit(value)) {
        const auto& d = twodigits[static_cast<size_t>(value)];
        return std::string(d.data(), d.size());
    }
    return std::to_string(value);
}

bool puttcfields(char* out, int64_t hours, int64_t minutes, int64_t seconds, int64_t frames) {
    if (!istwodigit(hours) || !istwodigit(minutes) || !istwodigit(seconds) ||
        !istwodigit(frames))
        return false;
    size_t at = 0;
    for (const int64_t v : {hours, minutes, seconds, frames}) {
        if (at > 0) out[at++] = ':';
        const auto& d = twodigits[static_cast<size_t>(v)];
        out[at++] = d[0];
        out[at++] = d[1];
    }
    return true;
}

std::string tcfields(int64_t hours, int64_t minutes, int64_t seconds, int64_t frames) {
    // The usual case, from the table into one string of its final size.
    std::array<char, tclength> tc{};
    if (puttcfields(tc.data(), hours, minutes, seconds, frames))
        return std::string(tc.data(), tc.size());
    return i2s(hours) + ":" + i2s(minutes) + ":" + i2s(seconds) + ":" + i2s(frames);
}

std::string frms2str(int64_t n, tcstd std) {
    const standard& st = stdof(std);
    const int64_t day = st.perday;
    // Into one day. Below minus one day, whole days are added until the count
    // is 0 or more, so no field is ever negative.
    n %= day;
    if (n < 0) n += day;

    int64_t hours, minutes, seconds, frames;
    if (isdropframe(std)) {
        hours = n / 107892;
        int64_t r = n % 107892;
        int64_t tens = r / 17982;
        r %= 17982;
        int64_t units, p;
        if (r < 1800) {
            units = 0;
            p = r;
        } else {
            units = (r - 2) / 1798;
            p = r - 1798 * units; // 2 .. 1799: labels 00 and 01 are skipped
        }
        minutes = tens * 10 + units;
        seconds = p / 30;
        frames = p % 30;
    } else {
        hours = n / st.perhour;
        int64_t r = n % st.perhour;
        minutes = r / st.perminute;
        r %= st.perminute;
        seconds = r / st.fps;
        frames = r % st.fps;
    }
    return tcfields(hours, minutes, seconds, frames);
}

std::string inctcstr(std::string_view tc, tcstd std) {
    return tcstrplusa(tc, 1, std);
}

std::string dectcstr(std::string_view tc, tcstd std) {
    return tcstrplusa(tc, -1, std);
}

std::string tcstrplusa(std::string_view tc, int64_t offset, tcstd std) {
    return frms2str(satadd(str2frms(tc, std), offset), std);
}

std::string negtcstr(std::string_view tc, tcstd std) {
    return frms2str(static_cast<int64_t>(frmsperday(std)) - str2frms(tc, std), std);
}

int32_t sec2frm(std::string_view text, tcstd std) {
    double seconds = 0, frames;
    size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        seconds = leadingreal(text.substr(0, colon));
        frames = leadingreal(text.substr(colon + 1));
    } else {
        frames = leadingreal(text);
    }
    double whole = std::trunc(seconds * stdof(std).fps);
    return truncclamp(whole + frames);
}

} // namespace vxsr
