// SRT import on arbitrary bytes in each encoding and counting standard.
#include "fuzzcheck.hpp"
#include "import/srtimport.hpp"
#include "io/encoding.hpp"
#include "timecode/vxsr.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const vxsr::tcstd std = vxsr::stdofrate(data[0] & 3);
    const int kencoding = (data[0] >> 2) & 3;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string text = tarvok::decodetext(bytes, tarvok::encodingofsetting(kencoding));
    FUZZ_CHECK(tarvok::isutf8(text));

    const tarvok::srtcontent c = tarvok::parsesrt(text, std);
    FUZZ_CHECK(c.cues.size() <= c.rows.size());
    for (const tarvok::cuedata& q : c.cues) {
        FUZZ_CHECK(!q.qnum.empty());
        FUZZ_CHECK(q.infrms == vxsr::str2frms(q.qin, std));
        FUZZ_CHECK(q.outfrms == vxsr::str2frms(q.qout, std));
        if (!q.rawin.empty()) FUZZ_CHECK(q.qin == tarvok::splitsrt(q.rawin, std));
    }
    return 0;
}
