// Numbers for cues that come without one.
#pragma once

#include <string>
#include <string_view>

namespace tarvok {

/// The number after `last`: its trailing digits counted up, keeping their
/// width ("R101" gives "R102", "0099" gives "0100", "12" gives "13"); "1" when
/// `last` is empty; `last` with "1" appended when it ends in no digit ("A"
/// gives "A1").
std::string nextcuenumber(std::string_view last);

/// Whether a marker's name is a cue number: it starts with a digit and holds
/// only letters, digits and points ("12", "12A", "12.5").
bool iscuenumber(std::string_view name);

} // namespace tarvok
