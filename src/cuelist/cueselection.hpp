// The cues selected in the rows: ordered runs of positions in the list, so
// that a selection of a hundred thousand cues made with one Shift+click is
// one run, and a test for one cue is a binary search.
#pragma once

#include <cstddef>
#include <vector>

namespace tarvok {

class cueselection {
public:
    /// The cues from `first` up to `last` (not included).
    struct run {
        size_t first = 0;
        size_t last = 0;
        size_t size() const { return last - first; }
        bool operator==(const run&) const = default;
    };

    cueselection() = default;
    /// One cue.
    explicit cueselection(size_t cue) { add(cue, cue + 1); }

    bool empty() const { return runs_.empty(); }
    /// The number of cues selected.
    size_t count() const { return count_; }
    /// The runs, in list order, apart and not touching.
    const std::vector<run>& runs() const { return runs_; }
    bool contains(size_t cue) const;
    /// The first and the last cue selected; the selection must not be empty.
    size_t front() const { return runs_.front().first; }
    size_t back() const { return runs_.back().last - 1; }
    /// Every cue selected, in list order.
    std::vector<size_t> cues() const;

    void clear() {
        runs_.clear();
        count_ = 0;
    }
    /// Adds the cues from `first` up to `last`.
    void add(size_t first, size_t last);
    /// Adds one cue, or takes it out when it is selected.
    void toggle(size_t cue);
    /// Forgets the cues at or past `size`.
    void limit(size_t size);

    bool operator==(const cueselection&) const = default;

private:
    void remove(size_t cue);

    std::vector<run> runs_;
    size_t count_ = 0;
};

} // namespace tarvok
