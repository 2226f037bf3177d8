// Where each raw row starts, packed: rows mostly follow one another closely,
// so every 16th start is kept whole and the others as one byte, the step
// from the start before; a step of 255 bytes or more (or backwards) is kept
// whole beside them. A million rows take about 1.3 MB.
#pragma once

#include "text/scan.hpp"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tarvok {

class rowstarts {
public:
    void push_back(uint32_t v) {
        // Inline for the usual row: a short step within a block.
        const size_t i = size_;
        if (i % block != 0 && v >= last_ && v - last_ < farstep) {
            steps_[i] = static_cast<uint8_t>(v - last_);
            ++size_;
            last_ = v;
            return;
        }
        pushother(v);
    }
    void pop_back() noexcept;
    /// Replaces the last value.
    void setback(uint32_t v) {
        pop_back();
        push_back(v);
    }
    void reserve(size_t n);
    void clear() noexcept;

    size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    uint32_t back() const noexcept { return last_; }
    uint32_t operator[](size_t i) const noexcept {
        const size_t b = i / block;
        if (hasfar_[b]) return far(i);
        return whole_[b] + stepsum(b * block, i % block);
    }
    /// The value after i, given the value at i (`v`): quicker than `[i + 1]`.
    uint32_t after(size_t i, uint32_t v) const noexcept {
        const size_t n = i + 1;
        if (n % block != 0 && !hasfar_[n / block]) return v + steps_[n];
        return (*this)[n];
    }
    /// Bytes kept.
    size_t bytes() const noexcept {
        return whole_.capacity() * sizeof(uint32_t) + hasfar_.capacity() + steps_.capacity() +
               far_.capacity() * sizeof(std::pair<size_t, uint32_t>);
    }

private:
    static constexpr size_t block = 16;
    static constexpr uint8_t farstep = 255;

    /// The steps of a block (its first byte is 0) up to the one at `upto`; a
    /// block's 16 bytes are always there.
    uint32_t stepsum(size_t base, size_t upto) const noexcept {
        return tarvok::stepsum(steps_.data() + base, upto);
    }
    /// `push_back` of a value that starts a block or needs its step kept whole.
    void pushother(uint32_t v);
    /// The value at i in a block where some step is kept whole.
    uint32_t far(size_t i) const noexcept;

    std::vector<uint32_t> whole_;                  ///< every 16th value
    std::vector<uint8_t> hasfar_;                  ///< a block holds a step kept whole
    std::vector<uint8_t> steps_;                   ///< each value's step from the one before, 16 a block
    std::vector<std::pair<size_t, uint32_t>> far_; ///< values after a whole step, by index
    size_t size_ = 0;
    uint32_t last_ = 0;
};

} // namespace tarvok
