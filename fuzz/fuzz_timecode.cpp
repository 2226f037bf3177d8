// The timecode functions and the field splitters on arbitrary texts.
#include "fuzzcheck.hpp"
#include "import/subtitletime.hpp"
#include "text/splitters.hpp"
#include "timecode/splittc.hpp"
#include "timecode/vxsr.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// True only for 11 characters with ':' at positions 2, 5 and 8 and digits elsewhere, as in
// "01:02:03:04"; a ';' separator fails it.
bool istcform(const std::string& tc) {
    if (tc.size() != 11) return false;
    for (size_t i = 0; i < 11; ++i) {
        const bool sep = i == 2 || i == 5 || i == 8;
        if (sep ? tc[i] != ':' : (tc[i] < '0' || tc[i] > '9')) return false;
    }
    return true;
}

/// A splitter gives a piece and leaves a rest that together are no longer
/// than the line was.
template <typename F> void checksplit(const std::string& text, F split) {
    // The splitter cuts a copy, so the untouched text stays the measure of the original length.
    std::string line = text;
    const std::string piece = split(line);
    FUZZ_CHECK(piece.size() + line.size() <= text.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const vxsr::tcstd std = vxsr::stdofrate(in.ConsumeIntegralInRange<int32_t>(0, 3));
    const int64_t offset = in.ConsumeIntegral<int64_t>();
    const int64_t count = in.ConsumeIntegral<int64_t>();
    const uint8_t sep = in.PickValueInArray<uint8_t>({':', ';', ' ', 0, 'x'});
    const int32_t cuelen = in.ConsumeIntegralInRange<int32_t>(-1, 3);
    const std::string text = in.ConsumeRandomLengthString(64);
    const std::string rest = in.ConsumeRemainingBytesAsString();

    // The day length is the modulus below, so zero would be a division by zero.
    const int32_t day = vxsr::frmsperday(std);
    FUZZ_CHECK(day > 0);

    // Any count, negative or near the limits of int64, must still format as an 11-character
    // timecode.
    const std::string fromcount = vxsr::frms2str(count, std);
    FUZZ_CHECK(istcform(fromcount));
    // A count within the day reads back as itself.
    const int64_t inday = ((count % day) + day) % day;
    const std::string tc = vxsr::frms2str(inday, std);
    FUZZ_CHECK(vxsr::str2frms(tc, std) == inday);

    (void)vxsr::str2frms(text, std);
    FUZZ_CHECK(istcform(vxsr::inctcstr(text, std)));
    FUZZ_CHECK(istcform(vxsr::dectcstr(text, std)));
    FUZZ_CHECK(istcform(vxsr::tcstrplusa(text, offset, std)));
    FUZZ_CHECK(istcform(vxsr::negtcstr(text, std)));
    // Adding zero frames must give back a timecode already in its formatted form.
    FUZZ_CHECK(vxsr::tcstrplusa(tc, 0, std) == tc);
    (void)vxsr::sec2frm(text, std);
    (void)vxsr::leadingint(text);
    (void)vxsr::tc2frm(offset, count, offset, count, std);
    (void)vxsr::i2s(offset);
    for (char c : text) (void)vxsr::chartype(static_cast<uint8_t>(c));

    // The splitters get the short text followed by all the remaining bytes, so lines longer than
    // 64 characters are tried as well.
    checksplit(text + rest, vxsr::splitspace);
    checksplit(text + rest, [](std::string& l) { return vxsr::splittab(l); });
    checksplit(text + rest, [sep](std::string& l) { return vxsr::splittc(l, sep); });
    checksplit(text + rest, [cuelen](std::string& l) { return vxsr::splitqnum(l, cuelen); });
    {
        std::string line = text + rest;
        // With ':' as separator a found timecode is exactly 11 characters, or nothing is found.
        const std::string found = vxsr::splittc(line, ':');
        FUZZ_CHECK(found.empty() || found.size() == 11);
    }

    // A subtitle time that reads is a count of milliseconds that is never negative, and it
    // converts to an 11-character timecode.
    if (auto ms = tarvok::readsubtitletime(text)) {
        FUZZ_CHECK(*ms >= 0);
        FUZZ_CHECK(tarvok::mstotc(*ms, std).size() == 11);
    }
    return 0;
}
