/*
 * Marks raw rows selected and keeps count_ in step, so first() can answer -1 at once when nothing
 * is selected.
 */
#include "document/rowselection.hpp"

namespace tarvok {

void rowselection::add(size_t row) {
    if (row < sel_.size() && !sel_[row]) {
        sel_[row] = true;
        ++count_;
    }
}

int64_t rowselection::first() const {
    if (count_ == 0) return -1;
    auto it = std::find(sel_.begin(), sel_.end(), true);
    return it == sel_.end() ? -1 : it - sel_.begin();
}

} // namespace tarvok
