// Session text exports of a DAW: the tab-separated text a DAW writes for a
// spotting session. A header of "KEY:<tab>value" lines ("SESSION NAME",
// "SESSION START TIMECODE", "TIMECODE FORMAT" ...), then sections under
// spaced headings: "T R A C K  L I S T I N G" holds one block per track
// ("TRACK NAME:", a few attribute lines, a column heading row "CHANNEL EVENT
// CLIP NAME START TIME END TIME DURATION STATE" and one row per clip), and
// "M A R K E R S  L I S T I N G" one row per marker ("#", "LOCATION", "TIME
// REFERENCE", "UNITS", "NAME", sometimes "TRACK NAME" and "TRACK TYPE",
// "COMMENTS"). Columns are found by their headings; other sections are passed
// over.
#pragma once

#include "cuelist/cuelist.hpp"
#include "import/framerate.hpp"
#include "timecode/vxsr.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

/// Whether a text is a session export: its first line (after a byte-order
/// mark) starts with "SESSION NAME:".
bool issessionexport(std::string_view text);

struct sessionclip {
    std::string name; ///< as written, blanks around it removed
    std::string start;
    std::string end;
    bool muted = false;
    int32_t subframes = 0; ///< its times whose subframes were dropped ("01:00:00:12.40")
};

struct sessiontrack {
    std::string name;
    std::vector<sessionclip> clips; ///< a clip repeated on a further channel is listed once
    int32_t tagged = 0;             ///< clips with tags, scene markers not counted
    int32_t dialogue = 0;           ///< clips quoting speech, scene markers not counted
    int32_t scenes = 0;             ///< scene markers: clips whose name starts with "@"

    /// Whether the track holds spotted cues: tagged or dialogue clips.
    bool spotted() const { return tagged > 0 || dialogue > 0; }
};

struct sessionmarker {
    std::string location;
    std::string name;
    std::string track; ///< empty when the block has no "TRACK NAME" column
    std::string comments;
    size_t line = 0; ///< 1-based line of the export
    int32_t subframes = 0; ///< 1 when its location's subframes were dropped
};

/// A session export as read, before any choice is made.
struct sessionfile {
    std::string name;
    std::string tcformat; ///< the "TIMECODE FORMAT" value as written
    rateentry rate = rateentry::fps25;
    std::string starttc; ///< the "SESSION START TIMECODE"; empty when the header has none
    std::vector<sessiontrack> tracks;
    std::vector<sessionmarker> markers;
    bool markertracks = false; ///< the markers block has a "TRACK NAME" column
    std::string error;         ///< why the text cannot be read; empty when it can
};

/// Reads a session export (UTF-8). The header names the timecode format as
/// "TIMECODE FORMAT" or, in older exports, "TIME CODE FORMAT"; older exports
/// name no session start. Times are kept as timecodes without subframes: the
/// frame they fall in, as the session's timecode display shows it. Text that
/// is no session export, a header without a timecode format, a rate the
/// frame-rate choice has no entry for, a row with fewer columns than its
/// heading names, a time that is not a timecode (times in samples, feet and
/// frames or minutes and seconds ask for an export in timecode), a last
/// track cut off before its column heading, or an export with neither tracks
/// nor markers gives an error naming the line.
[[nodiscard]] sessionfile parsesession(std::string_view text);

struct sessionoptions {
    /// The tracks to take, by name (letter case ignored); none given: the
    /// tracks that hold tagged or dialogue clips, or, when no track does, every
    /// track that holds clips.
    std::optional<std::vector<std::string>> tracks;
    bool scenemarkers = false; ///< take the clips whose name starts with "@"
    bool muted = false;        ///< take the clips whose state is "Muted"
    /// The start timecode chosen, for an export that names none; when empty,
    /// the hour of the first cue.
    std::string start;
};

enum class sessionsource { clips, markers };

struct sessionresult {
    cuelist cues;
    rateentry rate = rateentry::fps25;
    std::string tcformat;
    std::string starttc; ///< the session's start, or the one taken for it (a warning says which)
    sessionsource source = sessionsource::clips;
    std::vector<std::string> taken; ///< the tracks the cues come from, in file order
    int32_t subframes = 0;          ///< times of the cues whose subframes were dropped
    std::vector<std::string> warnings;
    std::string error; ///< empty on success; on failure there are no cues

    bool ok() const { return error.empty(); }
};

/// The cues of a session, in time order. From clips, when a track holds
/// clips: one cue per clip of the chosen tracks, in and out from its start and
/// end, the character from the track name (without the ".dupN" a duplicated
/// track gets) unless a "CN" tag names one, the number from the "QN" tag or
/// else the one after the number of the clip taken before it (in the order
/// the export lists them), the text and other tags from the clip name
/// (`readtags`), the tags in `qline2`; scene markers and muted clips left out
/// unless asked for. From the markers otherwise (a marker list).
[[nodiscard]] sessionresult sessioncues(const sessionfile& file, const sessionoptions& opt);

/// `parsesession` and `sessioncues` in one.
[[nodiscard]] sessionresult readsession(std::string_view text, const sessionoptions& opt);

/// The tracks a choice starts from: those `sessioncues` takes without a list.
std::vector<std::string> defaulttracks(const sessionfile& file);

/// One line of the track choice: a track that holds clips, ticked or not.
struct trackoffer {
    std::string name;
    int32_t clips = 0;
    bool ticked = false;

    bool operator==(const trackoffer&) const = default;
};

/// The track choice for a session: every track that holds clips, those in
/// `ticked` ticked (letter case ignored; names the session no longer has are
/// passed over). Empty for a marker list.
std::vector<trackoffer> offertracks(const sessionfile& file,
                                    const std::vector<std::string>& ticked);

/// The character a track stands for: its name without the ".dupN" that a
/// duplicated track gets.
std::string trackcharacter(std::string_view trackname);

/// The cues of a marker list: one per marker in listed order. The number is
/// the marker's name when that is a number, else the one after the previous
/// cue's; the in time is the location; a marker right after it whose name
/// ends the loop ("x", "end", "out", "stop", or the name followed by one of
/// them: "12 end") gives the out time and no cue of its own; the text is the
/// name (when not a number) and the comments, tags read as in clip names.
cuelist markercues(const std::vector<sessionmarker>& markers, std::vector<std::string>& warnings);

} // namespace tarvok
