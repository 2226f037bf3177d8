// A text kept alive by what views it: the rows cut from a decoded file, the
// cue fields that view them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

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

} // namespace tarvok
