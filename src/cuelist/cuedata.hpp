// The cue record: one line of dialogue with its number, in and out timecodes,
// character, text lines and GPO enables.
#pragma once

#include "cuelist/cuetext.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvok {

struct cuedata {
    cuetext qnum;    ///< cue number as found or typed; not necessarily numeric or unique
    cuetext qin;     ///< in timecode text
    cuetext qchar;   ///< character name
    cuetext qline1;  ///< first text line; after a Build the "|"-joined pieces
    cuetext qout;    ///< out timecode text
    int32_t infrms = 0;  ///< frame count of qin at the time of an SRT import
    int32_t outfrms = 0; ///< frame count of qout at the time of an SRT import
    cuetext rawin;   ///< in time as read from an SRT file
    cuetext rawout;  ///< out time as read from an SRT file
    int8_t gpoenab = 0;  ///< GPO enables: bit 0 = GPO 1 ... bit 3 = GPO 4
    cuetext qline2;  ///< second text line
    bool io = true;      ///< the "L" box; true at creation and never changed

    bool operator==(const cuedata&) const = default;
};

/// The cue list, in the order shown and written.
using qarray_t = std::vector<cuedata>;

/// Column codes shared by the rows, the keyboard, editing and sorting.
enum column : int32_t {
    colnum = 0,
    colin = 1,
    colout = 2,
    colio = 3,
    colgpo1 = 4,
    colgpo2 = 5,
    colgpo3 = 6,
    colgpo4 = 7,
    colchar = 8,
    coltext = 9,
};

} // namespace tarvok
