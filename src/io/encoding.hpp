// Texts are held as UTF-8. Files come in UTF-8 or in one of three single-byte
// encodings; this module decides which and converts.
#pragma once

#include <string>
#include <string_view>

namespace tarvok {

enum class encoding { cp1252, macroman, macce };

/// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates).
bool isutf8(std::string_view bytes);

/// Converts single-byte text to UTF-8.
std::string singlebytetoutf8(std::string_view bytes, encoding enc);

/// True when the bytes are already the UTF-8 text that `decodetext` would
/// make of them (no byte-order mark; ASCII, or valid UTF-8).
bool isplainutf8(std::string_view bytes);

/// Decodes a file's bytes: a UTF-8 byte-order mark means UTF-8 (the mark is
/// dropped, an invalid sequence after it becomes U+FFFD); valid UTF-8 holding a
/// byte above 127 is UTF-8; anything else is read in the fallback encoding.
std::string decodetext(std::string_view bytes, encoding fallback);

/// The UTF-8 text with every byte that starts no valid sequence replaced by U+FFFD.
std::string repairutf8(std::string_view bytes);

/// Appends the UTF-8 form of a code point.
void appendutf8(std::string& out, char32_t cp);

} // namespace tarvok
