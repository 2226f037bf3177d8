// The MIDI cue file for the "ZV-63" cue playback device: a format 1 Standard
// MIDI File at 9600 ticks per quarter note, with a marker track (SMPTE offset
// of the start timecode, tempo, start marker, one marker per cue) and, when
// "Note On/Off" is ticked, a cue note track (one lyric and one short note per
// cue). Only each cue's number and in timecode reach the file.
#pragma once

#include "cuelist/cuelist.hpp"
#include "io/fileio.hpp"
#include "output/midiwriter.hpp"
#include "timecode/vxsr.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

/// MIDI ticks per 100 frames for each of the eight frame-rate entries.
inline constexpr std::array<uint32_t, 8> ticks100frmtable = {76800, 64000, 80000, 64000,
                                                             76800, 64064, 80080, 64064};

/// SMPTE rate code of each counting standard.
inline constexpr std::array<uint8_t, 4> midistdtable = {0x20, 0x60, 0x00, 0x40};

/// `ticks100frm` of a frame-rate index; an index outside 0 to 7 is clamped.
uint32_t ticks100frmof(int32_t frmrate);
/// `midistd` of a frame-rate index; an index outside 0 to 7 is clamped.
uint8_t midistdof(int32_t frmrate);

/// The note every cue plays on the device.
inline constexpr uint8_t cuenote = 124;
inline constexpr std::string_view cuetrackname = "ZV-63 Cue track";
inline constexpr std::string_view cueinstrument = "ZV-63";

/// What one cue file is made of, besides the cue list.
struct midijob {
    std::string tcstart = "00:00:00:00"; ///< the start timecode caption
    int32_t frmrate = 0;                 ///< frame-rate index 0 to 7
    int32_t first = 0;                   ///< first cue written; negative counts as 0
    bool midinote = true;                ///< write the cue note track
    /// SMPTE rate code of the offset event; when not given, the one of `frmrate`.
    std::optional<uint8_t> midistd;
};

enum class miditrack { markers, notes };

/// Why a cue got no event in a track: its in time lies before the track's
/// running position.
enum class leftoutreason {
    beforestart, ///< before the start timecode
    outoforder,  ///< before the previous cue's event: out of time order
    tooclose,    ///< while the previous cue's note still sounds
};

/// A cue that a track leaves out.
struct leftoutcue {
    size_t cue; ///< index in the cue list
    miditrack track;
    leftoutreason reason;

    bool operator==(const leftoutcue&) const = default;
};

/// What a cue file holds: markers and notes written, and the cues left out.
struct midireport {
    int32_t timed = 0; ///< cues from the first one written that have an in time
    int32_t markers = 0;
    bool notetrack = false; ///< the file has a cue note track
    int32_t notes = 0;
    std::vector<leftoutcue> leftout;
};

/// "markers" or "notes".
std::string_view miditrackname(miditrack track);
/// The reason in words, e.g. "before the start timecode".
std::string leftoutwords(leftoutreason reason);
/// What to tell the user about a file that left cues out: how many cues got
/// markers and notes, then a line for each of the first `shown` cues that
/// lost a marker or a note (or both), with the reason, and how many more
/// cues there are. Empty when none was left out.
std::vector<std::string> leftoutlines(const midireport& report, const cuelist& qarray,
                                      size_t shown);

/// Marker track content, after the chunk's leading delta 00. Frame counts use
/// the counting standard `std`. A cue before the running position
/// (the start, then the previous marker) is left out and counted in `report`.
void Writetrack1(midiwriter& w, const cuelist& qarray, std::string_view tcstart, int32_t first,
                 vxsr::tcstd std, midireport& report);
/// Cue note track content, after the chunk's leading delta 00. A cue before
/// the running position (the start, then the end of the previous note) is
/// left out and counted in `report`.
void Writetrack2(midiwriter& w, const cuelist& qarray, std::string_view tcstart, int32_t first,
                 vxsr::tcstd std, midireport& report);

/// A cue file measured before it is written: what it holds and the length
/// of each track chunk, so that it goes to any stream front to back.
struct midiplan {
    midijob job;
    midireport report;
    std::vector<uint32_t> tracklengths;
    uint64_t size = 0; ///< the whole file's bytes
};

/// Measures the file by composing it into a sink that keeps no bytes.
midiplan planmidi(const cuelist& qarray, const midijob& job);
/// A measured file's parts for `writeparts`: the header with the marker
/// track, then the cue note track when the file has one. `qarray` must be
/// the list measured (a list changed since fails the part's stream) and,
/// with `plan`, outlive the parts.
std::vector<filepiece> midiparts(const cuelist& qarray, const midiplan& plan);
/// Writes a measured file to a stream, seekable or not, in one pass: its
/// parts one after another.
void Writemidi(std::ostream& os, const cuelist& qarray, const midiplan& plan);
/// Writes the whole file to a seekable stream and says what it holds.
midireport Writemidi(std::ostream& os, const cuelist& qarray, const midijob& job);

/// The whole file's bytes.
std::string midibytes(const cuelist& qarray, const midijob& job);
/// The whole file's bytes, and what it holds in `report`. Throws std::bad_alloc
/// when memory runs out while they are composed.
std::string midibytes(const cuelist& qarray, const midijob& job, midireport& report);

/// The default file name: `fname` up to its first "." followed by ".mid".
std::string midiname(std::string_view fname);

} // namespace tarvok
