// Times in subtitle files as they are written in the wild: "00:01:02,345",
// "0:01:02.345", "01:02,345" (no hours), "00:01:02" (no milliseconds),
// "00:01:02:345", "00:01:02,5" (half a second), "00:00:013,567" (fields by
// value). Anything after the time and a blank (position values, cue settings)
// is not part of it.
#pragma once

#include "cuelist/cuelist.hpp"
#include "timecode/vxsr.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvok {

/// A subtitle time in milliseconds, or empty when it cannot be read (a
/// negative time, a missing field, anything but digits in a field, more than
/// 99 hours).
std::optional<int64_t> readsubtitletime(std::string_view text);

/// The timecode of a time: the whole seconds as HH:MM:SS, then the frames of
/// the milliseconds at the standard's frames per second, remainder dropped
/// (400 ms at 25 fps are frame 10).
std::string mstotc(int64_t ms, vxsr::tcstd std);

/// The two sides of a time line: the text before the arrow "-->" and after
/// it, each trimmed. Empty when the line holds no arrow.
struct timesides {
    std::string_view in;
    std::string_view out;
};
std::optional<timesides> splittimeline(std::string_view line);

/// Fills `qin`, `qout`, `infrms` and `outfrms` of cue q of the list from its
/// `rawin` and `rawout`. When either cannot be read, both timecodes are left
/// empty and both frame counts 0, and the result is false.
bool setqtc(cuelist& list, size_t q, vxsr::tcstd std);

} // namespace tarvok
