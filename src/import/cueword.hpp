// Cue numbers as dialogue lists write them, as words of a row.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarvok {

/// The first word of a line: the bytes before its first blank or tab (the
/// whole line when it has neither).
std::string_view firstword(std::string_view line);

/// Whether a word is, whole, a cue number of the length the "Cue len"
/// setting `cuelen` asks for, as the cue-number splitter finds one.
bool iscuenumberword(std::string_view word, int32_t cuelen);

} // namespace tarvok
