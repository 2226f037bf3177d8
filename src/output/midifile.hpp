// The MIDI cue file for the "ZV-63" cue playback device: a format 1 Standard
// MIDI File at 9600 ticks per quarter note, with a marker track (SMPTE offset
// of the start timecode, tempo, start marker, one marker per cue) and, when
// "Note On/Off" is ticked, a cue note track (one lyric and one short note per
// cue). Only each cue's number and in timecode reach the file.
#pragma once

#include "cuelist/cuedata.hpp"
#include "output/midiwriter.hpp"
#include "timecode/vxsr.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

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

/// Marker track content, after the chunk's leading delta 00. Frame counts use
/// the counting standard `std`.
void Writetrack1(midiwriter& w, const qarray_t& qarray, std::string_view tcstart, int32_t first,
                 vxsr::tcstd std);
/// Cue note track content, after the chunk's leading delta 00.
void Writetrack2(midiwriter& w, const qarray_t& qarray, std::string_view tcstart, int32_t first,
                 vxsr::tcstd std);

/// Writes the whole file to a seekable stream.
void Writemidi(std::ostream& os, const qarray_t& qarray, const midijob& job);
/// The whole file's bytes.
std::string midibytes(const qarray_t& qarray, const midijob& job);

/// The default file name: `fname` up to its first "." followed by ".mid".
std::string midiname(std::string_view fname);

} // namespace tarvok
