#include "cuelist/cuespan.hpp"

#include "text/textutil.hpp"
#include "timecode/vxsr.hpp"

#include <limits>

namespace tarvok {

std::optional<int32_t> spanframes(const cuedata& q, vxsr::tcstd std) {
    if (trim(q.qin).empty() || trim(q.qout).empty()) return std::nullopt;
    const int64_t span =
        static_cast<int64_t>(vxsr::str2frms(q.qout, std)) - vxsr::str2frms(q.qin, std);
    if (span < 0 || span > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(span);
}

std::string spantext(int64_t frames, vxsr::tcstd std) {
    if (frames < 0) frames = 0;
    // Every hour holds the same number of frames, drop-frame included, so the
    // hours are split off first and the rest is a time within the first hour.
    const int64_t perhour = vxsr::tc2frm(1, 0, 0, 0, std);
    std::string text = vxsr::frms2str(frames % perhour, std);
    return vxsr::i2s(frames / perhour) + text.substr(2);
}

std::string durationtext(const cuedata& q, vxsr::tcstd std) {
    const std::optional<int32_t> span = spanframes(q, std);
    return span ? spantext(*span, std) : std::string();
}

} // namespace tarvok
