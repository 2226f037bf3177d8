/*
 * Builds and reads the compact row list. push_back decides whether a row is a view into the held
 * text or a copy appended to own_. add packs the row's place into an 8-byte span, or into wide_
 * when it needs more than 32 bits. operator[] and aside unpack that place again. pop_back undoes
 * the last add and gives back its own_ bytes, and splitrows fills a list from a held text with
 * eachline.
 */
#include "timecode/rowlist.hpp"

#include "timecode/textutil.hpp"

#include <algorithm>
#include <ostream>
#include <stdexcept>

namespace tarvok {

heldtext heldtext::take(std::string&& bytes, std::string_view text) {
    // The offset is taken before the move: a short string's bytes move with it.
    const size_t off = text.empty() ? 0 : static_cast<size_t>(text.data() - bytes.data());
    auto owner = std::make_shared<const std::string>(std::move(bytes));
    // The view is cut from the string now in owner, so it points into that string's buffer; an
    // empty text gives an empty view at offset 0.
    return {owner, std::string_view(*owner).substr(off, text.size())};
}

heldtext heldtext::take(std::string&& bytes, std::string&& decoded, std::string_view text) {
    // Only decoded is tested; a text that is not wholly inside it is taken to lie in bytes.
    const bool indecoded = !text.empty() && text.data() >= decoded.data() &&
                           text.data() + text.size() <= decoded.data() + decoded.size();
    return indecoded ? take(std::move(decoded), text) : take(std::move(bytes), text);
}

heldtext heldtext::copy(std::string_view text) {
    auto owner = std::make_shared<const std::string>(text);
    return {owner, std::string_view(*owner)};
}

rowlist::rowlist(std::initializer_list<std::string_view> rows) {
    for (std::string_view r : rows) push_back(r);
}

void rowlist::add(uint64_t off, uint64_t len, bool own) {
    // A span holds a 32-bit offset and a 31-bit length whose top bit marks own_; len < ownflag
    // also keeps any length from reading as widemark. E.g. off 5, len 12, own gives the len field
    // 0x8000000C.
    if (off <= UINT32_MAX && len < ownflag) {
        spans_.push_back({static_cast<uint32_t>(off), static_cast<uint32_t>(len) | (own ? ownflag : 0)});
        return;
    }
    // For a wide row, the span's off is the index into wide_, so that index must fit in 32 bits.
    if (wide_.size() > UINT32_MAX) throw std::length_error("rowlist: too many long rows");
    spans_.push_back({static_cast<uint32_t>(wide_.size()), widemark});
    wide_.push_back({off, len, own});
}

void rowlist::push_back(std::string_view row) {
    // Only a non-empty row lying wholly inside the held text becomes a view; empty rows and every
    // other row are copied to the end of own_, with own set.
    if (held_ && !row.empty() && row.data() >= held_->data() &&
        row.data() + row.size() <= held_->data() + held_->size()) {
        add(static_cast<uint64_t>(row.data() - held_->data()), row.size(), false);
        return;
    }
    add(own_.size(), row.size(), true);
    own_.append(row);
}

std::string_view rowlist::aside(span s) const noexcept {
    // Spans that are not widemark here have the own flag set, so masking it off leaves the length
    // in own_.
    if (s.len != widemark) return {own_.data() + s.off, s.len & ~ownflag};
    const widespan& w = wide_[s.off];
    // A wide row keeps its own flag, because its offset may be in own_ or in the held text.
    const char* base = w.own ? own_.data() : held_->data();
    return {base + w.off, static_cast<size_t>(w.len)};
}

void rowlist::pop_back() noexcept {
    const span s = spans_.back();
    spans_.pop_back();
    // own_ rows are appended in order, so the last one ends own_ and resizing to its offset
    // removes just its bytes; held-text rows only drop their span.
    if (s.len == widemark) {
        const widespan w = wide_.back();
        wide_.pop_back();
        if (w.own) own_.resize(static_cast<size_t>(w.off));
    } else if ((s.len & ownflag) != 0) {
        own_.resize(s.off);
    }
}

void rowlist::clear() noexcept {
    spans_.clear();
    wide_.clear();
    own_.clear();
    held_.reset();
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
    // Capacities, not sizes, measure what is allocated; the held text counts at its full size.
    return spans_.capacity() * sizeof(span) + wide_.capacity() * sizeof(widespan) +
           own_.capacity() + (held_ ? held_->size() : 0);
}

bool operator==(const rowlist& a, const rowlist& b) {
    // Rows are compared by their text, so a list of views and a list of copies with the same rows
    // compare equal.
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

rowlist splitrows(const heldtext& text) {
    rowlist rows(text);
    // Reserves one span per LF plus one; every line eachline finds lies in the held text, so each
    // becomes a view.
    rows.reserve(linebound(text.text));
    eachline(text.text, [&](std::string_view line) { rows.push_back(line); });
    return rows;
}

} // namespace tarvok
