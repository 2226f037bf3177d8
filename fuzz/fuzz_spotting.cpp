// Spotting lists on arbitrary text: a session export (and marker list) or a
// CSV/TSV file, with the choices taken from the first byte. A list that reads
// gives cues whose fields fit one line of a cue-list file; one that does not
// gives none.
#include "fuzzcheck.hpp"
#include "import/csvimport.hpp"
#include "import/sessionimport.hpp"
#include "import/timetext.hpp"
#include "io/textdecode.hpp"
#include "timecode/vxsr.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool oneline(std::string_view s) {
    return s.find_first_of("\t\r\n") == std::string_view::npos;
}

void checkcues(const tarvok::cuelist& cues) {
    for (const tarvok::cuedata& q : cues) {
        FUZZ_CHECK(!q.qnum.empty());
        for (const tarvok::cuetext* f : {&q.qnum, &q.qin, &q.qout, &q.qchar, &q.qline1, &q.qline2})
            FUZZ_CHECK(oneline(*f));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t choice = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string storage;
    const std::string_view text =
        tarvok::decodebytes(bytes, tarvok::textenc::windows1252, storage).text;

    if (choice & 1) {
        tarvok::sessionoptions opt;
        opt.scenemarkers = choice & 2;
        opt.muted = choice & 4;
        const tarvok::sessionresult r = tarvok::readsession(text, opt);
        FUZZ_CHECK(r.ok() != r.cues.empty());
        checkcues(r.cues);
        const vxsr::tcstd std = vxsr::stdofrate(static_cast<int32_t>(r.rate));
        for (const tarvok::cuedata& q : r.cues) {
            FUZZ_CHECK(tarvok::readtimecode(q.qin, std).has_value());
            FUZZ_CHECK(q.qout.empty() || tarvok::readtimecode(q.qout, std).has_value());
        }
        return 0;
    }

    static constexpr std::array<char, 4> delimiters = {0, ',', ';', '\t'};
    tarvok::csvoptions opt;
    opt.std = vxsr::stdofrate((choice >> 1) & 3);
    opt.delimiter = delimiters[(choice >> 3) & 3];
    opt.header = static_cast<tarvok::csvheader>(((choice >> 5) & 3) % 3);
    const tarvok::csvresult r = tarvok::readcsv(text, opt);
    FUZZ_CHECK(r.ok() != r.cues.empty());
    checkcues(r.cues);
    for (const tarvok::cuedata& q : r.cues) {
        FUZZ_CHECK(q.qin.empty() || tarvok::readtimetext(q.qin, opt.std).has_value());
        FUZZ_CHECK(q.qout.empty() || tarvok::readtimetext(q.qout, opt.std).has_value());
    }
    return 0;
}
