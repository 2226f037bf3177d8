/*
 * Implements the cue list's verbs and the operations on the whole list: empty cues, numbering and
 * sorting. Cues that pass between lists go through `sharedcopy` or are moved, and the receiving
 * list also keeps what the sender keeps, so the views in those cues stay backed. Sorting stably
 * sorts positions with an ASCII case-folding comparison, then applies them with `reorder`;
 * `sortedplace` finds a cue's place under the same rule without sorting.
 */
#include "cuelist/cuelist.hpp"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace tarvok {

namespace {

/// A copy of `q` whose views still point where q's do: for a list that
/// keeps the viewed texts.
cuedata sharedcopy(const cuedata& q) {
    cuedata c;
    for (cuetext cuedata::*field : cuetexts) c.*field = cuetext::sharedcopy(q.*field);
    c.infrms = q.infrms;
    c.outfrms = q.outfrms;
    c.gpoenab = q.gpoenab;
    c.io = q.io;
    return c;
}

} // namespace

cuelist::cuelist(const cuelist& o) : kept_(o.kept_) {
    cues_.reserve(o.size());
    for (const cuedata& q : o) cues_.push_back(sharedcopy(q));
}

cuelist& cuelist::operator=(const cuelist& o) {
    if (this != &o) {
        // Copy-and-swap: if making the copy throws, this list is left as it was.
        cuelist copy(o);
        swap(copy);
    }
    return *this;
}

void cuelist::insert(size_t at, const cuedata& q) {
    cues_.insert(cues_.begin() + static_cast<std::ptrdiff_t>(at), q);
}

void cuelist::insert(size_t at, cuedata&& q) {
    cues_.insert(cues_.begin() + static_cast<std::ptrdiff_t>(at), std::move(q));
}

void cuelist::insert(size_t at, const cuelist& from) {
    // The copies first: `from` may be this list.
    std::vector<cuedata> copies;
    copies.reserve(from.size());
    for (const cuedata& q : from) copies.push_back(sharedcopy(q));
    // Kept before the cues go in, so every view they hold is backed as soon as it is in the list.
    kept_.keep(from.kept_);
    cues_.insert(cues_.begin() + static_cast<std::ptrdiff_t>(at),
                 std::make_move_iterator(copies.begin()), std::make_move_iterator(copies.end()));
}

void cuelist::take(cuelist& from, size_t first, size_t last) {
    // Taking from itself moves the range to the end: size 10, first 2, last 4 gives `to` 8, so
    // those two cues become 8 and 9.
    if (&from == this) {
        move(first, last, size() - (last - first));
        return;
    }
    kept_.keep(from.kept_);
    const auto b = from.cues_.begin() + static_cast<std::ptrdiff_t>(first);
    const auto e = from.cues_.begin() + static_cast<std::ptrdiff_t>(last);
    cues_.insert(cues_.end(), std::make_move_iterator(b), std::make_move_iterator(e));
    from.cues_.erase(b, e);
}

void cuelist::exchange(size_t i, cuelist& other, size_t j) {
    if (&other != this) {
        // Each list keeps the other's texts, because either cue may view texts of the other list;
        // within one list the swap alone is enough.
        kept_.keep(other.kept_);
        other.kept_.keep(kept_);
    }
    std::swap(cues_[i], other.cues_[j]);
}

void cuelist::erase(size_t first, size_t last) {
    cues_.erase(cues_.begin() + static_cast<std::ptrdiff_t>(first),
                cues_.begin() + static_cast<std::ptrdiff_t>(last));
}

void cuelist::erase(const cueselection& sel) {
    // Each cue kept moves down once, over the gaps the runs before it left.
    size_t to = sel.empty() ? cues_.size() : sel.front();
    const auto& runs = sel.runs();
    for (size_t r = 0; r < runs.size() && runs[r].first < cues_.size(); ++r) {
        // Runs reaching past the end are clamped, and runs starting at or past it stop the loop.
        const size_t from = std::min(runs[r].last, cues_.size());
        const size_t end = r + 1 < runs.size() ? std::min(runs[r + 1].first, cues_.size())
                                               : cues_.size();
        for (size_t i = from; i < end; ++i) cues_[to++] = std::move(cues_[i]);
    }
    cues_.erase(cues_.begin() + static_cast<std::ptrdiff_t>(to), cues_.end());
}

