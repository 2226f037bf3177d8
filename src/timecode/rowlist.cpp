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
    return {owner, std::string_view(*owner).substr(off, text.size())};
}

heldtext heldtext::take(std::string&& bytes, std::string&& decoded, std::string_view text) {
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

void rowlist::push_back(std::string_view row) {
    if (held_ && !row.empty() && row.data() >= held_->data() &&
        row.data() + row.size() <= held_->data() + held_->size()) {
        spans_.push_back({static_cast<uint64_t>(row.data() - held_->data()), row.size()});
        return;
    }
    spans_.push_back({own_.size() | ownflag, row.size()});
    own_.append(row);
}

void rowlist::pop_back() noexcept {
    const span s = spans_.back();
    spans_.pop_back();
    if ((s.off & ownflag) != 0) own_.resize(s.off & ~ownflag);
}

void rowlist::clear() noexcept {
    spans_.clear();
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
    return spans_.capacity() * sizeof(span) + own_.capacity() + (held_ ? held_->size() : 0);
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

rowlist splitrows(const heldtext& text) {
    rowlist rows(text);
    rows.reserve(linebound(text.text));
    eachline(text.text, [&](std::string_view line) { rows.push_back(line); });
    return rows;
}

} // namespace tarvok
