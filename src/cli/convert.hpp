// The "convert" command: one document, driven through the same steps as the
// window, with every choice taken from the command line.
#pragma once

#include "cli/options.hpp"

#include <ostream>
#include <string>

namespace tarvokcli {

/// Exit statuses.
inline constexpr int exitok = 0;
inline constexpr int exitfailure = 1;
inline constexpr int exitusage = 2;

/// Runs the import, the list steps and the outputs. JSON meant for standard
/// output goes to `out`; `err` receives the lines for standard error, each
/// ending in a line end: warnings (subtitles without times, an import that
/// gave no cue, cues the MIDI file left out), and the failure that ended the
/// run. Returns the exit status.
[[nodiscard]] int runconvert(const cliopts& opts, std::ostream& out, std::string& err);

} // namespace tarvokcli
