// Text as the cue sheets print it. Whatever a cue holds comes out visibly
// and in its own order: bytes that are not UTF-8 and control characters
// print as U+FFFD, a mark that shows something is there; tabs and carriage
// returns as blanks; the bidirectional embeddings, overrides and isolates
// (U+202A to U+202E, U+2066 to U+2069), which would turn the rest of a line
// around, are left out. Long text is laid out in blocks of bounded size, so
// that no single layout grows with the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

/// The text as it is printed; line feeds stay.
std::string printable(std::string_view text);

/// The text in pieces of at most `most` bytes (at least 4), in order, that
/// together hold all of it: a piece ends at the last line feed within its
/// room (which is left out), else after the last blank; a piece without
/// either takes an eighth of the room, up to the last character boundary
/// that is not followed by a combining mark.
std::vector<std::string_view> textblocks(std::string_view text, size_t most);

} // namespace tarvok
