// Text as the cue sheets print it. Whatever a cue holds comes out visibly
// and in its own order: bytes that are not UTF-8 and control characters
// print as U+FFFD, a mark that shows something is there; tabs and carriage
// returns as blanks; the bidirectional embeddings, overrides and isolates
// (U+202A to U+202E, U+2066 to U+2069), which would turn the rest of a line
// around, are left out.
#pragma once

#include <string>
#include <string_view>

namespace tarvok {

/// The text as it is printed; line feeds stay.
std::string printable(std::string_view text);

} // namespace tarvok
