// Names the converter's options take and its JSON gives back, shared so that
// the JSON says a value the way the command line takes it.
#pragma once

#include <array>
#include <string_view>

namespace tarvokcli {

/// The frame-rate entries by their `--rate` names, in the order of the
/// window's frame-rate choice (25 fps, 30 fps non-drop, 24 fps, 30 fps drop,
/// 24.97 fps, 29.97 non-drop, 23.98 fps, 29.97 drop).
inline constexpr std::array<std::string_view, 8> ratenames = {"25",    "30",    "24",    "30df",
                                                              "24.97", "29.97", "23.98", "29.97df"};

/// The template roles by their `--template` names, in the order of the
/// template grid's tick columns.
inline constexpr std::array<std::string_view, 5> rolenames = {"number", "character", "line1",
                                                              "line2", "plus2"};

} // namespace tarvokcli
