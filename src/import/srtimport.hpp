// SRT subtitle files: a sequence number line, a time line ("start --> end"),
// one or more text lines, a blank line. Each subtitle becomes one cue; every
// line of the file is kept as a raw row.
#pragma once

#include "cuelist/cuelist.hpp"
#include "import/subtitletime.hpp"
#include "text/rowlist.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

/// What a subtitle file gives: the cues, every line as read (blank ones
/// included), and the rows (from 0) of the cues left without times: time
/// lines that could not be read, and number lines whose time line is missing.
struct srtcontent {
    cuelist cues;
    rowlist rows;
    std::vector<size_t> badtimes;
    /// WebVTT: cues whose time line followed other lines without the blank
    /// line that separates cues (inside a cue's text, under the header).
    size_t unseparated = 0;
};

/// Builds cues from the lines of a subtitle file, for the SRT and WebVTT
/// readers. The lines lie in a text that `out.cues` keeps: fields view them.
class subtitlecues {
public:
    subtitlecues(srtcontent& out, vxsr::tcstd std) : out_(out), std_(std) {}

    /// A number line: starts a cue with that number, waiting for its time line.
    void numbered(std::string_view number);
    /// A number line at a row whose subtitle has no time line: a cue with
    /// that number and no times, counted with the unreadable time lines.
    void untimed(std::string_view number, size_t row);
    /// A time line at a row: the times of the cue its number started, or a
    /// new cue when there is none (its number one more than the previous
    /// cue's when that is a number, else its position in the list). Times
    /// that cannot be read leave the cue's timecodes empty and are counted.
    void timeline(const timesides& sides, size_t row);
    /// A text line: the first of a cue becomes `qline1`, the last further one
    /// `qline2`, each without formatting. A line of blanks or of formatting
    /// tags alone is none of them. Text before the first cue is dropped.
    void text(std::string_view line);
    /// The speaker of the current cue, when it has none yet.
    void voice(std::string_view name);

private:
    srtcontent& out_;
    vxsr::tcstd std_;
    bool timed_ = false;     ///< the current cue has its time line
    bool firsttext_ = false; ///< the next text line is the cue's first
};

/// About as many cues as a subtitle file gives: one per time line (one per
/// "-->"), so that the cue list is made once and not moved as it grows.
size_t subtitlesexpected(std::string_view text);

/// What one pass over a subtitle file tells before it is read: at most how
/// many rows it has (as `linebound` counts them) and `subtitlesexpected`.
struct subtitlecount {
    size_t rows;
    size_t cues;
};
subtitlecount countsubtitles(std::string_view text);

/// Reads decoded SRT text (UTF-8) into cues. A line of digits is a sequence
/// number when the next non-blank line is a time line (a line holding
/// "-->"), and also when it opens a subtitle (at the start or after a blank
/// line) that has text but no time line; a time line without a number since
/// the previous subtitle starts a cue of its own; every other line is text of
/// the current cue ("1999" inside a subtitle too). Blank lines inside a
/// subtitle are skipped.
srtcontent parsesrt(const kepttext& text, vxsr::tcstd std);
/// The same over a copy of `text`.
srtcontent parsesrt(std::string_view text, vxsr::tcstd std);

} // namespace tarvok
