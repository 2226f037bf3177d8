/*
 * Exercises the cue list and its free functions: numbering a new cue, renumbering, sorting on a
 * column, predicting sorted places, the editing verbs and the sort questions a heading click asks.
 * Lists come from numbered in the test support, and each check reads the cue numbers back through
 * nums, so one comparison covers the whole order. Every verb case starts from a fresh list of five
 * cues, so no case depends on another.
 */
#include "cuelist/cuelist.hpp"
#include "support/cues.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace tarvok;

using testsupport::numbered;

namespace {

// Collects each cue's qnum in list order, so a whole list compares with one vector of expected
// numbers.
std::vector<std::string> nums(const cuelist& l) {
    std::vector<std::string> r;
    for (auto& q : l) r.push_back(q.qnum);
    return r;
}

// On an empty list the new cue is numbered "1", with io set and no GPO enabled.
TEST(CueList, AddemptyNumbersByCount) {
    cuelist l;
    Addempty(l);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].qnum, "1");
    EXPECT_TRUE(l[0].io);
    EXPECT_EQ(l[0].gpoenab, 0);
    // Five cues with repeated, non-numeric and empty numbers still give "6": the new number is the
    // count plus one, not the largest number plus one.
    l = numbered({"9", "9", "x", "", "100"});
    Addempty(l);
    EXPECT_EQ(l.back().qnum, "6");
}

