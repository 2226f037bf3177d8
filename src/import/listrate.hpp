// The frame rate a dialogue list names: a header line "Frame rate: 29.97",
// "23.976 fps", "DF" or "NDF", or timecodes written with ";" (drop-frame).
#pragma once

#include "text/rowlist.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvok {

/// A frame rate a list names, and what named it.
struct listrate {
    int32_t index = 0;   ///< entry 0 to 7 of the frame-rate choice
    std::string because; ///< what the list says: "\"Frame rate: 29.97\"", "\";\" timecodes"
};

/// Where to look for the rate: the rows above the first cue (`firstcue`),
/// the page headers and footers (`furniture`, in order) and the separator
/// of the list's timecodes (`tcsep`). None when the list names no rate.
std::optional<listrate> findlistrate(const rowlist& rows, int32_t firstcue,
                                     const std::vector<uint32_t>& furniture, uint8_t tcsep);

/// Frames per second the timecodes of a frame-rate entry count: a frame
/// field must stay below it.
int32_t framesofrate(int32_t index);

} // namespace tarvok
