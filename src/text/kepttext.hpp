// A text kept alive by what views it: the rows cut from a decoded file, the
// cue fields that view them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tarvok {

/// A decoded text, kept alive by the rows cut from it and the cue fields that
/// view it, and the part of it that is the document's text (without a
/// byte-order mark, for instance).
struct kepttext {
    std::shared_ptr<const std::string> owner;
    std::string_view text;

    /// Keeps `bytes`; `text` must lie in them (a view of them or of a part).
    static kepttext keep(std::string&& bytes, std::string_view text);
    /// A copy of `text`.
    static kepttext copy(std::string_view text);
    /// Keeps whichever of `bytes` (a file as read) and `decoded` (its text
    /// when decoding made a new one) `text` lies in.
    static kepttext keep(std::string&& bytes, std::string&& decoded, std::string_view text);
};

} // namespace tarvok
