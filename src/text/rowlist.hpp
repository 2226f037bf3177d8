// The raw line list: rows that are views into one kept text (the decoded
// file), which the list and every copy of it keep alive together. A row costs
// the four bytes of where it starts: it ends at the line end before the next
// row, and has no allocation of its own. A row that does not lie in the kept
// text (the Build's closing blank row, rows made in tests) is copied into the
// list's own copies; such rows, rows that start 4 GiB or more into the text
// and rows not followed by the next line of the text are kept aside with
// their place and length in full.
#pragma once

#include "text/kepttext.hpp"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

class rowlist {
public:
    class iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        iterator() = default;
        iterator(const rowlist* list, size_t i) : list_(list), i_(i) {}
        std::string_view operator*() const { return (*list_)[i_]; }
        std::string_view operator[](difference_type n) const {
            return (*list_)[static_cast<size_t>(static_cast<difference_type>(i_) + n)];
        }
        iterator& operator++() { return ++i_, *this; }
        iterator operator++(int) { return {list_, i_++}; }
        iterator& operator--() { return --i_, *this; }
        iterator operator--(int) { return {list_, i_--}; }
        iterator& operator+=(difference_type n) {
            i_ = static_cast<size_t>(static_cast<difference_type>(i_) + n);
            return *this;
        }
        iterator& operator-=(difference_type n) { return *this += -n; }
        friend iterator operator+(iterator it, difference_type n) { return it += n; }
        friend iterator operator+(difference_type n, iterator it) { return it += n; }
        friend iterator operator-(iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const iterator& a, const iterator& b) {
            return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.i_ == b.i_; }
        friend auto operator<=>(const iterator& a, const iterator& b) { return a.i_ <=> b.i_; }

    private:
        const rowlist* list_ = nullptr;
        size_t i_ = 0;
    };

    rowlist() = default;
    /// An empty list whose rows will be cut from `text`.
    explicit rowlist(kepttext text) : kept_(std::move(text.owner)) {}
    rowlist(std::initializer_list<std::string_view> rows);

    /// Appends a row: a view when it lies in the kept text, else a copy.
    void push_back(std::string_view row);
    /// Appends the row at `off` in the kept text, `len` bytes long. Inline
    /// for the usual row, which starts after the line end that ends the row before.
    void pushkept(size_t off, size_t len) {
        if (off < asidemark && !starts_.empty() && starts_.back() != asidemark &&
            off - breakbefore(off) == lastend_) {
            starts_.push_back(static_cast<uint32_t>(off));
            lastend_ = off + len;
            return;
        }
        push_back(std::string_view(kept_->data() + off, len));
    }
    void emplace_back(std::string_view row) { push_back(row); }
    void pop_back() noexcept;
    void reserve(size_t n) { starts_.reserve(n); }
    void clear() noexcept;

    size_t size() const noexcept { return starts_.size(); }
    bool empty() const noexcept { return starts_.empty(); }
    std::string_view operator[](size_t i) const noexcept {
        const uint32_t start = starts_[i];
        if (start == asidemark) return asiderow(i);
        return {kept_->data() + start, static_cast<size_t>(endof(i) - start)};
    }
    /// Row i, given where it starts (`start`, as `starts_` keeps it); `start`
    /// becomes where row i + 1 starts. Walking the rows so is quicker than
    /// indexing each.
    std::string_view walk(size_t i, uint32_t& start) const noexcept {
        const uint32_t here = start;
        const bool last = i + 1 == starts_.size();
        start = last ? 0 : starts_[i + 1];
        if (here == asidemark) return asiderow(i);
        const uint64_t end = last                ? lastend_
                             : start == asidemark ? aside(i + 1).prevend
                                                  : start - breakbefore(start);
        return {kept_->data() + here, static_cast<size_t>(end - here)};
    }
    /// Where row i starts, as `walk` takes it.
    uint32_t startof(size_t i) const noexcept { return starts_[i]; }
    std::string_view at(size_t i) const;
    std::string_view front() const noexcept { return (*this)[0]; }
    std::string_view back() const noexcept { return (*this)[size() - 1]; }
    iterator begin() const noexcept { return {this, 0}; }
    iterator end() const noexcept { return {this, size()}; }

    /// The rows as strings.
    std::vector<std::string> strings() const;
    operator std::vector<std::string>() const { return strings(); } // NOLINT: for comparisons
    /// The text the rows are cut from; null when every row is a copy.
    const std::shared_ptr<const std::string>& kept() const noexcept { return kept_; }
    /// Bytes the list keeps in memory, the kept text (shared with its copies) included.
    size_t bytes() const noexcept;

    friend bool operator==(const rowlist& a, const rowlist& b);
    friend bool operator==(const rowlist& a, const std::vector<std::string>& b);

private:
    /// A row kept aside: a copy in `own_`, or one whose place in the held
    /// text does not fit in 32 bits or whose end its next row cannot tell.
    struct asiderow_t {
        size_t row;
        uint64_t off;
        uint64_t len;
        uint64_t prevend; ///< where the row before ends, when that one is not aside
        bool own;
    };
    static constexpr uint32_t asidemark = ~uint32_t{0};

    /// The bytes of the line end just before `next` in the kept text.
    size_t breakbefore(uint64_t next) const noexcept {
        const char* t = kept_->data();
        if (next >= 2 && t[next - 1] == '\n' && t[next - 2] == '\r') return 2;
        return next >= 1 && (t[next - 1] == '\n' || t[next - 1] == '\r') ? 1 : 0;
    }
    /// Where row i (not aside, starting at `start`) ends: before the line end
    /// that precedes the next row, or as recorded for the last row and a row
    /// before one aside.
    uint64_t endof(size_t i) const noexcept {
        if (i + 1 == starts_.size()) return lastend_;
        const uint32_t next = starts_[i + 1];
        if (next == asidemark) return aside(i + 1).prevend;
        return next - breakbefore(next);
    }
    const asiderow_t& aside(size_t i) const noexcept;
    std::string_view asiderow(size_t i) const noexcept;
    /// Moves the last row aside, keeping the end of the one before it.
    void setaside();

    std::shared_ptr<const std::string> kept_;
    std::string own_;
    std::vector<uint32_t> starts_;  ///< where each row starts in the kept text, or `asidemark`
    std::vector<asiderow_t> aside_; ///< in row order
    uint64_t lastend_ = 0;          ///< where the last row ends, when it is not aside
};

std::ostream& operator<<(std::ostream& os, const rowlist& rows);

/// Every line of the kept text as a row (lines as `eachline` finds them).
rowlist splitrows(const kepttext& text);

} // namespace tarvok
