#include "import/srtimport.hpp"

#include "import/subtitletext.hpp"
#include "timecode/textutil.hpp"

namespace tarvok {

namespace {

/// Longer digit runs are not taken as numbers to count on from.
constexpr size_t maxnumberdigits = 18;

/// The number of a cue that has none: one more than the previous cue's
/// number when that is a number, else the cue's position in the list.
std::string nextnumber(const qarray_t& cues) {
    if (!cues.empty()) {
        const std::string_view prev = cues.back().qnum;
        if (alldigits(prev) && prev.size() <= maxnumberdigits) return std::to_string(std::stoll(std::string(prev)) + 1);
    }
    return std::to_string(cues.size() + 1);
}

/// The next non-blank line after row i, trimmed; empty at the end.
std::string_view nextline(const rowlist& rows, size_t i) {
    for (size_t k = i + 1; k < rows.size(); ++k) {
        std::string_view t = trim(rows[k]);
        if (!t.empty()) return t;
    }
    return {};
}

/// Whether row i opens a block of lines: it is the first row or follows a
/// blank one, and the row after it is text or the end of the file.
bool opensblock(const rowlist& rows, size_t i) {
    if (i > 0 && !trim(rows[i - 1]).empty()) return false;
    return i + 1 == rows.size() || !trim(rows[i + 1]).empty();
}

} // namespace

size_t subtitlesexpected(std::string_view text) {
    return countof(text, "-->") + 1;
}

void subtitlecues::numbered(std::string_view number) {
    out_.cues.emplace_back().qnum.setview(number);
    timed_ = false;
    firsttext_ = true;
}

void subtitlecues::untimed(std::string_view number, size_t row) {
    numbered(number);
    out_.badtimes.push_back(row);
    timed_ = true;
}

void subtitlecues::timeline(const timesides& sides, size_t row) {
    if (out_.cues.empty() || timed_) {
        const std::string number = nextnumber(out_.cues);
        out_.cues.store(out_.cues.emplace_back().qnum, number);
    }
    cuedata& q = out_.cues.back();
    q.rawin.setview(sides.in);
    q.rawout.setview(sides.out);
    if (!setqtc(q, std_, &out_.cues)) out_.badtimes.push_back(row);
    timed_ = true;
    firsttext_ = true;
}

void subtitlecues::text(std::string_view line) {
    if (out_.cues.empty()) return;
    cuedata& q = out_.cues.back();
    cuetext& field = firsttext_ ? q.qline1 : q.qline2;
    firsttext_ = false;
    if (plainsubtitle(line))
        field.setview(trim(line));
    else
        out_.cues.store(field, cleansubtitle(line));
}

srtcontent parsesrt(std::string_view text, vxsr::tcstd std) {
    return parsesrt(heldtext::copy(text), std);
}

srtcontent parsesrt(const heldtext& text, vxsr::tcstd std) {
    srtcontent out;
    out.rows = splitrows(text);
    out.cues.keep().hold(text.owner);
    out.cues.reserve(subtitlesexpected(text.text));
    subtitlecues cues(out, std);
    for (size_t i = 0; i < out.rows.size(); ++i) {
        const std::string_view line = trim(out.rows[i]);
        if (line.empty()) continue;
        if (auto sides = splittimeline(line)) {
            cues.timeline(*sides, i);
        } else if (alldigits(line) && splittimeline(nextline(out.rows, i))) {
            cues.numbered(line);
        } else if (alldigits(line) && opensblock(out.rows, i)) {
            cues.untimed(line, i);
        } else {
            cues.text(line);
        }
    }
    return out;
}

} // namespace tarvok
