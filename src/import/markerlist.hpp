// Marker lists from picture editors and grading tools, one cue per marker:
//  - the tab-separated text an editor's marker window exports: user,
//    timecode, track, colour, comment, duration in frames, one marker a line;
//  - an EDL's locators, "* LOC: 01:00:05:00 RED comment" under an event (a
//    locator without a timecode stands at the event's record in), and the
//    notes of EDLs that give each marker an event of its own, "comment
//    |C:colour |M:name |D:frames";
//  - marker CSVs, found by headings that name markers or their colour
//    ("Marker Name", "Description", "In", "Out", "Duration", "Color" ...).
#pragma once

#include "cuelist/cuedata.hpp"
#include "import/framerate.hpp"
#include "import/timedlist.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

enum class markerformat { editor, edl, csv };

/// The format's name as the converter's JSON writes it.
std::string_view markerformatname(markerformat format);

/// One marker as the list gives it.
struct marker {
    std::string at;       ///< its time as written
    std::string out;      ///< an out time as written; empty for none
    std::string duration; ///< its length as written: frames, or a time
    std::string number;   ///< a cue number column's value
    std::string name;
    std::string comment;
    std::string colour;
    std::string track;
    std::string user;
    std::string type;
    size_t line = 0; ///< 1-based line (a CSV's row) of the list
};

/// A marker list as read, before its times are.
struct markerfile {
    markerformat format = markerformat::editor;
    std::vector<marker> markers;
    std::optional<rateentry> rate; ///< the rate the list names
    std::vector<size_t> skipped;   ///< lines that are no markers and no part of the layout
    std::string error;
};

/// The format of a marker list, told from the text's start; none for text
/// that is no marker list.
std::optional<markerformat> markerformatof(std::string_view head);

/// Reads a marker list (UTF-8): its markers, with their times as written.
/// Text that is no marker list, or one that holds no marker, is the error.
[[nodiscard]] markerfile parsemarkers(std::string_view text);

struct markerresult : timedlist {
    markerformat format = markerformat::editor;
};

/// The cues of a marker list, one per marker in the list's order. Times are
/// read at the rate the list names, else at `current`; a list that names
/// none and whose timecodes are drop frame (";") or count frames past
/// `current`'s is read at the rate they ask for, with a warning. The in time
/// is the marker's; the out time the one the list gives, or the in time and
/// the marker's duration when that is longer than one frame (a point marker
/// is one frame long). The number is the list's number column, or the
/// marker's name when that is a cue number, else the one after the previous
/// cue's. Line 1 is the comment, or the name where there is none; line 2
/// keeps what else the marker has as tags: "{Colour=red} {Track=V1}
/// {User=...} {Name=...} {Type=...}" (a name the tool gives every marker,
/// "Marker 12", is left out). A time that cannot be read is an error
/// naming its line; lines that are no markers are counted in a warning.
[[nodiscard]] markerresult readmarkers(std::string_view text, rateentry current);

/// The same for a list already read.
[[nodiscard]] markerresult markercues(const markerfile& file, rateentry current);

} // namespace tarvok
