// Every scanning kernel's fast path against its plain twin on the same bytes:
// the text is put in a block of exactly its size, so that a read past it
// fails under the address sanitizer, and any disagreement aborts.
#include "fuzzcheck.hpp"
#include "support/scantwins.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const uint8_t sep = in.PickValueInArray<uint8_t>({':', ';', ' ', 0, '\t'});
    const uint16_t from = in.ConsumeIntegral<uint16_t>();
    const uint16_t rowat = in.ConsumeIntegral<uint16_t>();
    const uint16_t rowlen = in.ConsumeIntegral<uint16_t>();
    const std::vector<uint8_t> rest = in.ConsumeRemainingBytes<uint8_t>();
    const auto block = std::make_unique<char[]>(rest.size());
    std::copy(rest.begin(), rest.end(), block.get());
    const std::string_view text(block.get(), rest.size());

    std::string d = testsupport::textdisagreement(text, std::min<size_t>(from, text.size()));
    // A row anywhere in the text, the last rows of it most of all.
    const size_t a = text.empty() ? 0 : rowat % (text.size() + 1);
    const size_t b = a + std::min<size_t>(rowlen, text.size() - a);
    if (d.empty()) d = testsupport::rowdisagreement(text, a, b, sep);
    if (d.empty()) d = testsupport::rowdisagreement(text, a, text.size(), sep);
    if (!d.empty()) std::fprintf(stderr, "the twins of %s disagree\n", d.c_str());
    FUZZ_CHECK(d.empty());
    return 0;
}
