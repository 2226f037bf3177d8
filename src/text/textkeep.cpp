#include "text/textkeep.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tarvok {

namespace {

/// Blocks of copies grow from small (a list edited by hand) to large (an import).
constexpr size_t firstblock = size_t{4} << 10;
constexpr size_t largestblock = size_t{1} << 20;

} // namespace

textkeep::textkeep(textkeep&& o) noexcept
    : kept_(std::move(o.kept_)), room_(std::exchange(o.room_, nullptr)),
      left_(std::exchange(o.left_, 0)), copied_(std::exchange(o.copied_, 0)) {}

textkeep& textkeep::operator=(const textkeep& o) {
    if (this != &o) {
        kept_ = o.kept_;
        room_ = nullptr;
        left_ = 0;
        copied_ = 0;
    }
    return *this;
}

textkeep& textkeep::operator=(textkeep&& o) noexcept {
    textkeep moved(std::move(o));
    swap(moved);
    return *this;
}

void textkeep::swap(textkeep& o) noexcept {
    kept_.swap(o.kept_);
    std::swap(room_, o.room_);
    std::swap(left_, o.left_);
    std::swap(copied_, o.copied_);
}

void textkeep::keep(std::shared_ptr<const void> text) {
    if (!text) return;
    const bool known = std::any_of(kept_.begin(), kept_.end(), [&](const auto& h) {
        return h.get() == text.get();
    });
    if (!known) kept_.push_back(std::move(text));
}

void textkeep::keep(const textkeep& o) {
    if (&o == this) return;
    for (const auto& h : o.kept_) keep(h);
}

std::string_view textkeep::keepcopynew(std::string_view s) {
    if (s.empty()) return {};
    // A new block; the one in use is left with its tail unused, the texts in it stay.
    const size_t grown = copied_ == 0 ? firstblock : std::min(copied_, largestblock);
    const size_t n = std::max(grown, s.size());
    std::shared_ptr<char[]> block = std::make_shared_for_overwrite<char[]>(n);
    room_ = block.get();
    left_ = n;
    copied_ += n;
    kept_.push_back(std::move(block));
    return keepcopy(s);
}

void textkeep::clear() noexcept {
    kept_.clear();
    room_ = nullptr;
    left_ = 0;
    copied_ = 0;
}

} // namespace tarvok
