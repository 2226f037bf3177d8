// GPO definitions: eight rows per frame-rate entry, kept in the settings store
// under "gpodef" + entry index + row ("gpodef01" ... "gpodef78").
#pragma once

#include "config/config.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace tarvok {

struct gpodefrow {
    std::string offset;   ///< as typed: frames, or seconds ":" frames
    std::string duration; ///< as typed
    /// Ticks of "In" and outputs "1" to "4".
    std::array<bool, 5> flags{};
    std::string description;
};

using gpodefs = std::array<gpodefrow, 8>;

/// The settings key of a row (0 to 7) for a frame-rate entry (0 to 7).
std::string gpodefkey(int32_t frmrate, int32_t row);

/// Definition flags of a row: 1 "In" + 2 "1" + 4 "2" + 8 "3" + 16 "4".
int32_t gpoenab2int(const gpodefrow& row);

/// Loads the eight rows stored for a frame-rate entry; missing keys give empty rows.
gpodefs getgpodef(const config& cfg, int32_t frmrate);

/// Stores the eight rows for a frame-rate entry: offsets and durations as
/// frame counts in that entry's counting standard.
void putgpodef(config& cfg, int32_t frmrate, const gpodefs& rows);

} // namespace tarvok
