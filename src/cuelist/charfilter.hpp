// The characters of a cue list and the cues of one of them: what the window's
// character pop-up offers and what an output limited to one character holds.
// Nothing here changes the list.
#pragma once

#include "cuelist/cuelist.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

/// The first entry of the character pop-up.
inline constexpr std::string_view allcharacters = "All characters";
/// The heading of the cues that have no character.
inline constexpr std::string_view nocharacter = "No character";

/// One character of the list and how many cues it has.
struct charcount {
    std::string name; ///< empty for the cues without a character
    size_t cues = 0;

    bool operator==(const charcount&) const = default;
};

/// The name a cue is filed under: its character without blanks around it.
std::string_view charname(const cuedata& q);

/// Each character once, ordered by name (ASCII letters regardless of case),
/// the cues without a character last.
std::vector<charcount> charactercounts(const cuelist& qarray);

/// The positions of the cues filed under `name`, in list order.
std::vector<size_t> cuesof(const cuelist& qarray, std::string_view name);

/// A copy of the cues filed under `name`, in list order.
cuelist onlycharacter(const cuelist& qarray, std::string_view name);

/// The name shown for a character: `nocharacter` for the empty name.
std::string_view charheading(std::string_view name);

/// The pop-up's entries: `allcharacters`, then "NAME (count)" for each character.
std::vector<std::string> charmenu(const std::vector<charcount>& counts);

} // namespace tarvok
