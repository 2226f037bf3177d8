// The "convert" command: each input in a document of its own, driven through
// the same steps as the window, with every choice taken from the command line.
#pragma once

#include "cli/options.hpp"

#include <ostream>

namespace tarvokcli {

/// Exit statuses.
inline constexpr int exitok = 0;
inline constexpr int exitfailure = 1;
inline constexpr int exitusage = 2;
/// --strict: an input gave no cue.
inline constexpr int exitnocue = 3;

/// Plans the outputs, then converts the inputs one by one: the import, the
/// list steps and the outputs. Outputs meant for standard output go to `out`,
/// which is a terminal when `outisterminal` (no MIDI file nor cue sheets go to
/// one). `err` receives the lines for standard error, each ending in a line
/// end: the warnings (subtitles without times, an import that gave no cue,
/// cues the MIDI file left out), with `verbose` what each input gave and what
/// was written, and the failures. An input that fails is reported and the
/// others are still converted. Returns the exit status: the worst of the inputs'.
[[nodiscard]] int runconvert(const cliopts& opts, std::ostream& out, bool outisterminal,
                             std::ostream& err);

} // namespace tarvokcli
