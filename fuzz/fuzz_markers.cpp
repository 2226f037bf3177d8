// Marker lists on arbitrary text, read at the rate the first byte picks. A
// list that reads gives one cue per marker, with fields that fit one line of
// a cue-list file and times read at the rate the result names; one that does
// not gives none.
#include "fuzzcheck.hpp"
#include "import/markerlist.hpp"
#include "import/timetext.hpp"
#include "io/textdecode.hpp"
#include "timecode/vxsr.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const auto current = static_cast<tarvok::rateentry>(data[0] % 8);
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string storage;
    const std::string_view text =
        tarvok::decodebytes(bytes, tarvok::textenc::windows1252, storage).text;

    const tarvok::markerfile file = tarvok::parsemarkers(text);
    const tarvok::markerresult r = tarvok::markercues(file, current);
    FUZZ_CHECK(r.ok() != r.cues.empty());
    if (!r.ok()) return 0;
    FUZZ_CHECK(r.cues.size() == file.markers.size());
    FUZZ_CHECK(r.ratechanged == (r.rate != current));
    const vxsr::tcstd std = vxsr::stdofrate(static_cast<int32_t>(r.rate));
    for (const tarvok::cuedata& q : r.cues) {
        FUZZ_CHECK(!q.qnum.empty());
        for (const tarvok::cuetext* f : {&q.qnum, &q.qin, &q.qout, &q.qchar, &q.qline1, &q.qline2})
            FUZZ_CHECK(std::string_view(*f).find_first_of("\t\r\n") == std::string_view::npos);
        FUZZ_CHECK(tarvok::readtimetext(q.qin, std).has_value());
        FUZZ_CHECK(q.qout.empty() || tarvok::readtimetext(q.qout, std).has_value());
    }
    return 0;
}
