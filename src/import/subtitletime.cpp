#include "import/subtitletime.hpp"

#include "text/scan.hpp"
#include "text/textutil.hpp"
#include "timecode/vxsr.hpp"

#include <array>

namespace tarvok {

namespace {

/// More digits than this in one field is not a time.
constexpr size_t maxfielddigits = 9;
constexpr int64_t maxhours = 99;
constexpr int64_t msperhour = 3'600'000;

/// A field of one or more digits, by value.
std::optional<int64_t> fieldvalue(std::string_view f) {
    if (f.empty() || f.size() > maxfielddigits) return std::nullopt;
    int64_t v = 0;
    for (char c : f) {
        if (!isdigitchar(c)) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

/// Milliseconds of a fraction of a second written with any number of digits:
/// "5" is 500, "08" 80, "1234" 123. An empty fraction is 0.
std::optional<int64_t> fractionms(std::string_view f) {
    int64_t ms = 0;
    for (size_t i = 0; i < 3; ++i) {
        ms *= 10;
        if (i < f.size()) {
            if (!isdigitchar(f[i])) return std::nullopt;
            ms += f[i] - '0';
        }
    }
    for (char c : f)
        if (!isdigitchar(c)) return std::nullopt;
    return ms;
}

/// A time's timecode fields: the whole seconds as hours, minutes and
/// seconds, and the frames of the milliseconds, remainder dropped.
struct tcparts {
    int64_t hours, minutes, seconds, frames;
};

tcparts partsofms(int64_t ms, vxsr::tcstd std) {
    const int64_t secs = ms / 1000;
    return {secs / 3600, secs / 60 % 60, secs % 60, ms % 1000 * vxsr::mathfps(std) / 1000};
}

/// The usual "HH:MM:SS,mmm" (or a dot before the milliseconds), alone or
/// before a blank, read where its digits stand; empty for any other shape,
/// which the general reader takes.
std::optional<int64_t> fixedtime(std::string_view t) {
    constexpr size_t length = 12;
    if (t.size() < length || (t.size() > length && !iswhite(t[length]))) return std::nullopt;
    const char* p = t.data();
    if (p[2] != ':' || p[5] != ':' || (p[8] != ',' && p[8] != '.')) return std::nullopt;
    constexpr std::array<size_t, 9> digitat = {0, 1, 3, 4, 6, 7, 9, 10, 11};
    for (const size_t i : digitat)
        if (!isdigitchar(p[i])) return std::nullopt;
    const auto digit = [p](size_t i) { return int64_t{p[i] - '0'}; };
    const auto two = [&](size_t i) { return digit(i) * 10 + digit(i + 1); };
    const int64_t total =
        ((two(0) * 60 + two(3)) * 60 + two(6)) * 1000 + digit(9) * 100 + digit(10) * 10 + digit(11);
    // "99:99:99,999" is past the last hour a time may reach.
    if (total / msperhour > maxhours) return std::nullopt;
    return total;
}

/// The text up to the first blank: the time without what follows it.
std::string_view firstword(std::string_view text) {
    text = trim(text);
    size_t end = 0;
    while (end < text.size() && !iswhite(text[end])) ++end;
    return text.substr(0, end);
}

} // namespace

std::optional<int64_t> readsubtitletime(std::string_view text) {
    if (auto ms = fixedtime(text)) return ms;
    const std::string_view t = firstword(text);
    // 1. One pass: digit fields separated by colons, at most four, up to the
    //    end or to a comma or dot, after which only the fraction's digits
    //    may follow. A second comma or dot is no time wherever it stands.
    std::array<std::string_view, 4> fields{};
    size_t count = 0;
    std::string_view frac;
    bool hassep = false;
    size_t i = 0;
    while (true) {
        if (count == fields.size()) return std::nullopt;
        const size_t begin = i;
        while (i < t.size() && isdigitchar(t[i])) ++i;
        fields[count++] = t.substr(begin, i - begin);
        if (i == t.size()) break;
        const char c = t[i++];
        if (c == ',' || c == '.') {
            hassep = true;
            frac = t.substr(i);
            break;
        }
        if (c != ':') return std::nullopt;
    }
    // 2. Four fields without a comma or dot: the milliseconds after a colon.
    if (count == 4) {
        if (hassep) return std::nullopt;
        frac = fields[3];
        if (frac.empty()) return std::nullopt;
        count = 3;
    }
    if (count < 2) return std::nullopt;
    // 3. Hours (when there are three fields), minutes, seconds, by value.
    const size_t first = count == 3 ? 0 : 1;
    std::array<int64_t, 3> hms{};
    for (size_t k = first; k < 3; ++k) {
        auto v = fieldvalue(fields[k - first]);
        if (!v) return std::nullopt;
        hms[k] = *v;
    }
    auto ms = fractionms(frac);
    if (!ms) return std::nullopt;
    const int64_t total = ((hms[0] * 60 + hms[1]) * 60 + hms[2]) * 1000 + *ms;
    if (total / msperhour > maxhours) return std::nullopt;
    return total;
}

std::string mstotc(int64_t ms, vxsr::tcstd std) {
    const tcparts p = partsofms(ms, std);
    return vxsr::tcfields(p.hours, p.minutes, p.seconds, p.frames);
}

std::optional<timesides> splittimeline(std::string_view line) {
    const size_t arrow = findarrow(line);
    if (arrow == std::string_view::npos) return std::nullopt;
    return timesides{trim(line.substr(0, arrow)), trim(line.substr(arrow + 3))};
}

bool setqtc(cuelist& list, size_t q, vxsr::tcstd std) {
    const auto in = readsubtitletime(list[q].rawin);
    const auto out = readsubtitletime(list[q].rawout);
    if (!in || !out) {
        list.set(q, &cuedata::qin, {});
        list.set(q, &cuedata::qout, {});
        list.setframes(q, 0, 0);
        return false;
    }
    const auto put = [&](cuetext cuedata::*field, const tcparts& p) {
        // The usual two-digit fields go from a buffer straight to copies the list keeps.
        std::array<char, vxsr::tclength> fixed;
        std::string other;
        std::string_view tc(fixed.data(), fixed.size());
        if (!vxsr::puttcfields(fixed.data(), p.hours, p.minutes, p.seconds, p.frames)) {
            other = vxsr::tcfields(p.hours, p.minutes, p.seconds, p.frames);
            tc = other;
        }
        list.setkept(q, field, tc);
    };
    // The frame counts from the fields the timecodes are written from.
    const tcparts pin = partsofms(*in, std);
    const tcparts pout = partsofms(*out, std);
    put(&cuedata::qin, pin);
    put(&cuedata::qout, pout);
    list.setframes(q, vxsr::tc2frm(pin.hours, pin.minutes, pin.seconds, pin.frames, std),
                   vxsr::tc2frm(pout.hours, pout.minutes, pout.seconds, pout.frames, std));
    return true;
}

} // namespace tarvok
