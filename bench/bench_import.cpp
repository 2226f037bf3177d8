// Text intake with analysis, Build and template; SRT import.
#include "benchcommon.hpp"
#include "io/fileio.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace tarvokbench;

// Argument: the number of cues. 3,000 is a feature film; 325,203 cues with
// their page headers make a list of 1,000,000 lines.
void textlist(benchmark::State& state, layout kind) {
    // Short lists get four-digit cue numbers from 1001 and longer ones five-digit numbers from
    // 10001; cuelenfor turns 4 into button 1 and 5 into button 2, so the button always matches the
    // generated numbers.
    listshape shape;
    shape.kind = kind;
    shape.cues = state.range(0);
    shape.numberdigits = shape.cues <= 9000 ? 4 : 5;
    const std::string bytes = dialoguelist(shape);
    size_t cues = 0;
    for (auto _ : state) {
        // A fresh config and document in each iteration, so every run starts from an empty list
        // and the timing includes their construction.
        tarvok::config cfg;
        tarvok::document doc(cfg);
        // The last argument sets parse.out2 inside textpipeline, which the outnewline layout
        // needs.
        textpipeline(doc, bytes, cuelenfor(shape.numberdigits), shape.twolines,
                     kind == layout::outnewline);
        // Only the count from the last iteration is kept; it is checked once, after the loop.
        cues = doc.qarray.size();
        benchmark::DoNotOptimize(doc.qarray.data());
    }
    // A wrong cue count fails the run instead of reporting the time of a misread list.
    if (cues != static_cast<size_t>(shape.cues)) state.SkipWithError("wrong number of cues");
    state.counters["lines"] = static_cast<double>(dialoguelines(shape));
    state.counters["cues"] = static_cast<double>(cues);
    // Items are input lines: 3,000 sameline cues give 3 × 3,000 + 3 × 75 header lines = 9,225
    // lines per iteration.
    state.SetItemsProcessed(state.iterations() * dialoguelines(shape));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    // Complexity is fitted on lines, not cues, because the layouts take different numbers of lines
    // per cue.
    state.SetComplexityN(dialoguelines(shape));
}

BENCHMARK_CAPTURE(textlist, sameline, layout::sameline)
    ->Arg(3000)
    ->Arg(30000)
    ->Arg(cuesforlines(1'000'000))
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(textlist, outnewline, layout::outnewline)
    ->Arg(3000)
    ->Arg(30000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(textlist, tcfirst, layout::tcfirst)
    ->Arg(3000)
    ->Arg(30000)
    ->Arg(250000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// SRT import from the file: read, decode, parse, frames.
void srtimport(benchmark::State& state) {
    // The file is written once, before the timed loop, so each iteration measures only reading,
    // decoding and parsing.
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/subs.srt";
    testsupport::writebytes(path, srtfile(state.range(0)));
    size_t cues = 0;
    for (auto _ : state) {
        tarvok::config cfg;
        tarvok::document doc(cfg);
        doc.setencoding(3);
        // A non-empty result from SRTimport means the import failed and stops the run.
        if (doc.SRTimport(path)) state.SkipWithError("import failed");
        cues = doc.qarray.size();
    }
    if (cues != static_cast<size_t>(state.range(0))) state.SkipWithError("wrong number of cues");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

BENCHMARK(srtimport)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
