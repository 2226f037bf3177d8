// The cue list and the operations on the whole list that do not edit a
// single cue.
#pragma once

#include "cuelist/cuedata.hpp"
#include "cuelist/cueselection.hpp"
#include "text/textkeep.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <numeric>
#include <string_view>
#include <vector>

namespace tarvok {

/// The cue list, in the order shown and written. Its cues' fields may view
/// texts that the list keeps: the imported file, and copies made while
/// reading it. The list is closed: its cues are read through it and changed
/// through its verbs, so that a cue leaves it only as a copy (which owns its
/// texts) or taken by another list, which then keeps the texts it views. A
/// copy of the list keeps the same texts and its cues still view them.
class cuelist {
public:
    using const_iterator = std::vector<cuedata>::const_iterator;
    using value_type = cuedata;

    cuelist() = default;
    /// Copies of the cues, which own their texts.
    cuelist(std::initializer_list<cuedata> cues) : cues_(cues) {}
    cuelist(const cuelist& o);
    cuelist(cuelist&&) noexcept = default;
    cuelist& operator=(const cuelist& o);
    cuelist& operator=(cuelist&&) noexcept = default;
    ~cuelist() = default;

    size_t size() const noexcept { return cues_.size(); }
    bool empty() const noexcept { return cues_.empty(); }
    size_t capacity() const noexcept { return cues_.capacity(); }
    const cuedata& operator[](size_t i) const noexcept { return cues_[i]; }
    const cuedata& at(size_t i) const { return cues_.at(i); }
    const cuedata& front() const noexcept { return cues_.front(); }
    const cuedata& back() const noexcept { return cues_.back(); }
    const_iterator begin() const noexcept { return cues_.begin(); }
    const_iterator end() const noexcept { return cues_.end(); }
    /// The cues where they stand, for walks that read them in order.
    const cuedata* data() const noexcept { return cues_.data(); }

    void reserve(size_t n) { cues_.reserve(n); }
    /// Appends an empty cue, to be filled by the field setters.
    void append() { cues_.emplace_back(); }
    /// Appends a copy of `q`, which owns its texts.
    void append(const cuedata& q) { cues_.push_back(q); }
    /// Appends a cue made outside any list: the texts it views must be
    /// texts this list keeps.
    void append(cuedata&& q) { cues_.push_back(std::move(q)); }
    /// A cue of another list cannot be moved in without its texts: take it.
    void append(const cuedata&&) = delete;
    /// `append`, with the cue put before the one at `at`.
    void insert(size_t at, const cuedata& q);
    void insert(size_t at, cuedata&& q);
    void insert(size_t at, const cuedata&&) = delete;
    /// Every cue of `from` put before the one at `at`; this list keeps what
    /// `from` keeps, so the cues' views stay views.
    void insert(size_t at, const cuelist& from);
    /// Moves cue i of `from` to the end of this list; this list keeps what
    /// `from` keeps, so the texts the cue views go with it.
    void take(cuelist& from, size_t i) { take(from, i, i + 1); }
    /// The same for the cues from `first` up to `last`.
    void take(cuelist& from, size_t first, size_t last);
    /// Trades cue i of this list with cue j of `other`; each list keeps what
    /// the other keeps.
    void exchange(size_t i, cuelist& other, size_t j);
    void erase(size_t i) { erase(i, i + 1); }
    void erase(size_t first, size_t last);
    /// Erases the cues selected, in one pass over the list.
    void erase(const cueselection& sel);
    /// Moves the cues from `first` up to `last` so that the first of them
    /// stands at `to` (at most the size less their number).
    void move(size_t first, size_t last, size_t to);
    /// Sorts the cues by `before`, keeping the order of cues neither goes before.
    template <class less> void stablesort(less before) {
        // The positions are sorted, not the cues: a merge moves each element
        // about log2(n) times, and a cue is many times the size of a position.
        std::vector<size_t> order(size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return before(cues_[a], cues_[b]); });
        reorder(std::move(order));
    }
    void clear() noexcept {
        cues_.clear();
        kept_.clear();
    }
    void swap(cuelist& o) noexcept {
        cues_.swap(o.cues_);
        kept_.swap(o.kept_);
    }
    friend void swap(cuelist& a, cuelist& b) noexcept { a.swap(b); }

    /// Sets a field of cue i to a copy of `text` that the field owns.
    void set(size_t i, cuetext cuedata::*field, std::string_view text) {
        (cues_[i].*field).assign(text);
    }
    /// Sets a field of cue i to a text made while reading: short ones in
    /// place, others copied into texts the list keeps, and viewed.
    void setkept(size_t i, cuetext cuedata::*field, std::string_view made) {
        cuetext& f = cues_[i].*field;
        if (made.size() <= cuetext::inlinemax || made.size() > cuetext::viewmax)
            f.assign(made);
        else
            f.setview(kept_.keepcopy(made));
    }
    /// Sets a field of cue i to a view of `text`, which lies in a text this
    /// list keeps (`keep`).
    void setview(size_t i, cuetext cuedata::*field, std::string_view text) {
        (cues_[i].*field).setview(text);
    }
    void setgpo(size_t i, int8_t enables) { cues_[i].gpoenab = enables; }
    void setframes(size_t i, int32_t infrms, int32_t outfrms) {
        cues_[i].infrms = infrms;
        cues_[i].outfrms = outfrms;
    }

    /// Keeps `text` alive as long as the list or a copy of it lives.
    void keep(std::shared_ptr<const void> text) { kept_.keep(std::move(text)); }

    friend bool operator==(const cuelist& a, const cuelist& b) { return a.cues_ == b.cues_; }

private:
    /// Puts the cue at `order[i]` at place i for every i.
    void reorder(std::vector<size_t> order);

    std::vector<cuedata> cues_;
    textkeep kept_;
};

/// Appends a new cue numbered one more than the number of cues before it.
void Addempty(cuelist& qarray);

/// Numbers the cues 1, 2, 3 ... in list order.
void renumber(cuelist& qarray);

/// Whether a column code is a sort key: 0 cue number, 1 in, 2 out, 8 character.
bool issortcolumn(int32_t col);

/// The question asked before sorting on a column ("Sort on Cue Number?" ...);
/// empty for a column that is not a sort key.
std::string_view sortquestion(int32_t col);

/// Sorts the list in place on a column's key texts: stable, bytewise after
/// folding ASCII capitals to lower case. Returns false for a column that is
/// not a sort key (the list is unchanged).
[[nodiscard]] bool sortcues(cuelist& qarray, int32_t col);

/// Where cue `cue` of the list will stand after `sortcues` on a sort column.
size_t sortedplace(const cuelist& qarray, int32_t col, size_t cue);

} // namespace tarvok
