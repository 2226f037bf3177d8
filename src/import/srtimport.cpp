#include "import/srtimport.hpp"

#include "timecode/textutil.hpp"

namespace tarvok {

namespace {

/// Characters of a UTF-8 text: every byte that does not continue a sequence.
size_t charcount(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

bool isdigitchar(char c) {
    return c >= '0' && c <= '9';
}

bool istimeline(std::string_view line) {
    return !line.empty() && isdigitchar(line[0]) && charcount(line) > 4 && line.find(':') == 2;
}

bool alldigits(std::string_view line) {
    for (char c : line)
        if (!isdigitchar(c)) return false;
    return true;
}

/// The next non-blank line after row i, trimmed; empty at the end.
std::string_view nextline(const std::vector<std::string>& rows, size_t i) {
    for (size_t k = i + 1; k < rows.size(); ++k) {
        std::string_view t = trim(rows[k]);
        if (!t.empty()) return t;
    }
    return {};
}

/// A sequence number: at most four characters starting with a digit, or a
/// longer number made of digits alone that a time line follows (subtitle
/// 10000 and on of a long file).
bool isnumberline(std::string_view line, const std::vector<std::string>& rows, size_t i) {
    if (charcount(line) <= 4) return true;
    return alldigits(line) && istimeline(nextline(rows, i));
}

/// `splitspace` on a view: the text before the first blank, the view keeping
/// what follows it; without a blank an empty text and the view unchanged.
std::string_view cutspace(std::string_view& line) {
    const size_t p = line.find(' ');
    if (p == std::string_view::npos) return {};
    const std::string_view piece = line.substr(0, p);
    line.remove_prefix(p + 1);
    return piece;
}

} // namespace

std::string thou2frm(std::string_view t, vxsr::tcstd std) {
    // At most three characters come from a time line; the cap keeps a longer
    // text from overflowing without changing any result a time line can give.
    int64_t value = 0;
    for (char c : t) {
        if (!isdigitchar(c)) break;
        value = value * 10 + (c - '0');
        if (value > 1'000'000'000) break;
    }
    return vxsr::i2s(value * vxsr::mathfps(std) / 1000);
}

std::string splitsrt(std::string_view s, vxsr::tcstd std) {
    size_t comma = s.find(',');
    // Positions as the format counts them: p is 1-based, 0 when there is no comma.
    size_t p = comma == std::string_view::npos ? 0 : comma + 1;
    std::string_view hms = p == 0 ? std::string_view{} : s.substr(0, p - 1);
    std::string_view thou = p < s.size() ? s.substr(p, 3) : std::string_view{};
    std::string tc(hms);
    tc += ':';
    tc += thou2frm(thou, std);
    return tc;
}

void setqtc(cuedata& q, vxsr::tcstd std) {
    q.qin = splitsrt(q.rawin, std);
    q.qout = splitsrt(q.rawout, std);
    q.infrms = vxsr::str2frms(q.qin, std);
    q.outfrms = vxsr::str2frms(q.qout, std);
}

srtcontent parsesrt(std::string_view text, vxsr::tcstd std) {
    srtcontent out;
    out.rows = splitlines(text);
    cuedata* cur = nullptr;
    bool firsttext = false;
    for (size_t i = 0; i < out.rows.size(); ++i) {
        // A view of the row: the cue's fields are copied out of it.
        const std::string_view line = trim(out.rows[i]);
        if (line.empty()) continue;
        if (isdigitchar(line[0])) {
            if (isnumberline(line, out.rows, i)) {
                out.cues.emplace_back().qnum = line;
                cur = &out.cues.back();
                firsttext = true;
                continue;
            }
            if (line.find(':') == 2) {
                // A time line before the first sequence number has no cue to go to.
                if (!cur) continue;
                std::string_view rest = line;
                cur->rawin = cutspace(rest);
                cutspace(rest); // the arrow
                cur->rawout = rest;
                setqtc(*cur, std);
                continue;
            }
        }
        if (!cur) continue;
        if (firsttext) {
            cur->qline1 = line;
            firsttext = false;
        } else {
            cur->qline2 = line;
        }
    }
    return out;
}

} // namespace tarvok
