// Checking a timecode someone typed against the standard in force.
#pragma once

#include "timecode/vxsr.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vxsr {

/// Why `tc` is no timecode of one day in standard `std`, or nothing when it is
/// one: "HH:MM:SS:FF" (":", ";" or "." between the fields), hours below 24,
/// minutes and seconds below 60, frames below the standard's frame count per
/// second, and in drop-frame no frame 00 or 01 at the start of a minute that
/// is not a tenth one (those numbers are skipped).
[[nodiscard]] std::optional<std::string> timecodeerror(std::string_view tc, tcstd std);

} // namespace vxsr
