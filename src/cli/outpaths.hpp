// Where each input's outputs go: the -o patterns filled in from the input's
// name and placed in the output folder, with the checks that keep the inputs
// of one run from writing over each other.
#pragma once

#include "cli/options.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvokcli {

/// Why a pattern cannot be filled in: a "{" that does not open {dir}, {stem}
/// or {ext}. Empty when it can.
std::optional<std::string> patternerror(std::string_view pattern);

/// A pattern filled in from an input's path: {dir} is its folder ("." when
/// the path names none), {stem} its name without the last ending, {ext} that
/// ending without the dot ("" when there is none).
std::string fillpattern(std::string_view pattern, const std::string& input);

/// The outputs of every input, in the order of the inputs and of the -o
/// options; or the usage error that stops the run before anything is read.
struct outputplan {
    std::vector<std::vector<outspec>> outputs;
    std::optional<std::string> error;
};

/// Plans the outputs. A usage error: a placeholder for standard input (it has
/// no name), more than one output for standard output (one per input counts),
/// a MIDI file or cue sheets for standard output when it is a terminal, two
/// inputs writing one file, or an output that is another input.
[[nodiscard]] outputplan planoutputs(const cliopts& opts, bool stdoutterminal);

} // namespace tarvokcli
