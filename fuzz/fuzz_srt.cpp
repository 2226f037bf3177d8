// SRT import on arbitrary bytes in each encoding and counting standard.
#include "fuzzcheck.hpp"
#include "import/srtimport.hpp"
#include "io/encoding.hpp"
#include "io/textdecode.hpp"
#include "import/webvtt.hpp"
#include "timecode/vxsr.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The two low bits of the first byte pick one of four counting standards and bit 4 picks the
    // WebVTT parser over the SRT one; the document itself starts at the second byte.
    const vxsr::tcstd std = vxsr::stdofrate(data[0] & 3);
    // The second and third bits pick the choice of encoding: Automatic and three named ones.
    constexpr tarvok::textenc choices[4] = {tarvok::textenc::automatic, tarvok::textenc::utf16le,
                                            tarvok::textenc::windows1250,
                                            tarvok::textenc::shiftjis};
    const tarvok::textenc choice = choices[(data[0] >> 2) & 3];
    const bool webvtt = (data[0] & 0x10) != 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string storage;
    // Whichever encoding is picked, the decoded text must come out as UTF-8 and name the encoding
    // it was read as, even for bytes that fit none of them.
    const tarvok::decodedview text = tarvok::decodebytes(bytes, choice, storage);
    FUZZ_CHECK(tarvok::isutf8(text.text));
    FUZZ_CHECK(!text.encoding.empty());

    const tarvok::srtcontent c = webvtt ? tarvok::parsewebvtt(text.text, std)
                                        : tarvok::parsesrt(text.text, std);
    // A cue comes from at least one row, so there are never more cues than rows, and each bad time
    // belongs to a cue.
    FUZZ_CHECK(c.cues.size() <= c.rows.size());
    FUZZ_CHECK(c.badtimes.size() <= c.cues.size());
    for (const tarvok::cuedata& q : c.cues) {
        FUZZ_CHECK(!q.qnum.empty());
        // The frame counts kept with a cue must equal its timecode texts read again at the same
        // standard; an in time goes with an out time, and each is 11 characters.
        FUZZ_CHECK(q.infrms == vxsr::str2frms(q.qin, std));
        FUZZ_CHECK(q.outfrms == vxsr::str2frms(q.qout, std));
        FUZZ_CHECK(q.qin.empty() == q.qout.empty());
        FUZZ_CHECK(q.qin.empty() || q.qin.size() == 11);
    }
    return 0;
}
