// Standard MIDI File primitives: track chunks with a back-patched length,
// delta times converted from frame counts, the meta events of the cue file
// and a short note. Every integer is written most significant byte first.
//
// The writer knows nothing of cues; the composition of the cue file calls
// these operations in order and supplies each track's content.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

/// Frames a cue's note sounds on the device.
inline constexpr int32_t notelength = 5;

class midiwriter {
public:
    explicit midiwriter(std::ostream& out) : os(out) {}

    /// The stream of the file being written. It must be seekable unless
    /// `knownlengths` gives every chunk's length: a chunk's length is
    /// otherwise filled in once its content is complete.
    std::ostream& os;
    /// The lengths of the track chunks to come, in order, from an earlier
    /// pass over the same content: such a chunk is written straight on.
    std::span<const uint32_t> knownlengths;
    /// The lengths of the track chunks written so far, in order.
    std::vector<uint32_t> tracklengths;
    /// Bytes in the file so far (a length written over its placeholder adds none).
    uint64_t written = 0;
    /// MIDI ticks per 100 video frames; set before the first delta time.
    uint32_t ticks100frm = 76800;
    /// SMPTE rate code, already in bits 5 and 6 of the hour byte.
    uint8_t midistd = 0x20;

    // Raw big-endian values and text bytes.
    void write8(uint8_t v) {
        // Straight into the stream's buffer: a byte through put() and its
        // sentry costs several times the byte itself. A stream in error
        // takes no more.
        ++written;
        std::streambuf* buf = os.rdbuf();
        if (!os.good() || !buf || buf->sputc(static_cast<char>(v)) == std::char_traits<char>::eof())
            os.setstate(std::ios::badbit);
    }
    void write16(uint16_t v);
    void write32(uint32_t v);
    void writebytes(std::string_view s);
    /// A variable-length quantity: 7-bit groups, most significant first, bit 7
    /// set on every byte but the last. Values past 28 bits take a fifth group.
    void writevlq(uint64_t v) {
        if (v < 0x80) {
            write8(static_cast<uint8_t>(v)); // one group: most lengths and short deltas
            return;
        }
        writelongvlq(v);
    }

    /// One track chunk: "MTrk", the length, the leading delta 00 and the
    /// content, which must end with 00 FF 2F 00. A length taken from
    /// `knownlengths` that the content does not match fails the stream.
    void Writemtrack(const std::function<void(midiwriter&)>& content);
    /// The delta time for a number of frames. A count of 0 or less is 00.
    void Writemdiff(int32_t frames);
    /// SMPTE offset of a timecode "hh:mm:ss:ff", fields taken by position.
    void Writesmpte(std::string_view tc);
    /// Tempo of 500,000 microseconds per quarter note.
    void Writetempo();
    void Writetext(std::string_view s);
    void writetrackname(std::string_view s);
    void Writeinstrument(std::string_view s);
    void writelyric(std::string_view s);
    void writemarker(std::string_view s);
    /// A marker whose text is the three pieces one after another.
    void writemarker(std::string_view a, std::string_view b, std::string_view c);
    /// Note on, the delta of 5 frames, note off (as a note on with velocity 0).
    /// Returns the frames the note occupies.
    int32_t Writenote(uint8_t note);
    void Writeeot();

private:
    void writelongvlq(uint64_t v);
    void writemeta(uint8_t type, std::string_view s);
};

} // namespace tarvok
