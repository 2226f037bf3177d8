// The cue record: one line of dialogue with its number, in and out timecodes,
// character, text lines and GPO enables.
#pragma once

#include "cuelist/cuetext.hpp"

#include <array>
#include <cstdint>

namespace tarvok {

struct cuedata {
    cuetext qnum;    ///< cue number as found or typed; not necessarily numeric or unique
    cuetext qin;     ///< in timecode text
    cuetext qchar;   ///< character name
    cuetext qline1;  ///< first text line; after a Build the "|"-joined pieces
    cuetext qout;    ///< out timecode text
    cuetext rawin;   ///< in time as read from an SRT file
    cuetext rawout;  ///< out time as read from an SRT file
    cuetext qline2;  ///< second text line
    int32_t infrms = 0;  ///< frame count of qin at the time of an SRT import
    int32_t outfrms = 0; ///< frame count of qout at the time of an SRT import
    int8_t gpoenab = 0;  ///< GPO enables: bit 0 = GPO 1 ... bit 3 = GPO 4
    bool io = true;      ///< the "L" box; true at creation and never changed

    bool operator==(const cuedata&) const = default;
};

// A million cues cost 76 MB: keep the record from growing unnoticed.
static_assert(sizeof(cuedata) == 76);

/// Every text field of a cue.
inline constexpr std::array<cuetext cuedata::*, 8> cuetexts = {
    &cuedata::qnum, &cuedata::qin,    &cuedata::qchar,  &cuedata::qline1,
    &cuedata::qout, &cuedata::rawin,  &cuedata::rawout, &cuedata::qline2};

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
