// The raw line list: rows that are views into one held text (the decoded
// file), which the list and every copy of it keep alive together, so a
// million rows cost 8 bytes each and no allocation of their own. A row that
// does not lie in the held text (the Build's closing blank row, rows made in
// tests) is copied into the list's own store. A row whose place or length
// does not fit in 32 bits (texts of 2 GiB and more) is kept aside in full.
#pragma once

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

/// A decoded text shared by the rows cut from it, and the part of it that is
/// the document's text (without a byte-order mark, for instance).
struct heldtext {
    std::shared_ptr<const std::string> owner;
    std::string_view text;

    /// Takes `bytes` over; `text` must lie in them (a view of them or of a part).
    static heldtext take(std::string&& bytes, std::string_view text);
    /// A copy of `text`.
    static heldtext copy(std::string_view text);
    /// Takes over whichever of `bytes` (a file as read) and `decoded` (its
    /// text when decoding made a new one) `text` lies in.
    static heldtext take(std::string&& bytes, std::string&& decoded, std::string_view text);
};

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
    explicit rowlist(heldtext text) : held_(std::move(text.owner)) {}
    rowlist(std::initializer_list<std::string_view> rows);

    /// Appends a row: a view when it lies in the held text, else a copy.
    void push_back(std::string_view row);
    void emplace_back(std::string_view row) { push_back(row); }
    void pop_back() noexcept;
    void reserve(size_t n) { spans_.reserve(n); }
    void clear() noexcept;

    size_t size() const noexcept { return spans_.size(); }
    bool empty() const noexcept { return spans_.empty(); }
    std::string_view operator[](size_t i) const noexcept {
        const span s = spans_[i];
        if (s.len < ownflag) return {held_->data() + s.off, s.len};
        return aside(s);
    }
    std::string_view at(size_t i) const;
    std::string_view front() const noexcept { return (*this)[0]; }
    std::string_view back() const noexcept { return (*this)[size() - 1]; }
    iterator begin() const noexcept { return {this, 0}; }
    iterator end() const noexcept { return {this, size()}; }

    /// The rows as strings.
    std::vector<std::string> strings() const;
    operator std::vector<std::string>() const { return strings(); } // NOLINT: for comparisons
    /// The text the rows are cut from; null when every row is a copy.
    const std::shared_ptr<const std::string>& held() const noexcept { return held_; }
    /// Bytes the list keeps in memory, the held text (shared with its copies) included.
    size_t bytes() const noexcept;

    friend bool operator==(const rowlist& a, const rowlist& b);
    friend bool operator==(const rowlist& a, const std::vector<std::string>& b);

private:
    /// Where a row lies: in the held text; with the top bit of `len` set, in
    /// `own_`; with `len` all ones, in `wide_` at `off`.
    struct span {
        uint32_t off;
        uint32_t len;
    };
    /// A row out of a span's reach.
    struct widespan {
        uint64_t off;
        uint64_t len;
        bool own;
    };
    static constexpr uint32_t ownflag = uint32_t{1} << 31;
    static constexpr uint32_t widemark = ~uint32_t{0};
    static_assert(sizeof(span) == 8);

    /// A row in `own_` or `wide_`.
    std::string_view aside(span s) const noexcept;
    void add(uint64_t off, uint64_t len, bool own);

    std::shared_ptr<const std::string> held_;
    std::string own_;
    std::vector<span> spans_;
    std::vector<widespan> wide_;
};

std::ostream& operator<<(std::ostream& os, const rowlist& rows);

/// Every line of the held text as a row (lines as `eachline` finds them).
rowlist splitrows(const heldtext& text);

} // namespace tarvok
