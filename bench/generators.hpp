// Synthetic inputs for the benchmarks: dialogue lists in the layouts the
// first-block analysis tells apart, SRT subtitle files and cue lists.
// Timecodes run on from 01:00:00:00 at 25 fps with `spacing` frames between
// cues; hours go past 23 when a list is long, which the frame arithmetic
// reads as it stands, so every cue stays later than the one before.
#pragma once

#include "cuelist/cuelist.hpp"

#include <cstdint>
#include <string>

namespace tarvokbench {

enum class layout {
    sameline,   ///< "10001 01:00:00:00 01:00:00:05", then the character, then the text
    outnewline, ///< number, in, out, character and text each on its own line
    tcfirst,    ///< "01:00:00:00 01:00:00:05" above the number and the character
};

struct listshape {
    layout kind = layout::sameline;
    int64_t cues = 1000;
    int32_t numberdigits = 5; ///< digits of each cue number ("Cue len" 3, 4 or 5+)
    int32_t spacing = 6;      ///< frames from one cue's in point to the next
    int32_t headerevery = 40; ///< a page header (page, date and export lines) every n cues
    bool twolines = false;    ///< a second text line per cue
};

/// "HH:MM:SS:FF" at 25 fps; the hours are not wrapped at 24.
std::string tctext(int64_t frames);

/// A dialogue list as the bytes of a text file (LF line ends).
std::string dialoguelist(const listshape& shape);
/// The number of lines the list of `shape` has.
int64_t dialoguelines(const listshape& shape);
/// The number of cues a list of about `lines` lines needs in the "sameline"
/// layout with one text line per cue and the default headers.
int64_t cuesforlines(int64_t lines);

/// An SRT file of `n` subtitles of two lines each, every subtitle 2 s long,
/// lines ending in CR LF.
std::string srtfile(int64_t n);

/// A cue list of `n` cues as the Build and the template split leave it.
tarvok::cuelist manycues(int64_t n, int32_t spacing = 6);

} // namespace tarvokbench
