#include "import/srtimport.hpp"

#include "import/subtitletext.hpp"
#include "text/textutil.hpp"

#include <algorithm>
#include <optional>

namespace tarvok {

namespace {

/// Longer digit runs are not taken as numbers to count on from.
constexpr size_t maxnumberdigits = 18;

/// The number of a cue that has none: one more than the previous cue's
/// number when that is a number, else the cue's position in the list.
std::string nextnumber(const cuelist& cues) {
    if (!cues.empty()) {
        const std::string_view prev = cues.back().qnum;
        if (alldigits(prev) && prev.size() <= maxnumberdigits) return std::to_string(std::stoll(std::string(prev)) + 1);
    }
    return std::to_string(cues.size() + 1);
}

/// A line of digits waiting for the next non-blank line, which tells whether
/// it is a sequence number.
struct digitline {
    std::string_view line;
    size_t row = 0;
    bool afterblank = false; ///< it is the first row or follows a blank one
    bool nextblank = false;  ///< the row right after it is blank
};

} // namespace

subtitlecount countsubtitles(std::string_view text) {
    // Each "-->" counted at its ">", without a branch, in blocks of bytes a
    // byte-wide counter holds: a loop the compiler vectorises. Arrows never
    // overlap, so this is the count a search from one to the next gives.
    constexpr size_t block = 255;
    const char* p = text.data();
    const size_t n = text.size();
    subtitlecount count{1, 1};
    // The first two bytes may end lines but close no arrow.
    for (size_t i = 0; i < std::min<size_t>(n, 2); ++i) count.rows += p[i] == '\n';
    for (size_t at = 2; at < n; at += block) {
        const size_t end = std::min(n, at + block);
        unsigned char lfs = 0, arrows = 0;
        for (size_t i = at; i < end; ++i) {
            lfs = static_cast<unsigned char>(lfs + (p[i] == '\n'));
            arrows = static_cast<unsigned char>(
                arrows + ((p[i] == '>') & (p[i - 1] == '-') & (p[i - 2] == '-')));
        }
        count.rows += lfs;
        count.cues += arrows;
    }
    return count;
}

size_t subtitlesexpected(std::string_view text) {
    return countsubtitles(text).cues;
}

void subtitlecues::numbered(std::string_view number) {
    out_.cues.append();
    out_.cues.setview(out_.cues.size() - 1, &cuedata::qnum, number);
    timed_ = false;
    firsttext_ = true;
}

void subtitlecues::untimed(std::string_view number, size_t row) {
    numbered(number);
    out_.badtimes.push_back(row);
    timed_ = true;
}

void subtitlecues::timeline(const timesides& sides, size_t row) {
    cuelist& cues = out_.cues;
    if (cues.empty() || timed_) {
        const std::string number = nextnumber(cues);
        cues.append();
        cues.setkept(cues.size() - 1, &cuedata::qnum, number);
    }
    const size_t q = cues.size() - 1;
    cues.setview(q, &cuedata::rawin, sides.in);
    cues.setview(q, &cuedata::rawout, sides.out);
    if (!setqtc(cues, q, std_)) out_.badtimes.push_back(row);
    timed_ = true;
    firsttext_ = true;
}

void subtitlecues::text(std::string_view line) {
    cuelist& cues = out_.cues;
    if (cues.empty()) return;
    // A line of blanks or of tags alone shows nothing: it takes no line.
    const bool plain = plainsubtitle(line);
    if (plain ? trim(line).empty() : tagsonly(line)) return;
    const size_t q = cues.size() - 1;
    cuetext cuedata::*field = firsttext_ ? &cuedata::qline1 : &cuedata::qline2;
    firsttext_ = false;
    if (plain)
        cues.setview(q, field, trim(line));
    else
        cues.setkept(q, field, cleansubtitle(line));
}

void subtitlecues::voice(std::string_view name) {
    cuelist& cues = out_.cues;
    if (cues.empty() || name.empty() || !cues.back().qchar.empty()) return;
    cues.setkept(cues.size() - 1, &cuedata::qchar, name);
}

srtcontent parsesrt(std::string_view text, vxsr::tcstd std) {
    return parsesrt(kepttext::copy(text), std);
}

srtcontent parsesrt(const kepttext& text, vxsr::tcstd std) {
    srtcontent out;
    out.rows = rowlist(text);
    const subtitlecount expected = countsubtitles(text.text);
    out.rows.reserve(expected.rows + 1); // as splitrows: room for a closing row
    out.cues.keep(text.owner);
    out.cues.reserve(expected.cues);
    subtitlecues cues(out, std);
    // One pass: each line is kept as a row and told at once; a line of digits
    // waits for the next non-blank line. It numbers the subtitle when that is
    // a time line; it opens an untimed subtitle when it follows a blank row (or
    // is the first) and the row after it is not blank (or there is none);
    // else it is text.
    std::optional<digitline> waiting;
    const auto settle = [&](bool timenext) {
        const digitline& d = *waiting;
        if (timenext)
            cues.numbered(d.line);
        else if (d.afterblank && !d.nextblank)
            cues.untimed(d.line, d.row);
        else
            cues.text(d.line);
        waiting.reset();
    };
    size_t row = 0;
    bool afterblank = true;
    eachline(text.text, [&](std::string_view raw) {
        const size_t i = row++;
        out.rows.push_back(raw);
        const std::string_view line = trim(raw);
        if (line.empty()) {
            if (waiting && waiting->row + 1 == i) waiting->nextblank = true;
            afterblank = true;
            return;
        }
        const auto sides = splittimeline(line);
        if (waiting) settle(sides.has_value());
        if (sides)
            cues.timeline(*sides, i);
        else if (alldigits(line))
            waiting = digitline{line, i, afterblank, false};
        else
            cues.text(line);
        afterblank = false;
    });
    if (waiting) settle(false);
    return out;
}

} // namespace tarvok
