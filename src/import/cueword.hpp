// Cue numbers as dialogue lists write them: a word of digits, maybe with
// letters before or after them and one separator inside ("101", "106A",
// "R2-101", "12.50").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvok {

/// The first word of a line: the bytes before its first blank or tab (the
/// whole line when it has neither).
std::string_view firstword(std::string_view line);

/// Whether a word is a cue number of the length the "Cue len" setting
/// `cuelen` asks for: groups of letters, digits and letters ("R2", "106A"),
/// at most two joined by one "-", ".", "/" or "_", each holding a digit; and
/// the cue-number splitter finds in it a number of that length ("101" of
/// "R2-101", "106" of "106A"), so that a word of one or two digits, or one
/// whose digits are too many or too few for the setting, is none.
bool iscuenumberword(std::string_view word, int32_t cuelen);

/// The first cue number of a line as the cue-number splitter finds it, and
/// with it the rest of its word when the word is a cue number ("R2-101"
/// rather than "101"); cut out of the line, which is trimmed. Empty when
/// the splitter finds none.
std::string takecuenumber(std::string& line, int32_t cuelen);

} // namespace tarvok
