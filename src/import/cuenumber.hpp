// Numbers for cues that come without one.
#pragma once

#include <functional>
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

/// A number for a cue put in after the cue numbered `prev` (empty when it
/// goes first) that `taken` says no cue has: the number after `prev`
/// ("101" gives "102"), or a letter after it ("101" gives "101A" when 102 is
/// taken, "101A" gives "101B"), so that a cue put between two keeps the
/// order of the numbers where it can.
std::string freecuenumber(std::string_view prev,
                          const std::function<bool(std::string_view)>& taken);

} // namespace tarvok
