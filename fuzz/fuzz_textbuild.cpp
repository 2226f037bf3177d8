// Text intake, first-block analysis, Build and a template split on arbitrary
// bytes. The first bytes choose the options; the rest is the document.
#include "config/config.hpp"
#include "document/document.hpp"
#include "fuzzcheck.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    tarvok::config cfg;
    tarvok::document doc(cfg);
    doc.frmrate_Change(in.ConsumeIntegralInRange<int32_t>(0, 7));
    doc.fzero_Action(in.ConsumeBool());
    doc.finit = true;
    doc.cuelen_Action(in.ConsumeIntegralInRange<int32_t>(-1, 3));
    doc.finit = false;
    doc.syear = "2024";
    const int32_t clickrow = in.ConsumeIntegralInRange<int32_t>(-2, 40);
    const uint8_t flags = in.ConsumeIntegral<uint8_t>();
    // Template ticks: up to six (row, column) pairs.
    const size_t nticks = in.ConsumeIntegralInRange<size_t>(0, 6);
    std::array<std::pair<int, int>, 6> ticks{};
    for (size_t i = 0; i < nticks; ++i)
        ticks[i] = {in.ConsumeIntegralInRange<int>(0, tarvok::parsegrid::rows - 1),
                    in.ConsumeIntegralInRange<int>(0, 4)};
    const std::string text = in.ConsumeRemainingBytesAsString();

    doc.VXimporttext("fuzz.txt", text);
    const size_t rows = doc.rawrows.size();
    FUZZ_CHECK(doc.q1start >= 0);
    FUZZ_CHECK(rows == 0 || static_cast<size_t>(doc.q1start) < rows);
    if (flags & 1) doc.rawlb_CellClick(clickrow);
    if (flags & 2) doc.out2 = !doc.out2;
    doc.fdate = flags & 4;
    doc.fyear = flags & 8;
    doc.fpage = flags & 16;
    doc.kok_Action();
    FUZZ_CHECK(!doc.qarray.empty());
    FUZZ_CHECK(doc.rawrows.size() == rows + 1);
    for (const tarvok::cuedata& q : doc.qarray) {
        FUZZ_CHECK(!q.qnum.empty());
        FUZZ_CHECK(q.qin.empty() || q.qin.size() == 11);
        FUZZ_CHECK(q.qout.empty() || q.qout.size() == 11);
        FUZZ_CHECK(q.qline1.empty() || q.qline1[0] == '|');
    }

    const size_t cues = doc.qarray.size();
    doc.kparse_action();
    for (size_t i = 0; i < nticks; ++i)
        doc.grid.ticks[static_cast<size_t>(ticks[i].first)][static_cast<size_t>(ticks[i].second)] =
            true;
    doc.kparse_action();
    FUZZ_CHECK(doc.qarray.size() == cues);

    // The start of the pipeline's output side: every cue list can be written.
    doc.placelist();
    for (int32_t r = 0; r < tarvok::document::viewrows; ++r) (void)doc.rowcue(r);
    return 0;
}
