/*
 * Checks a typed timecode in stages, first its shape and then each field's range, and returns the
 * first complaint as a message that quotes the input.
 */
#include "timecode/tccheck.hpp"

#include <array>

namespace vxsr {

std::optional<std::string> timecodeerror(std::string_view tc, tcstd std) {
    const std::string quoted = "'" + std::string(tc) + "'";
    const auto isdigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isseparator = [](char c) { return c == ':' || c == ';' || c == '.'; };
    bool shaped = tc.size() == 11;
    for (size_t i = 0; shaped && i < tc.size(); ++i)
        shaped = i % 3 == 2 ? isseparator(tc[i]) : isdigit(tc[i]);
    if (!shaped) return quoted + " is not a timecode HH:MM:SS:FF";

    // Field n is the two digits at 3n and 3n+1: "01:23:45:12" gives field(1) = 23.
    const auto field = [&](size_t n) { return (tc[n * 3] - '0') * 10 + (tc[n * 3 + 1] - '0'); };
    const int hours = field(0), minutes = field(1), seconds = field(2), frames = field(3);
    const int fps = mathfps(std);
    if (hours > 23) return quoted + ": hours go from 00 to 23";
    if (minutes > 59) return quoted + ": minutes go from 00 to 59";
    if (seconds > 59) return quoted + ": seconds go from 00 to 59";
    // Frames must stay below mathfps(std); for a standard with 25 frames per second, 00 to 24 pass
    // and the message names 24.
    if (frames >= fps)
        return quoted + ": frames go from 00 to " + std::to_string(fps - 1) + " at " +
               std::to_string(fps) + " frames per second";
    // "00:01:00:01" is refused, but "00:10:00:01" passes because 10 is a tenth minute, and so does
    // minute 00.
    if (std == tcstd::fps30drop && seconds == 0 && frames < 2 && minutes % 10 != 0)
        return quoted + ": drop-frame timecode skips frames 00 and 01 at the start of each "
                        "minute but every tenth";
    return std::nullopt;
}

} // namespace vxsr
