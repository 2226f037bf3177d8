// The selection of the raw line list.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvok {

/// The selected rows of the raw line list.
class rowselection {
public:
    /// Room is made for one row more: the Build appends one.
    void resize(size_t rows) {
        sel_.reserve(rows + 1);
        sel_.assign(rows, false);
        count_ = 0;
    }
    /// One more row, not selected, at the end.
    void append() { sel_.push_back(false); }
    /// Takes the last row off again.
    void removelast() {
        if (sel_.empty()) return;
        if (sel_.back()) --count_;
        sel_.pop_back();
    }
    void clear() { std::fill(sel_.begin(), sel_.end(), false), count_ = 0; }
    void add(size_t row);
    void selectonly(size_t row) { clear(), add(row); }
    bool selected(size_t row) const { return row < sel_.size() && sel_[row]; }
    /// The first selected row, or -1 when none is.
    int64_t first() const;
    size_t count() const { return count_; }

private:
    std::vector<bool> sel_; ///< a bit a row: a million rows take 125 KB
    size_t count_ = 0;
};

} // namespace tarvok
