// How long a cue lasts: its out time less its in time, counted in the list's
// counting standard.
//
// A cue list holds times of one day. An out time before its in time is either
// a slip in the list or a cue across midnight, and the list cannot tell which,
// so such a cue has no duration rather than a wrong one; so has a cue whose in
// or out time is blank.
#pragma once

#include "cuelist/cuedata.hpp"
#include "timecode/vxsr.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace tarvok {

/// Frames from the cue's in time to its out time, none when unknown (above).
std::optional<int32_t> spanframes(const cuedata& q, vxsr::tcstd std);

/// A length of zero or more frames as a timecode text; the hours go on past
/// 23 for a length of a day or more, where a time of day would wrap.
std::string spantext(int64_t frames, vxsr::tcstd std);

/// The cue's duration as a timecode text; empty when it has none.
std::string durationtext(const cuedata& q, vxsr::tcstd std);

} // namespace tarvok
