/*
 * Tests cueselection, a set of cue indices held as half-open runs. Runs that touch or overlap
 * merge, toggle splits, shortens or extends them, and limit cuts everything from a bound up. Each
 * case checks runs, count, contains and cues against each other.
 */
#include "cuelist/cueselection.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tarvok;

namespace {

using runs = std::vector<cueselection::run>;

// Runs that touch or overlap become one; the count follows every change.
TEST(CueSelection, RunsMergeAndCount) {
    // Each case names itself, builds a selection from empty and gives the runs it must end with.
    const struct {
        const char* what;
        void (*make)(cueselection&);
        runs expected;
    } cases[] = {
        {"apart", [](cueselection& s) { s.add(5, 7), s.add(1, 3); }, {{1, 3}, {5, 7}}},
        {"touching", [](cueselection& s) { s.add(1, 3), s.add(3, 5); }, {{1, 5}}},
        {"bridging", [](cueselection& s) { s.add(1, 2), s.add(6, 8), s.add(2, 6); }, {{1, 8}}},
        {"inside", [](cueselection& s) { s.add(1, 9), s.add(3, 4); }, {{1, 9}}},
        {"toggle splits", [](cueselection& s) { s.add(1, 6), s.toggle(3); }, {{1, 3}, {4, 6}}},
        {"toggle ends", [](cueselection& s) { s.add(1, 4), s.toggle(1), s.toggle(3); }, {{2, 3}}},
        {"toggle adds", [](cueselection& s) { s.add(1, 2), s.toggle(2); }, {{1, 3}}},
        {"toggle twice", [](cueselection& s) { s.toggle(4), s.toggle(4); }, {}},
        {"limit", [](cueselection& s) { s.add(1, 3), s.add(5, 9), s.limit(6); }, {{1, 3}, {5, 6}}},
        {"limit below", [](cueselection& s) { s.add(4, 9), s.limit(2); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cueselection s;
        c.make(s);
        EXPECT_EQ(s.runs(), c.expected);
        size_t n = 0;
        for (const auto& r : c.expected) n += r.size();
        // The count must equal the summed run sizes.
        EXPECT_EQ(s.count(), n);
        std::vector<size_t> each;
        // Indices 0 to 11 cover every cue the cases use; cues() must list exactly the contained
        // ones, ascending.
        for (size_t i = 0; i < 12; ++i)
            if (s.contains(i)) each.push_back(i);
        EXPECT_EQ(each, s.cues());
    }
}

TEST(CueSelection, FrontAndBack) {
    // The constructor selects cue 7; front is the lowest cue, and back is the highest, 7, not the
    // end of the first run.
    cueselection s(7);
    s.add(2, 4);
    EXPECT_EQ(s.front(), 2u);
    EXPECT_EQ(s.back(), 7u);
}

} // namespace
