// Writing the MIDI file, the ".vxl" file, the CSV file and the cue sheets of
// large cue lists, and reading the ".vxl" file back.
#include "benchcommon.hpp"
#include "output/csvfile.hpp"
#include "output/cuesheets.hpp"
#include "output/midifile.hpp"
#include "output/vxlfile.hpp"

#include <sstream>

#include <benchmark/benchmark.h>

namespace {

using namespace tarvokbench;

// The cue list is built once; each iteration writes the same path again, so file creation and
// writing are timed along with the composition.
void writemidi(benchmark::State& state) {
    testsupport::tempdir dir;
    tarvok::config cfg;
    tarvok::document doc(cfg);
    // Seven-digit cue numbers, 6 frames apart, with a second text line on every third cue.
    doc.qarray = manycues(state.range(0));
    doc.tcstart = "01:00:00:00";
    const std::string path = dir.path() + "/list.mid";
    for (auto _ : state) {
        // A new report in each iteration, so nothing carries over from the runs before.
        tarvok::midireport report;
        // A non-empty result from Writemfile counts as a failed write.
        if (doc.Writemfile(path, 0, tarvok::protectedfile::keep, report))
            state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

// The composition alone, in memory, without the file system.
void composemidi(benchmark::State& state) {
    const tarvok::cuelist list = manycues(state.range(0));
    tarvok::midijob job;
    job.tcstart = "01:00:00:00";
    size_t bytes = 0;
    // Only the size of the last composed buffer is kept, for the filebytes counter.
    for (auto _ : state) bytes = tarvok::midibytes(list, job).size();
    state.counters["filebytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

void writevxl(benchmark::State& state) {
    testsupport::tempdir dir;
    tarvok::config cfg;
    tarvok::document doc(cfg);
    // The list lives in the document, which savetabfile writes on each iteration.
    doc.qarray = manycues(state.range(0));
    const std::string path = dir.path() + "/list.vxl";
    for (auto _ : state)
        if (doc.savetabfile(path, tarvok::protectedfile::keep)) state.SkipWithError("write failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

void readvxl(benchmark::State& state) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/list.vxl";
    // The file is written once with the free function writevxl, so the loop times only loadtabfile
    // into a fresh document.
    if (tarvok::writevxl(path, manycues(state.range(0)), tarvok::protectedfile::keep))
        state.SkipWithError("write failed");
    size_t cues = 0;
    for (auto _ : state) {
        tarvok::config cfg;
        tarvok::document doc(cfg);
        if (doc.loadtabfile(path)) state.SkipWithError("read failed");
        cues = doc.qarray.size();
    }
    // Only the last iteration's count is compared with the number of cues written.
    if (cues != static_cast<size_t>(state.range(0))) state.SkipWithError("wrong number of cues");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

void composecsv(benchmark::State& state) {
    const tarvok::cuelist list = manycues(state.range(0));
    size_t bytes = 0;
    // The CSV timecodes are composed at 25 fps, the rate manycues generates.
    for (auto _ : state) bytes = tarvok::csvtext(list, vxsr::tcstd::fps25).size();
    state.counters["filebytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Layout and PDF of the cue sheets, one section per character, in memory.
void composecuesheets(benchmark::State& state) {
    const tarvok::cuelist list = manycues(state.range(0));
    tarvok::sheetjob job;
    job.source = "list.txt";
    job.ratelabel = "25 fps";
    job.tcstart = "01:00:00:00";
    job.date = "2025-01-01";
    size_t bytes = 0;
    for (auto _ : state) {
        // A new stream in each iteration, so the byte count covers one set of cue sheets and not
        // an accumulated one.
        std::ostringstream os;
        // A non-zero result is reported as no PDF.
        if (tarvok::Writecuesheets(os, list, job, vxsr::tcstd::fps25))
            state.SkipWithError("no PDF");
        bytes = os.str().size();
    }
    state.counters["filebytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// composecsv and composecuesheets set no complexity, so each reports one size and no fit.
BENCHMARK(composecsv)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(composecuesheets)->Arg(2000)->Unit(benchmark::kMillisecond);
// The file-writing benchmarks run two sizes and fit no complexity.
BENCHMARK(writemidi)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(composemidi)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(writevxl)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(readvxl)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