TEST(CueList, Renumber) {
    cuelist l = numbered({"12A", "7", ""});
    // A field set on the middle cue before renumbering must come through unchanged, since renumber
    // only rewrites qnum by position from 1.
    l.set(1, &cuedata::qin, "01:00:00:00");
    renumber(l);
    EXPECT_EQ(nums(l), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(l[1].qin, "01:00:00:00");
}

TEST(CueList, SortIsTextualStableAndCaseBlind) {
    cuelist l = numbered({"2", "10", "1"});
    // Cue numbers compare as text, so "10" sorts before "2".
    ASSERT_TRUE(sortcues(l, colnum));
    EXPECT_EQ(nums(l), (std::vector<std::string>{"1", "10", "2"}));

    l = numbered({"a", "b", "c", "d"});
    l.set(0, &cuedata::qchar, "mary");
    l.set(1, &cuedata::qchar, "JOHN");
    l.set(2, &cuedata::qchar, "Mary");
    l.set(3, &cuedata::qchar, "john");
    // "JOHN" and "john" tie when case is ignored, and so do "mary" and "Mary"; a stable sort keeps
    // each tie in list order, so b precedes d and a precedes c.
    ASSERT_TRUE(sortcues(l, colchar));
    EXPECT_EQ(nums(l), (std::vector<std::string>{"b", "d", "a", "c"}));
}

// Lists of every length up to a few cycles of every size, with repeated
// keys: each cue ends where a stable sort of the cues themselves puts it.
TEST(CueList, SortPlacesEveryCueWhereAStableSortDoes) {
    for (const size_t n : {0u, 1u, 2u, 3u, 7u, 64u, 1000u}) {
        SCOPED_TRACE(n);
        std::vector<std::string> keys;
        uint32_t seed = 12345;
        for (size_t i = 0; i < n; ++i) {
            // A linear congruential generator with a fixed seed, so every run draws the same keys.
            seed = seed * 1103515245u + 12345u;
            // Keys come from only n / 3 + 1 values, so most lengths repeat keys and stability is
            // tested; adding 100 keeps every key to three digits.
            keys.push_back("in" + std::to_string((seed >> 16) % (n / 3 + 1) + 100));
        }
        cuelist l;
        for (size_t i = 0; i < n; ++i) {
            cuedata q;
            // qnum holds each cue's starting index, so after the sort it shows where the cue came
            // from.
            q.qnum = std::to_string(i);
            q.qin = keys[i];
            l.append(std::move(q));
        }
        std::vector<size_t> expected(n);
        for (size_t i = 0; i < n; ++i) expected[i] = i;
        // The reference order: expected[i] is the starting index of the cue that belongs at place
        // i.
        std::stable_sort(expected.begin(), expected.end(),
                         [&](size_t a, size_t b) { return keys[a] < keys[b]; });
        // Where each cue will stand, said before the sort.
        std::vector<size_t> places(n);
        // Inverts expected, e.g. keys in101, in100, in101 give expected {1, 0, 2} and places {1,
        // 0, 2}.
        for (size_t i = 0; i < n; ++i) places[expected[i]] = i;
        // sortedplace is asked before anything moves, and must name the place the sort below then
        // gives that cue.
        for (size_t i = 0; i < n; ++i) EXPECT_EQ(sortedplace(l, colin, i), places[i]) << i;
        ASSERT_TRUE(sortcues(l, colin));
        ASSERT_EQ(l.size(), n);
        for (size_t i = 0; i < n; ++i) {
            EXPECT_EQ(l[i].qnum, std::to_string(expected[i]));
            EXPECT_EQ(l[i].qin, keys[expected[i]]);
        }
    }
}

// The verbs an editor uses, on a list of cues numbered by their places.
TEST(CueList, VerbsPutCuesWhereTheySay) {
    using nums_t = std::vector<std::string>;
    // The move results read as taking the range [first, last) out and putting it at the given
    // place in what is left, e.g. move(0, 2, 3) leaves 2, 3, 4 and puts 0, 1 at place 3.
    const struct {
        const char* what;
        void (*run)(cuelist&);
        nums_t after;
    } cases[] = {
        {"insert first", [](cuelist& l) { l.insert(0, cuedata{}); }, {"", "0", "1", "2", "3", "4"}},
        {"insert last", [](cuelist& l) { l.insert(5, cuedata{}); }, {"0", "1", "2", "3", "4", ""}},
        {"insert a list",
         [](cuelist& l) {
             // The inserted list's cues go in before the cue that stood at place 2.
             l.insert(2, numbered({"a", "b"}));
         },
         {"0", "1", "a", "b", "2", "3", "4"}},
        {"insert itself",
         [](cuelist& l) { l.insert(1, l); },
         {"0", "0", "1", "2", "3", "4", "1", "2", "3", "4"}},
        {"erase one", [](cuelist& l) { l.erase(0); }, {"1", "2", "3", "4"}},
        {"erase a range", [](cuelist& l) { l.erase(1, 4); }, {"0", "4"}},
        {"erase a selection",
         [](cuelist& l) {
             // Runs are half-open, so these select cues 0, 2 and 3.
             cueselection sel;
             sel.add(0, 1);
             sel.add(2, 4);
             l.erase(sel);
         },
         {"1", "4"}},
        {"erase a selection reaching past the end",
         [](cuelist& l) {
             // The selection starts with cue 1, and the run past the end adds only cue 4, the last
             // one there is.
             cueselection sel(1);
             sel.add(4, 9);
             l.erase(sel);
         },
         {"0", "2", "3"}},
        {"erase nothing", [](cuelist& l) { l.erase(cueselection{}); }, {"0", "1", "2", "3", "4"}},
        {"move up", [](cuelist& l) { l.move(3, 5, 1); }, {"0", "3", "4", "1", "2"}},
        {"move down", [](cuelist& l) { l.move(0, 2, 3); }, {"2", "3", "4", "0", "1"}},
        {"move in place", [](cuelist& l) { l.move(1, 3, 1); }, {"0", "1", "2", "3", "4"}},
        {"take from itself", [](cuelist& l) { l.take(l, 1, 3); }, {"0", "3", "4", "1", "2"}},
        {"sort",
         [](cuelist& l) {
             // stablesort takes any ordering; comparing qnum views with > gives descending order.
             l.stablesort(
                 [](const cuedata& a, const cuedata& b) { return a.qnum.view() > b.qnum.view(); });
         },
         {"4", "3", "2", "1", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cuelist l = numbered({"0", "1", "2", "3", "4"});
        c.run(l);
        EXPECT_EQ(nums(l), c.after);
    }
}

TEST(CueList, TakeMovesCuesOutOfTheSender) {
    cuelist from = numbered({"0", "1", "2", "3"});
    cuelist to = numbered({"x"});
    // Cues 1 and 2 leave from and go to the end of to, then the cue now first in from follows
    // them.
    to.take(from, 1, 3);
    to.take(from, 0);
    EXPECT_EQ(nums(to), (std::vector<std::string>{"x", "1", "2", "0"}));
    EXPECT_EQ(nums(from), (std::vector<std::string>{"3"}));
}

TEST(CueList, NonKeyColumnsDoNothing) {
    // These columns are no sort keys: sortcues returns false, leaves the order alone and there is
    // no question to ask.
    for (int32_t col : {colio, colgpo1, colgpo2, colgpo3, colgpo4, coltext}) {
        cuelist l = numbered({"2", "1"});
        EXPECT_FALSE(sortcues(l, col));
        EXPECT_EQ(nums(l), (std::vector<std::string>{"2", "1"}));
        EXPECT_TRUE(sortquestion(col).empty());
    }
    // Each key column has its own question text.
    EXPECT_EQ(sortquestion(colnum), "Sort on Cue Number?");
    EXPECT_EQ(sortquestion(colin), "Sort on In Point?");
    EXPECT_EQ(sortquestion(colout), "Sort on Outpoint?");
    EXPECT_EQ(sortquestion(colchar), "Sort on Character?");
}

} // namespace
