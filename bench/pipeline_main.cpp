// tarvok_pipeline: the converter's pipeline for a text list through the
// document (import, analysis, Build, template, MIDI file), timing each step in
// CPU time and reporting the peak memory of the process.
// Usage: tarvok_pipeline <list.txt> <out.mid> [cue-len index]
#include "benchcommon.hpp"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// CPU time of the whole process, summed over all of its threads.
double cpuseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A monotonic clock, so wall times are unaffected by changes to the system clock.
double wallseconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct stopwatch {
    double cpu = cpuseconds();
    double wall = wallseconds();
    // Prints the time since the previous lap, or since construction, then restarts, so each line
    // covers one step only.
    void lap(const char* what) {
        const double c = cpuseconds(), w = wallseconds();
        std::printf("%-28s cpu %7.3f s   wall %7.3f s\n", what, c - cpu, w - wall);
        cpu = c;
        wall = w;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tarvok_pipeline <list.txt> <out.mid> [cue-len index]\n");
        return 2;
    }
    // Defaults to index 2, the "5+" cue length; atoi gives 0 for text that is not a number.
    const int32_t cuelen = argc > 3 ? std::atoi(argv[3]) : 2;
    // Totals are measured from before the document is built, so they include construction.
    const double cpu0 = cpuseconds(), wall0 = wallseconds();
    stopwatch sw;
    tarvok::config cfg;
    tarvok::document doc(cfg);
    doc.history.enabled = false; // as in the converter
    doc.setcuelen(cuelen);
    doc.buildopts.syear = "2024";
    if (auto err = doc.VXimport(argv[1])) {
        std::fprintf(stderr, "%s\n", err->message().c_str());
        return 1;
    }
    sw.lap("read, intake, analysis");
    // Set after the import and before parselist, the same order textpipeline uses.
    doc.buildopts.fyear = true;
    doc.parselist();
    sw.lap("Build");
    doc.applyticks({{1, tarvok::role_char}, {2, tarvok::role_line1}});
    sw.lap("template");
    tarvok::midireport report;
    if (auto err = doc.Writemfile(argv[2], 0, tarvok::protectedfile::keep, report)) {
        std::fprintf(stderr, "%s\n", err->message().c_str());
        return 1;
    }
    sw.lap("MIDI file");
    rusage ru{};
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes.
    getrusage(RUSAGE_SELF, &ru);
    std::printf("%-28s cpu %7.3f s   wall %7.3f s\n", "total", cpuseconds() - cpu0,
                wallseconds() - wall0);
    std::printf("raw rows %zu, cues %zu, peak memory %ld MB\n", doc.rawrows.size(),
                doc.qarray.size(), ru.ru_maxrss / 1024);
    return 0;
}
