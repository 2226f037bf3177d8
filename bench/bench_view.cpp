// The cue rows view's refresh over a short and a very long list: the list
// placement and the 21 rows it shows must cost the same whatever the length.
#include "benchcommon.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace tarvokbench;

// The Qt-free part of `loadlist`: the display flags read again, the list
// placed around the selection, and the cue of each of the 21 rows looked up.
void loadlist(benchmark::State& state) {
    tarvok::config cfg;
    tarvok::document doc(cfg);
    doc.qarray = manycues(state.range(0));
    doc.Newlist();
    const int32_t n = static_cast<int32_t>(doc.qarray.size());
    int32_t step = 0;
    for (auto _ : state) {
        // The selection walks through the whole list, jumping like a scroll bar drag.
        step = (step + 7919) % (n + 1);
        doc.qsel = step;
        doc.loadflags();
        doc.placelist();
        for (int32_t r = 0; r < tarvok::document::viewrows; ++r) {
            benchmark::DoNotOptimize(&doc.rowcue(r));
            benchmark::DoNotOptimize(doc.rowselected(r));
        }
    }
}

BENCHMARK(loadlist)->Arg(10)->Arg(1000000);

} // namespace
