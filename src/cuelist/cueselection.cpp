/*
 * Keeps a selection as a sorted vector of half-open runs that never overlap or touch, with
 * `count_` holding the total number of cues. Lookups binary-search on the run ends, and every
 * change keeps the runs sorted and apart and keeps `count_` in step with them.
 */
#include "cuelist/cueselection.hpp"

#include <algorithm>

namespace tarvok {

namespace {

/// The first run that ends after `cue`.
std::vector<cueselection::run>::const_iterator after(const std::vector<cueselection::run>& runs,
                                                     size_t cue) {
    // Since the runs are sorted and apart, the first run with `last` > cue is the only one that
    // can hold the cue.
    return std::upper_bound(runs.begin(), runs.end(), cue,
                            [](size_t c, const cueselection::run& r) { return c < r.last; });
}

} // namespace

bool cueselection::contains(size_t cue) const {
    const auto it = after(runs_, cue);
    // The cue lies in the gap before that run when the run starts after it.
    return it != runs_.end() && it->first <= cue;
}

std::vector<size_t> cueselection::cues() const {
    std::vector<size_t> out;
    out.reserve(count_);
    for (const run& r : runs_)
        for (size_t i = r.first; i < r.last; ++i) out.push_back(i);
    return out;
}

void cueselection::add(size_t first, size_t last) {
    // An empty or reversed range adds nothing.
    if (first >= last) return;
    // The runs that touch or overlap the new one become one with it.
    auto lo = std::lower_bound(runs_.begin(), runs_.end(), first,
                               [](const run& r, size_t f) { return r.last < f; });
    auto hi = lo;
    // Runs [0,2) and [5,7) with add(2,5): `lo` is [0,2), because a run ending exactly at `first`
    // touches the new range. Both runs merge into [0,7), and `count_` goes 4 − 2 − 2 + 7 = 7.
    while (hi != runs_.end() && hi->first <= last) {
        first = std::min(first, hi->first);
        last = std::max(last, hi->last);
        count_ -= hi->size();
        ++hi;
    }
    lo = runs_.erase(lo, hi);
    runs_.insert(lo, run{first, last});
    count_ += last - first;
}

void cueselection::remove(size_t cue) {
    const auto at = after(runs_, cue);
    if (at == runs_.end() || at->first > cue) return;
    const auto i = at - runs_.begin();
    const run r = *at;
    --count_;
    if (r.size() == 1) {
        runs_.erase(runs_.begin() + i);
    } else if (cue == r.first) {
        runs_[static_cast<size_t>(i)].first = cue + 1;
    } else if (cue + 1 == r.last) {
        runs_[static_cast<size_t>(i)].last = cue;
    } else {
        // A cue inside a run splits it: removing 4 from [2,6) leaves [2,4) and [5,6).
        runs_[static_cast<size_t>(i)].last = cue;
        runs_.insert(runs_.begin() + i + 1, run{cue + 1, r.last});
    }
}

void cueselection::toggle(size_t cue) {
    if (contains(cue))
        remove(cue);
    else
        add(cue, cue + 1);
}

void cueselection::limit(size_t size) {
    // Only the last runs can reach past `size`. With runs [0,3) and [5,9), limit(6) trims the
    // second run to [5,6) and takes 3 off the count.
    while (!runs_.empty() && runs_.back().last > size) {
        run& r = runs_.back();
        if (r.first >= size) {
            count_ -= r.size();
            runs_.pop_back();
        } else {
            count_ -= r.last - size;
            r.last = size;
        }
    }
}

} // namespace tarvok