void cuelist::move(size_t first, size_t last, size_t to) {
    const auto at = [this](size_t i) { return cues_.begin() + static_cast<std::ptrdiff_t>(i); };
    // Moving back rotates [to, last) so that `first` comes to `to`; moving forward rotates [first,
    // to + count). For example, first 2, last 4, to 5: cues 4 to 6 slide down to 2 to 4, and the
    // range lands at 5 and 6.
    if (to < first)
        std::rotate(at(to), at(first), at(last));
    else
        std::rotate(at(first), at(last), at(to + (last - first)));
}

void cuelist::reorder(std::vector<size_t> order) {
    // Each cue goes to its place once, cycle by cycle: `order[i]` is where
    // the cue for place i stands.
    for (size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start) continue;
        size_t at = start;
        // For order {2,0,1} and cues a,b,c: swapping 0 and 2 gives c,b,a, then swapping 2 and 1
        // gives c,a,b. Each place filled gets its own index in `order`, so later starts skip it.
        while (order[at] != start) {
            std::swap(cues_[at], cues_[order[at]]);
            at = std::exchange(order[at], at);
        }
        order[at] = at;
    }
}

void Addempty(cuelist& qarray) {
    cuedata q;
    // The number is text: a list of 3 cues gets a new cue numbered "4".
    q.qnum = std::to_string(qarray.size() + 1);
    qarray.append(std::move(q));
}

void renumber(cuelist& qarray) {
    for (size_t i = 0; i < qarray.size(); ++i) qarray.set(i, &cuedata::qnum, std::to_string(i + 1));
}

bool issortcolumn(int32_t col) {
    return col == colnum || col == colin || col == colout || col == colchar;
}

std::string_view sortquestion(int32_t col) {
    switch (col) {
    case colnum:
        return "Sort on Cue Number?";
    case colin:
        return "Sort on In Point?";
    case colout:
        return "Sort on Outpoint?";
    case colchar:
        return "Sort on Character?";
    default:
        // An empty view marks a column that is not a sort key.
        return {};
    }
}

namespace {

std::string_view sortkey(const cuedata& q, int32_t col) {
    switch (col) {
    case colin:
        return q.qin;
    case colout:
        return q.qout;
    case colchar:
        return q.qchar;
    default:
        // `colnum` falls here, as do the codes `sortcues` never passes.
        return q.qnum;
    }
}

bool lessnocase(std::string_view a, std::string_view b) {
    auto fold = [](char c) {
        auto u = static_cast<unsigned char>(c);
        // Only ASCII A to Z are folded (by adding 32); every other byte, UTF-8 included, is
        // compared by its unsigned value.
        return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u + 32) : u;
    };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return fold(x) < fold(y); });
}

} // namespace

bool sortcues(cuelist& qarray, int32_t col) {
    // The list is untouched for a column that is not a sort key.
    if (!issortcolumn(col)) return false;
    qarray.stablesort([col](const cuedata& a, const cuedata& b) {
        return lessnocase(sortkey(a, col), sortkey(b, col));
    });
    return true;
}

size_t sortedplace(const cuelist& qarray, int32_t col, size_t cue) {
    const std::string_view key = sortkey(qarray[cue], col);
    // Counts the cues that will stand before it. For keys "b", "A", "b" and cue 2: "A" is smaller,
    // and cue 0 is equal and comes earlier, so its place is 2.
    size_t place = 0;
    for (size_t i = 0; i < qarray.size(); ++i) {
        const std::string_view other = sortkey(qarray[i], col);
        // Before it: every smaller key, and the equal keys before it (the sort is stable).
        if (lessnocase(other, key) || (i < cue && !lessnocase(key, other))) ++place;
    }
    return place;
}

} // namespace tarvok
