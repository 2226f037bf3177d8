// SRT subtitle files: a sequence number line, a time line ("start --> end"
// with milliseconds after a comma), one or more text lines, a blank line.
// Each subtitle becomes one cue; every line of the file is kept as a raw row.
#pragma once

#include "cuelist/cuedata.hpp"
#include "timecode/vxsr.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

/// Milliseconds to frames: the leading digits of `t` (0 when there are none)
/// times the frames per second of the standard, divided by 1000 with the
/// remainder dropped; a single digit gets a leading "0".
std::string thou2frm(std::string_view t, vxsr::tcstd std);

/// An SRT time ("00:00:24,400") to a timecode ("00:00:24:10"): the text before
/// the first comma, ":", and the frames of the three characters after the
/// comma. Without a comma the prefix is empty and the first three characters
/// are taken as the milliseconds.
std::string splitsrt(std::string_view s, vxsr::tcstd std);

/// Fills `qin`, `qout`, `infrms` and `outfrms` of a cue from its `rawin` and `rawout`.
void setqtc(cuedata& q, vxsr::tcstd std);

/// What an SRT text gives: the cues and every line as read, blank ones included.
struct srtcontent {
    qarray_t cues;
    std::vector<std::string> rows;
};

/// Reads decoded SRT text (UTF-8) into cues. A line of at most four characters
/// that starts with a digit is a sequence number and starts a cue; a longer
/// line starting with a digit whose first ":" is its third character is the
/// time line of the current cue; anything else is text: the first text line
/// of a cue is its `qline1`, the last further one its `qline2`. Lines before
/// the first sequence number belong to no cue.
srtcontent parsesrt(std::string_view text, vxsr::tcstd std);

} // namespace tarvok
