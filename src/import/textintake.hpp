// Taking a plain text document into the raw line list: one row per non-blank
// line, trimmed, in document order.
#pragma once

#include "timecode/rowlist.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

/// The raw rows of a text document, decoded to UTF-8: lines end at CR LF, LF
/// or a lone CR; every line is trimmed and blank lines are dropped. The rows
/// are views into the held text.
rowlist rawlines(const heldtext& text);
/// The same over a copy of `text`.
rowlist rawlines(std::string_view text);

/// Why a file's decoded text cannot be a dialogue list or subtitle file, if it
/// cannot: an empty file, or one holding NUL characters (a binary file).
[[nodiscard]] std::optional<std::string> textfileproblem(std::string_view text);

} // namespace tarvok
