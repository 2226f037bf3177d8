// Dubbing scripts (".detx"), the XML the dubbing trade exchanges its scripts
// in: a header, the roles (each with an id, a name and a colour) and a body
// of lines, loops and shots. A line names its role and its track on the
// band, and holds its text in pieces with lip-sync marks between them, each
// mark a timecode of a kind ("in_open", "mpb", "out_close" ...); loops and
// shots mark the film's recording loops and cuts.
#pragma once

#include "import/framerate.hpp"
#include "import/timedlist.hpp"

#include <string_view>

namespace tarvok {

/// Whether a text is a dubbing script: XML whose root element is "detx".
bool isdetx(std::string_view head);

/// The cues of a dubbing script (UTF-8), one per line in the script's order,
/// numbered from 1: the character is the role's name (its id where the
/// roles do not name it), the in time the line's first mark that opens it
/// ("in_..."), else its first mark, the out time its last mark that closes
/// it ("out_..."), else its last mark when it has more than one; the text
/// pieces joined are line 1, and what follows a line break in them line 2.
/// Times are read at the rate the header names, else at `current`, or at
/// the rate they ask for (with a warning) when they count more frames. A
/// warning counts what the cues leave out: loops, shots, the marks inside
/// lines, the roles' colours, the lines' tracks, and lines without a mark
/// (whose cues have no times). Text that is no well-formed XML or no
/// dubbing script, a time that cannot be read, or a script without lines
/// is the error.
[[nodiscard]] timedlist readdetx(std::string_view text, rateentry current);

} // namespace tarvok
