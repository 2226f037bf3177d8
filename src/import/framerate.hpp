// The frame rates lists name ("23.976 Frame", "29.97 Drop Frame", "25 fps",
// "30DF"), as entries of the frame-rate choice.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tarvok {

/// The entries of the frame-rate choice, by their index.
enum class rateentry : int32_t {
    fps25 = 0,
    fps30 = 1,
    fps24 = 2,
    fps30drop = 3,
    fps2497 = 4,
    fps2997 = 5,
    fps2398 = 6,
    fps2997drop = 7,
};

/// The frame-rate entry of a rate as lists write it: frames per second,
/// then words that say drop frame or not ("23.976 Frame", "29.97 Drop
/// Frame", "30 Frame", "25 fps", "29.97DF", "30 NDF"); none when the choice
/// has no entry for that rate (50, 59.94, 60, drop frame at 24 or 25 ...).
std::optional<rateentry> rateofformat(std::string_view format);

/// The rate's name in messages: "25 fps", "29.97 fps drop frame".
std::string_view ratename(rateentry rate);

/// The rate that timecodes written without one ask for: drop frame where
/// they are written with ";" and `current` is no drop-frame rate, else the
/// first of 24, 25 and 30 fps whose frames reach theirs; none when `current`
/// holds them (or no rate does). Texts that are no timecodes are passed over.
struct askedrate {
    rateentry rate;
    bool dropframe; ///< asked for by the ";"
};
std::optional<askedrate> rateasked(const std::vector<std::string_view>& timecodes,
                                   rateentry current);

} // namespace tarvok
