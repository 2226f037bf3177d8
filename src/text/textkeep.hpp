// The texts a cue list's fields view, kept alive with the list: the imported
// file, and a store of texts made while reading it (timecodes worked out from
// milliseconds, a Build's joined lines) in large blocks rather than one heap
// block each.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace tarvok {

class textkeep {
public:
    textkeep() = default;
    /// Keeps the same texts; the copy stores its own made texts in new blocks.
    textkeep(const textkeep& o) : held_(o.held_) {}
    textkeep(textkeep&& o) noexcept;
    textkeep& operator=(const textkeep& o);
    textkeep& operator=(textkeep&& o) noexcept;
    ~textkeep() = default;

    /// Keeps `text` alive as long as this does (once, however often held).
    void hold(std::shared_ptr<const void> text);
    /// Keeps whatever `o` keeps.
    void merge(const textkeep& o);
    /// A copy of `s` in the store, which lives as long as this does.
    std::string_view stash(std::string_view s) {
        // Inline while the newest block has room: most texts are short.
        if (s.empty() || s.size() > left_) return stashnew(s);
        std::memcpy(room_, s.data(), s.size());
        const std::string_view copy(room_, s.size());
        room_ += s.size();
        left_ -= s.size();
        return copy;
    }
    /// Bytes of the store's blocks.
    size_t storebytes() const noexcept { return stored_; }
    /// The texts kept, the store's blocks included.
    const std::vector<std::shared_ptr<const void>>& held() const noexcept { return held_; }
    void clear() noexcept;
    void swap(textkeep& o) noexcept;

private:
    /// `stash` of an empty text, or of one the newest block has no room for.
    std::string_view stashnew(std::string_view s);

    std::vector<std::shared_ptr<const void>> held_;
    char* room_ = nullptr;  ///< the free end of the newest block this one writes to
    size_t left_ = 0;       ///< bytes free there
    size_t stored_ = 0;     ///< bytes of the blocks made here
};

} // namespace tarvok
