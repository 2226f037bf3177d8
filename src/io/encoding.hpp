// Texts are held as UTF-8. The UTF-8 checks and the program's own tables for
// the two 8-bit encodings where the system's converter is not exact: Windows
// ANSI (the converter refuses its five undefined bytes) and Mac Roman (the
// converter reads 0xC6 and 0xF0 as other characters than Apple's mapping).
#pragma once

#include <string>
#include <string_view>

namespace tarvok {

enum class encoding { cp1252, macroman };

/// The UTF-8 byte-order mark.
inline constexpr std::string_view utf8bom = "\xEF\xBB\xBF";

/// The text without a UTF-8 byte-order mark at its start.
inline std::string_view withoutbom(std::string_view text) {
    if (text.starts_with(utf8bom)) text.remove_prefix(utf8bom.size());
    return text;
}

/// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates).
bool isutf8(std::string_view bytes);

/// Converts single-byte text to UTF-8.
std::string singlebytetoutf8(std::string_view bytes, encoding enc);

/// True when the bytes are UTF-8 text as they stand: no byte-order mark;
/// ASCII, or valid UTF-8.
bool isplainutf8(std::string_view bytes);

/// The UTF-8 text with every byte that starts no valid sequence replaced by U+FFFD.
std::string repairutf8(std::string_view bytes);

/// Appends the UTF-8 form of a code point.
void appendutf8(std::string& out, char32_t cp);

} // namespace tarvok
