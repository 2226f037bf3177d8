// Taking a plain text document into the raw line list: one row per non-blank
// line, trimmed, in document order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

/// The raw rows of a text document given as the file's bytes. The bytes are
/// decoded to UTF-8 (a byte-order mark or valid UTF-8 with a byte above 127
/// means UTF-8, anything else is Windows ANSI); lines end at CR LF, LF or a
/// lone CR; every line is trimmed and blank lines are dropped.
std::vector<std::string> rawlines(std::string_view bytes);

/// Why a file's bytes cannot be a dialogue list or subtitle file, if they
/// cannot: an empty file, or one holding NUL bytes (binary, or text in an
/// encoding of two or four bytes a character).
[[nodiscard]] std::optional<std::string> textfileproblem(std::string_view bytes);

} // namespace tarvok
