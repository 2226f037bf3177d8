// Undo on a long list: a single-field edit keeps one cue and must cost the
// same whatever the length; a conform keeps the whole list; undoing either
// swaps what was kept back in. The counters give the history's memory.
#include "benchcommon.hpp"

#include "cuelist/cueedit.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace tarvokbench;

// The text edit window answered at once with a new text each time.
class instanteditors : public tarvok::cueeditors {
public:
    int n = 0;
    std::optional<std::string> keypad(const std::string& tc, vxsr::tcstd) override { return tc; }
    std::optional<std::string> textedit(const std::string&) override {
        return "edited line " + std::to_string(++n);
    }
    bool Chk4conform() override { return true; }
};

struct editlist {
    tarvok::config cfg;
    tarvok::document doc{cfg};
    instanteditors ed;
    explicit editlist(int64_t cues) {
        doc.qarray = manycues(cues);
        doc.Newlist();
        doc.kedit = true;
        doc.colsel = tarvok::coltext;
        doc.qsel = static_cast<int32_t>(cues / 2);
    }
    void counters(benchmark::State& state) const {
        state.counters["history_MB"] = static_cast<double>(doc.history.bytes()) / (1 << 20);
        state.counters["steps"] = static_cast<double>(doc.history.steps());
    }
};

void edit(benchmark::State& state) {
    editlist l(state.range(0));
    for (auto _ : state) l.doc.editkey(false, l.ed);
    l.counters(state);
}

void conform(benchmark::State& state) {
    editlist l(state.range(0));
    l.doc.qsel = 0;
    for (auto _ : state) l.doc.Conform(1);
    l.counters(state);
}

// One step undone and redone: the step's parts change places with the list's.
void undoredo(benchmark::State& state) {
    editlist l(state.range(0));
    if (state.range(1) == 0)
        l.doc.editkey(false, l.ed);
    else
        l.doc.Conform(1);
    for (auto _ : state) {
        l.doc.undo();
        l.doc.redo();
    }
    l.counters(state);
}

// The text pipeline of the window, whose history keeps the raw rows before
// the Build and the list before the template split; second argument: the
// history on (1) or off (0, as in the converter).
void pipeline(benchmark::State& state) {
    listshape shape;
    shape.cues = state.range(0);
    shape.numberdigits = 5;
    const std::string bytes = dialoguelist(shape);
    for (auto _ : state) {
        tarvok::config cfg;
        tarvok::document doc(cfg);
        textpipeline(doc, bytes, cuelenfor(shape.numberdigits), false, false, state.range(1) != 0);
        state.counters["history_MB"] = static_cast<double>(doc.history.bytes()) / (1 << 20);
    }
}

BENCHMARK(edit)->Arg(1000)->Arg(100000);
BENCHMARK(conform)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
// Second argument: 0 a single-field edit, 1 a conform.
BENCHMARK(undoredo)->Args({100000, 0})->Args({100000, 1});
BENCHMARK(pipeline)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

} // namespace
