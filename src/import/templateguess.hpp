// The template a built dialogue list suggests: when its cues' text is still
// in "|"-separated pieces and one piece of most cues looks like a character's
// name ("DR. OKAFOR", "VOICE (O.S.)", "MAN #2"), the pieces after it are the
// dialogue.
#pragma once

#include "cuelist/cuelist.hpp"
#include "import/parsetemplate.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

/// Whether a piece of a cue's text looks like a character's name: words in
/// capitals (letters outside ASCII taken as they come), maybe with a number
/// ("#2") and a note in brackets after it ("(O.S.)", "(V.O.)", "(cont'd)").
bool lookslikecharacter(std::string_view piece);

/// The ticks of the template the list's first cues suggest: the piece that
/// looks like a character's name in most of them is the character, the next
/// one the first line, the one after it the second, and any further ones are
/// added to the second. None when the cues hold no pieces or no such name.
std::vector<gridtick> proposetemplate(const cuelist& cues);

/// The ticks as the window names them: "Character=1, Line 1=2, Line 2=3".
std::string templatecaption(const std::vector<gridtick>& ticks);

} // namespace tarvok
