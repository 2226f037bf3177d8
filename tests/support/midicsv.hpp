// MIDI files read back by `midicsv` (Debian package midicsv), one CSV line per
// entry, and the lines that the cue file's events give.
#pragma once

#include "support/tools.hpp"

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

/// The file read back by `midicsv`, one CSV line per entry.
inline std::vector<std::string> midicsv(const std::string& file) {
    std::vector<std::string> lines;
    std::stringstream ss(readback("midicsv", {}, file, "in.mid"));
    std::string line;
    while (std::getline(ss, line)) lines.push_back(line);
    return lines;
}

inline std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

/// One cue's lyric and note in the cue note track at `tick` (25 fps: the note
/// lasts 3840 ticks).
inline std::vector<std::string> cuenoteat(long tick, const std::string& tc) {
    return {"2, " + std::to_string(tick) + ", Lyric_t, \"" + tc + "\"",
            "2, " + std::to_string(tick) + ", Note_on_c, 0, 124, 127",
            "2, " + std::to_string(tick + 3840) + ", Note_on_c, 0, 124, 0"};
}

inline std::vector<std::string> markerat(long tick, const std::string& text) {
    return {"1, " + std::to_string(tick) + ", Marker_t, \"" + text + "\""};
}

inline std::vector<std::string> endof(int track, long tick) {
    return {std::to_string(track) + ", " + std::to_string(tick) + ", End_track"};
}

} // namespace testsupport
