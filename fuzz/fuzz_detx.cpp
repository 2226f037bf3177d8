// Dubbing scripts on arbitrary text, read at the rate the first byte picks.
// A script that reads gives cues numbered 1, 2, 3 ... in its order, with
// fields that fit one line of a cue-list file and times read at the rate the
// result names; one that does not gives none.
#include "fuzzcheck.hpp"
#include "import/detx.hpp"
#include "import/timetext.hpp"
#include "timecode/vxsr.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const auto current = static_cast<tarvok::rateentry>(data[0] % 8);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const tarvok::timedlist r = tarvok::readdetx(text, current);
    FUZZ_CHECK(r.ok() != r.cues.empty());
    if (!r.ok()) return 0;
    FUZZ_CHECK(r.ratechanged == (r.rate != current));
    const vxsr::tcstd std = vxsr::stdofrate(static_cast<int32_t>(r.rate));
    for (size_t i = 0; i < r.cues.size(); ++i) {
        const tarvok::cuedata& q = r.cues[i];
        FUZZ_CHECK(q.qnum == std::to_string(i + 1));
        for (const tarvok::cuetext* f : {&q.qnum, &q.qin, &q.qout, &q.qchar, &q.qline1, &q.qline2})
            FUZZ_CHECK(std::string_view(*f).find_first_of("\t\r\n") == std::string_view::npos);
        FUZZ_CHECK(q.qin.empty() || tarvok::readtimecode(q.qin, std).has_value());
        FUZZ_CHECK(q.qout.empty() || tarvok::readtimecode(q.qout, std).has_value());
        FUZZ_CHECK(!q.qout.empty() <= !q.qin.empty());
    }
    return 0;
}
