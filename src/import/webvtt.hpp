// WebVTT subtitle files (".vtt"): a "WEBVTT" header, then blocks separated by
// blank lines. A cue block is an optional identifier line, a time line
// ("start --> end", hours optional, cue settings after the end time) and its
// text lines; NOTE, STYLE and REGION blocks carry no cue.
#pragma once

#include "import/srtimport.hpp"

#include <string_view>

namespace tarvok {

/// Reads decoded WebVTT text (UTF-8) into cues, as the SRT reader does: the
/// identifier is the cue's number when it is a number; otherwise the cue is
/// numbered on from the previous one. Only an empty line ends a block; a
/// time line starts a cue wherever it stands outside a comment, style or
/// region block, also without a blank line before it (those are counted).
/// The first voice span ("<v Anna>") names the cue's character. Every line
/// is kept as a raw row.
srtcontent parsewebvtt(const kepttext& text, vxsr::tcstd std);
/// The same over a copy of `text`.
srtcontent parsewebvtt(std::string_view text, vxsr::tcstd std);

} // namespace tarvok
