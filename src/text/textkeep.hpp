// The texts a cue list's fields view, kept alive with the list: the imported
// file, and copies of texts made while reading it (timecodes worked out from
// milliseconds, a Build's joined lines), kept in large blocks rather than one
// heap block each.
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
    /// Keeps the same texts; the copy keeps its own copies in new blocks.
    textkeep(const textkeep& o) : kept_(o.kept_) {}
    textkeep(textkeep&& o) noexcept;
    textkeep& operator=(const textkeep& o);
    textkeep& operator=(textkeep&& o) noexcept;
    ~textkeep() = default;

    /// Keeps `text` alive as long as this does (once, however often kept).
    void keep(std::shared_ptr<const void> text);
    /// Keeps whatever `o` keeps.
    void keep(const textkeep& o);
    /// A copy of `s`, kept as long as this is.
    std::string_view keepcopy(std::string_view s) {
        // Inline while the newest block has room: most texts are short.
        if (s.empty() || s.size() > left_) return keepcopynew(s);
        std::memcpy(room_, s.data(), s.size());
        const std::string_view copy(room_, s.size());
        room_ += s.size();
        left_ -= s.size();
        return copy;
    }
    void clear() noexcept;
    void swap(textkeep& o) noexcept;

private:
    /// `keepcopy` of an empty text, or of one the newest block has no room for.
    std::string_view keepcopynew(std::string_view s);

    std::vector<std::shared_ptr<const void>> kept_;
    char* room_ = nullptr;  ///< the free end of the newest block this one writes to
    size_t left_ = 0;       ///< bytes free there
    size_t copied_ = 0;     ///< bytes of the blocks made here
};

} // namespace tarvok
