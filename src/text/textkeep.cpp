#include "text/textkeep.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tarvok {

namespace {

/// Store blocks grow from small (a list edited by hand) to large (an import).
constexpr size_t firstblock = size_t{4} << 10;
constexpr size_t largestblock = size_t{1} << 20;

} // namespace

textkeep::textkeep(textkeep&& o) noexcept
    : held_(std::move(o.held_)), room_(std::exchange(o.room_, nullptr)),
      left_(std::exchange(o.left_, 0)), stored_(std::exchange(o.stored_, 0)) {}

textkeep& textkeep::operator=(const textkeep& o) {
    if (this != &o) {
        held_ = o.held_;
        room_ = nullptr;
        left_ = 0;
        stored_ = 0;
    }
    return *this;
}

textkeep& textkeep::operator=(textkeep&& o) noexcept {
    textkeep moved(std::move(o));
    swap(moved);
    return *this;
}

void textkeep::swap(textkeep& o) noexcept {
    held_.swap(o.held_);
    std::swap(room_, o.room_);
    std::swap(left_, o.left_);
    std::swap(stored_, o.stored_);
}

void textkeep::hold(std::shared_ptr<const void> text) {
    if (!text) return;
    const bool known = std::any_of(held_.begin(), held_.end(), [&](const auto& h) {
        return h.get() == text.get();
    });
    if (!known) held_.push_back(std::move(text));
}

void textkeep::merge(const textkeep& o) {
    if (&o == this) return;
    for (const auto& h : o.held_) hold(h);
}

std::string_view textkeep::stashnew(std::string_view s) {
    if (s.empty()) return {};
    // A new block; the one in use is left with its tail unused, the texts in it stay.
    const size_t grown = stored_ == 0 ? firstblock : std::min(stored_, largestblock);
    const size_t n = std::max(grown, s.size());
    std::shared_ptr<char[]> block = std::make_shared_for_overwrite<char[]>(n);
    room_ = block.get();
    left_ = n;
    stored_ += n;
    held_.push_back(std::move(block));
    return stash(s);
}

void textkeep::clear() noexcept {
    held_.clear();
    room_ = nullptr;
    left_ = 0;
    stored_ = 0;
}

} // namespace tarvok
