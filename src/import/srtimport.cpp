#include "import/srtimport.hpp"

#include "timecode/splitters.hpp"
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

} // namespace

std::string thou2frm(std::string_view t, int std) {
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

std::string splitsrt(std::string_view s, int std) {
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

void setqtc(cuedata& q, int std) {
    q.qin = splitsrt(q.rawin, std);
    q.qout = splitsrt(q.rawout, std);
    q.infrms = vxsr::str2frms(q.qin, std);
    q.outfrms = vxsr::str2frms(q.qout, std);
}

srtcontent parsesrt(std::string_view text, int std) {
    srtcontent out;
    out.rows = splitlines(text);
    cuedata* cur = nullptr;
    bool firsttext = false;
    for (const std::string& raw : out.rows) {
        std::string line(trim(raw));
        if (line.empty()) continue;
        if (isdigitchar(line[0])) {
            if (charcount(line) <= 4) {
                out.cues.emplace_back().qnum = line;
                cur = &out.cues.back();
                firsttext = true;
                continue;
            }
            if (line.find(':') == 2) {
                // A time line before the first sequence number has no cue to go to.
                if (!cur) continue;
                cur->rawin = vxsr::splitspace(line);
                vxsr::splitspace(line); // the arrow
                cur->rawout = line;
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
