// What every text input (dialogue list, subtitles, cue-list file) refuses the
// same way: NUL characters, which no text file holds and every binary one does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvok {

/// Why text cannot be a text file's content, if it cannot: it holds NUL
/// characters (a binary file).
[[nodiscard]] std::optional<std::string> nulproblem(std::string_view text);

} // namespace tarvok
