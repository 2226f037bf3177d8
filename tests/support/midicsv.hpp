// MIDI files read back by `midicsv` (Debian package midicsv), one CSV line per
// entry, and the lines that the cue file's events give.
#pragma once

#include "support/files.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace testsupport {

/// The full path of a program found on PATH, or an empty text.
inline std::string onpath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        std::string full = dir + "/" + name;
        if (::access(full.c_str(), X_OK) == 0) return full;
    }
    return {};
}

/// The file read back by `midicsv`, one CSV line per entry. A missing
/// `midicsv` is a failure: the build environment installs it.
inline std::vector<std::string> midicsv(const std::string& file) {
    static const std::string exe = onpath("midicsv");
    if (exe.empty()) {
        ADD_FAILURE() << "midicsv not found on PATH (Debian package midicsv)";
        return {};
    }
    tempdir dir;
    const std::string in = dir.path() + "/in.mid";
    const std::string out = dir.path() + "/out.csv";
    writebytes(in, file);
    const std::string cmd = "'" + exe + "' '" + in + "' '" + out + "' 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::vector<std::string> lines;
    std::stringstream ss(slurp(out));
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
