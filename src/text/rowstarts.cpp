#include "text/rowstarts.hpp"

#include <algorithm>
#include <iterator>

namespace tarvok {

void rowstarts::pushother(uint32_t v) {
    const size_t i = size_;
    if (i % block == 0) {
        // A new block: its steps start as zeros, so sums over it need no bounds.
        whole_.push_back(v);
        hasfar_.push_back(0);
        steps_.resize(steps_.size() + block, 0);
    } else {
        far_.emplace_back(i, v);
        hasfar_.back() = 1;
        steps_[i] = farstep;
    }
    ++size_;
    last_ = v;
}

void rowstarts::pop_back() noexcept {
    const size_t i = --size_;
    if (i % block == 0) {
        whole_.pop_back();
        hasfar_.pop_back();
        steps_.resize(steps_.size() - block);
    } else {
        if (steps_[i] == farstep) {
            far_.pop_back();
            hasfar_.back() = !far_.empty() && far_.back().first / block == i / block;
        }
        steps_[i] = 0;
    }
    last_ = i > 0 ? (*this)[i - 1] : 0;
}

uint32_t rowstarts::far(size_t i) const noexcept {
    // From the last whole step at or before i in the block, else from the
    // block's first value, the small steps after it.
    const size_t base = i - i % block;
    auto it = std::upper_bound(far_.begin(), far_.end(), i,
                               [](size_t row, const std::pair<size_t, uint32_t>& f) { return row < f.first; });
    size_t from = base;
    uint32_t v = whole_[i / block];
    if (it != far_.begin() && std::prev(it)->first > base) {
        from = std::prev(it)->first;
        v = std::prev(it)->second;
    }
    for (size_t k = from + 1; k <= i; ++k) v += steps_[k];
    return v;
}

void rowstarts::reserve(size_t n) {
    const size_t blocks = n / block + 1;
    steps_.reserve(blocks * block);
    whole_.reserve(blocks);
    hasfar_.reserve(blocks);
}

void rowstarts::clear() noexcept {
    whole_.clear();
    hasfar_.clear();
    steps_.clear();
    far_.clear();
    size_ = 0;
    last_ = 0;
}

} // namespace tarvok
