/*
 * Keeps each row as a 32-bit start in the kept text. A plain row ends where the next row starts,
 * less the line end before it; the last row ends at lastend_. Rows that cannot be told so get
 * asidemark in starts_ and an entry in aside_ with offset and length in full, and their bytes go
 * in own_ when copied. push_back and pop_back keep lastend_ and each aside row's prevend up to
 * date, from which endof and walk recover the end of a plain row that comes before an aside one.
 */
#include "text/rowlist.hpp"

#include "text/textutil.hpp"

#include <algorithm>
#include <ostream>
#include <stdexcept>

namespace tarvok {

rowlist::rowlist(std::initializer_list<std::string_view> rows) {
    for (std::string_view r : rows) push_back(r);
}

void rowlist::push_back(std::string_view row) {
    const size_t i = starts_.size();
    const bool inkept = kept_ && row.data() != nullptr && row.data() >= kept_->data() &&
                        row.data() + row.size() <= kept_->data() + kept_->size();
    const uint64_t off = inkept ? static_cast<uint64_t>(row.data() - kept_->data()) : own_.size();
    const bool prevplain = i > 0 && starts_.back() != asidemark;
    if (inkept && off < asidemark) {
        // The row before ends where this row's start says, or it goes aside.
        if (prevplain && off - breakbefore(off) != lastend_) setaside();
        starts_.push_back(static_cast<uint32_t>(off));
        lastend_ = off + row.size();
        return;
    }
    // An own row's offset is own_'s size before the append; prevend holds lastend_, the end of the
    // plain row before, which this aside row leaves unchanged.
    aside_.push_back({i, off, row.size(), prevplain ? lastend_ : 0, !inkept});
    starts_.push_back(asidemark);
    if (!inkept) own_.append(row);
}

void rowlist::setaside() {
    const size_t i = starts_.size() - 1;
    const uint32_t start = starts_.back();
    const uint64_t prevend =
        i > 0 && starts_[i - 1] != asidemark ? start - breakbefore(start) : 0;
    aside_.push_back({i, start, lastend_ - start, prevend, false});
    starts_.back() = asidemark;
}

const rowlist::asiderow_t& rowlist::aside(size_t i) const noexcept {
    // aside_ stays in row order because rows are only appended and only the last one is ever set
    // aside; row i must be an aside row.
    return *std::lower_bound(aside_.begin(), aside_.end(), i,
                             [](const asiderow_t& a, size_t row) { return a.row < row; });
}

std::string_view rowlist::asiderow(size_t i) const noexcept {
    const asiderow_t& a = aside(i);
    const char* base = a.own ? own_.data() : kept_->data();
    return {base + a.off, static_cast<size_t>(a.len)};
}

void rowlist::pop_back() noexcept {
    const size_t i = starts_.size() - 1;
    const uint32_t start = starts_.back();
    const bool prevplain = i > 0 && starts_[i - 1] != asidemark;
    // Undoes push_back: an aside row's copy is cut from own_ and lastend_ returns to its prevend;
    // otherwise the previous row's end is found from this row's start.
    if (start == asidemark) {
        const asiderow_t a = aside_.back();
        aside_.pop_back();
        if (a.own) own_.resize(static_cast<size_t>(a.off));
        if (prevplain) lastend_ = a.prevend;
    } else if (prevplain) {
        lastend_ = start - breakbefore(start);
    }
    starts_.pop_back();
}

void rowlist::clear() noexcept {
    starts_.clear();
    aside_.clear();
    own_.clear();
    kept_.reset();
    lastend_ = 0;
}

std::string_view rowlist::at(size_t i) const {
    if (i >= size()) throw std::out_of_range("rowlist::at");
    return (*this)[i];
}

std::vector<std::string> rowlist::strings() const {
    std::vector<std::string> out;
    out.reserve(size());
    for (std::string_view r : *this) out.emplace_back(r);
    return out;
}

size_t rowlist::bytes() const noexcept {
    return starts_.capacity() * sizeof(uint32_t) + aside_.capacity() * sizeof(asiderow_t) +
           own_.capacity() + (kept_ ? kept_->size() : 0);
}

bool operator==(const rowlist& a, const rowlist& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool operator==(const rowlist& a, const std::vector<std::string>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](std::string_view x, const std::string& y) { return x == y; });
}

std::ostream& operator<<(std::ostream& os, const rowlist& rows) {
    os << '{';
    for (size_t i = 0; i < rows.size(); ++i) os << (i ? ", \"" : "\"") << rows[i] << '"';
    return os << '}';
}

rowlist splitrows(const kepttext& text) {
    rowlist rows(text);
    // Room for one row more: the Build appends a closing one.
    rows.reserve(linebound(text.text) + 1);
    eachline(text.text, [&](std::string_view line) { rows.push_back(line); });
    return rows;
}

} // namespace tarvok
