/*
 * Builds synthetic benchmark inputs as strings and cue lists. Shared helpers read fixed name and
 * text tables round and round by index, write two-digit fields and cue numbers, and tctext turns a
 * frame count into HH:MM:SS:FF at 25 fps. dialoguelist writes cues in one of three layouts, with a
 * page header every headerevery cues; dialoguelines counts the same lines arithmetically, so the
 * two must change together. srtfile and manycues reuse the text tables for SRT text and for
 * in-memory cue lists.
 */
#include "generators.hpp"

#include <array>
#include <string_view>

namespace tarvokbench {

namespace {

constexpr std::array<std::string_view, 6> names = {"JOHN",           "MARY", "OLD SAILOR",
                                                   "HARBOUR MASTER", "ANNA", "VOICE (O.S.)"};
constexpr std::array<std::string_view, 5> lines = {
    "Where were you last night?", "At the harbour. I waited for hours.", "You could have called.",
    "The phone was dead, and so was the radio.", "Hm."};

/// Entry `i` of a list read round and round (`i` from 0).
template <size_t N>
std::string_view cyclic(const std::array<std::string_view, N>& list, int64_t i) {
    // The index wraps modulo N: index 7 on the five-entry table gives entry 2.
    return list[static_cast<size_t>(i) % N];
}

void put2(std::string& out, int64_t v) {
    // Only the last two decimal digits of v are written, so 7 becomes "07".
    out += static_cast<char>('0' + v / 10 % 10);
    out += static_cast<char>('0' + v % 10);
}

std::string numbertext(int64_t index, int32_t digits) {
    // 10...01 and on: `digits` digits until the list outgrows them.
    int64_t base = 1;
    // For 5 digits the base is 10,000, so index 0 gives "10001"; manycues uses 7 digits, giving
    // "1000001".
    for (int32_t i = 1; i < digits; ++i) base *= 10;
    return std::to_string(base + index + 1);
}

void header(std::string& out, int64_t page) {
    out += "EDICUE Export v2.1 - Dialogue List\n";
    out += "HARBOUR LIGHTS                                   Page ";
    out += std::to_string(page);
    out += "\nDate: 12/03/2024\n";
}

constexpr int headerlines = 3;
constexpr int64_t start = 90000; // 01:00:00:00 at 25 fps

} // namespace

std::string tctext(int64_t frames) {
    std::string s;
    s.reserve(11);
    // There are 90,000 frames to the hour, 1,500 to the minute and 25 to the second: 90,156 frames
    // become 01:00:06:06.
    put2(s, frames / 90000);
    s += ':';
    put2(s, frames / 1500 % 60);
    s += ':';
    put2(s, frames / 25 % 60);
    s += ':';
    put2(s, frames % 25);
    return s;
}

int64_t dialoguelines(const listshape& shape) {
    // Lines per cue: sameline has the number-and-timecode line, the character and the text (3);
    // tcfirst splits timecodes and number (4); outnewline puts each on its own line (5).
    int64_t percue = shape.kind == layout::sameline ? 3 : shape.kind == layout::tcfirst ? 4 : 5;
    if (shape.twolines) ++percue;
    int64_t headers =
        shape.headerevery > 0 ? (shape.cues + shape.headerevery - 1) / shape.headerevery : 0;
    return percue * shape.cues + headerlines * headers;
}

int64_t cuesforlines(int64_t n) {
    // Three lines a cue and three header lines every 40 cues.
    return n * 40 / (3 * 40 + headerlines);
}

std::string dialoguelist(const listshape& shape) {
    std::string out;
    // About 80 bytes a cue is only a first reservation; the string grows beyond it if needed.
    out.reserve(static_cast<size_t>(shape.cues) * 80);
    for (int64_t i = 0; i < shape.cues; ++i) {
        if (shape.headerevery > 0 && i % shape.headerevery == 0)
            header(out, i / shape.headerevery + 1);
        const int64_t in = start + i * shape.spacing;
        const std::string num = numbertext(i, shape.numberdigits);
        const std::string tin = tctext(in);
        // The out point is one frame before the next in point, so cues never overlap: spacing 6
        // gives 01:00:00:00 to 01:00:00:05.
        const std::string tout = tctext(in + shape.spacing - 1);
        const std::string_view who = cyclic(names, i);
        switch (shape.kind) {
        case layout::sameline:
            out += num + "    " + tin + "    " + tout + "\n";
            break;
        case layout::outnewline:
            out += num + "\n" + tin + "\n" + tout + "\n";
            break;
        case layout::tcfirst:
            out += tin + " " + tout + "\n" + num + "\n";
            break;
        }
        out += who;
        out += '\n';
        out += cyclic(lines, i);
        out += '\n';
        if (shape.twolines) {
            // The second line is two entries on from the first, so the two lines of a cue always
            // differ.
            out += cyclic(lines, i + 2);
            out += '\n';
        }
    }
    return out;
}

std::string srtfile(int64_t n) {
    constexpr std::string_view crlf = "\r\n";
    std::string out;
    out.reserve(static_cast<size_t>(n) * 100);
    for (int64_t i = 0; i < n; ++i) {
        // Subtitles start at 20 s and follow every 2.5 s; each lasts 2 s, leaving a 0.5 s gap.
        const int64_t ms = 20000 + i * 2500;
        auto srttime = [&out](int64_t t) {
            put2(out, t / 3600000);
            out += ':';
            put2(out, t / 60000 % 60);
            out += ':';
            put2(out, t / 1000 % 60);
            out += ',';
            // Milliseconds are written as a hundreds digit and then two digits: 20,500 ms becomes
            // 00:00:20,500.
            out += static_cast<char>('0' + t / 100 % 10);
            put2(out, t % 100);
        };
        out += std::to_string(i + 1);
        out += crlf;
        srttime(ms);
        out += " --> ";
        srttime(ms + 2000);
        out += crlf;
        out += cyclic(lines, i);
        out += crlf;
        out += cyclic(lines, i + 1);
        out += crlf;
        // A blank line closes each subtitle block.
        out += crlf;
    }
    return out;
}

tarvok::cuelist manycues(int64_t n, int32_t spacing) {
    tarvok::cuelist list;
    list.reserve(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) {
        tarvok::cuedata q;
        q.qnum = numbertext(i, 7);
        q.qin = tctext(start + i * spacing);
        q.qout = tctext(start + i * spacing + spacing - 1);
        q.qchar = cyclic(names, i);
        q.qline1 = cyclic(lines, i);
        // Every third cue, from cue 0 on, gets a second line taken from the next table entry.
        if (i % 3 == 0) q.qline2 = cyclic(lines, i + 1);
        list.append(std::move(q));
    }
    return list;
}

} // namespace tarvokbench
