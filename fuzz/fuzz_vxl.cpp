// The ".vxl" reader on arbitrary bytes: it never fails, and what it reads
// writes and reads back to the same cues once the fields are in written form.
#include "fuzzcheck.hpp"
#include "io/encoding.hpp"
#include "io/textdecode.hpp"
#include "output/vxlfile.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool samefields(const tarvok::cuelist& a, const tarvok::cuelist& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const tarvok::cuedata& x = a[i];
        const tarvok::cuedata& y = b[i];
        if (x.qnum != y.qnum || x.qin != y.qin || x.qout != y.qout || x.qchar != y.qchar ||
            x.qline1 != y.qline1 || x.qline2 != y.qline2)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string storage;
    const tarvok::decodedview text = tarvok::decodebytes(bytes, tarvok::textenc::automatic, storage);
    FUZZ_CHECK(tarvok::isutf8(text.text));
    const tarvok::cuelist first = tarvok::parsevxl(text.text);
    const std::string written = tarvok::vxltext(first);
    FUZZ_CHECK(tarvok::isutf8(written));
    const tarvok::cuelist second = tarvok::parsevxl(written);
    FUZZ_CHECK(second.size() == first.size());
    // One write and read settles the fields; from then on the file is stable.
    const std::string again = tarvok::vxltext(second);
    FUZZ_CHECK(samefields(tarvok::parsevxl(again), second));
    FUZZ_CHECK(again == tarvok::vxltext(tarvok::parsevxl(again)));
    return 0;
}
