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
#include <streambuf>
#include <string>
#include <string_view>

namespace tarvok {

/// Frames a cue's note sounds on the device.
inline constexpr int32_t notelength = 5;

/// The events of the cue file composed onto any byte sink: `out` has
/// write8(uint8_t) and writebytes(std::string_view), and the members
/// `ticks100frm` (MIDI ticks per 100 video frames) and `midistd` (the SMPTE
/// rate code, already in bits 5 and 6 of the hour byte). The writer below
/// and the cue file's own sinks share them, so every sink gets the same bytes.
namespace midievents {

/// The meta event types the cue file uses.
enum class metatype : uint8_t {
    text = 0x01,
    trackname = 0x03,
    instrument = 0x04,
    lyric = 0x05,
    marker = 0x06
};

/// The number formed by the leading decimal digits of a text, 0 when there are none.
uint32_t leadingdigits(std::string_view s);
/// Characters `pos` (from 0) to `pos + len` of a text, fewer or none past its end.
std::string_view field(std::string_view s, size_t pos, size_t len);

template <class out> void put16(out& o, uint16_t v) {
    o.write8(static_cast<uint8_t>(v >> 8));
    o.write8(static_cast<uint8_t>(v));
}

template <class out> void put32(out& o, uint32_t v) {
    o.write8(static_cast<uint8_t>(v >> 24));
    o.write8(static_cast<uint8_t>(v >> 16));
    o.write8(static_cast<uint8_t>(v >> 8));
    o.write8(static_cast<uint8_t>(v));
}

/// A variable-length quantity: 7-bit groups, most significant first, bit 7
/// set on every byte but the last. Values past 28 bits take a fifth group.
template <class out> [[gnu::always_inline]] inline void vlq(out& o, uint64_t v) {
    if (v < 0x80) {
        o.write8(static_cast<uint8_t>(v)); // one group: most lengths and short deltas
        return;
    }
    if (v < 0x4000) {
        // Two groups: the deltas of cues a few frames apart.
        o.write8(static_cast<uint8_t>(0x80 | (v >> 7)));
        o.write8(static_cast<uint8_t>(v & 0x7F));
        return;
    }
    int shift = 0;
    while (shift + 7 < 64 && (v >> (shift + 7)) != 0) shift += 7;
    for (; shift > 0; shift -= 7) o.write8(static_cast<uint8_t>(0x80 | ((v >> shift) & 0x7F)));
    o.write8(static_cast<uint8_t>(v & 0x7F));
}

/// The delta time for a number of frames. A count of 0 or less is 00.
template <class out> [[gnu::always_inline]] inline void mdiff(out& o, int32_t frames) {
    if (frames <= 0) {
        o.write8(0);
        return;
    }
    vlq(o, static_cast<uint64_t>(frames) * o.ticks100frm / 100);
}

/// A meta event whose text is the pieces one after another.
template <class out, class... text>
[[gnu::always_inline]] inline void meta(out& o, metatype type, const text&... pieces) {
    o.write8(0xFF);
    o.write8(static_cast<uint8_t>(type));
    vlq(o, (uint64_t{0} + ... + pieces.size()));
    (o.writebytes(pieces), ...);
}

/// SMPTE offset of a timecode "hh:mm:ss:ff", fields taken by position.
template <class out> void smpte(out& o, std::string_view tc) {
    const uint32_t hours = leadingdigits(field(tc, 0, 2));
    const uint32_t minutes = leadingdigits(field(tc, 3, 2));
    const uint32_t seconds = leadingdigits(field(tc, 6, 2));
    const uint32_t frames = leadingdigits(tc.size() >= 2 ? tc.substr(tc.size() - 2) : tc);
    o.write8(0xFF);
    o.write8(0x54);
    o.write8(0x05);
    o.write8(static_cast<uint8_t>(hours + o.midistd));
    o.write8(static_cast<uint8_t>(minutes));
    o.write8(static_cast<uint8_t>(seconds));
    o.write8(static_cast<uint8_t>(frames));
    o.write8(0x00);
}

/// Tempo of 500,000 microseconds per quarter note.
template <class out> void tempo(out& o) {
    o.write8(0xFF);
    o.write8(0x51);
    o.write8(0x03);
    o.write8(0x07); // 500,000 = 07 A1 20
    o.write8(0xA1);
    o.write8(0x20);
}

/// Note on, the delta of `notelength` frames, note off (as a note on with
/// velocity 0). Returns the frames the note occupies.
template <class out> int32_t note(out& o, uint8_t n) {
    o.write8(0x90);
    o.write8(n);
    o.write8(0x7F);
    mdiff(o, notelength);
    o.write8(0x90);
    o.write8(n);
    o.write8(0x00);
    return notelength;
}

template <class out> void eot(out& o) {
    o.write8(0xFF);
    o.write8(0x2F);
    o.write8(0x00);
}

} // namespace midievents

class midiwriter {
public:
    explicit midiwriter(std::ostream& out) : os(out) {}

    /// The stream of the file being written; it must be seekable, as a
    /// chunk's length is filled in once its content is complete.
    std::ostream& os;
    /// MIDI ticks per 100 video frames; set before the first delta time.
    uint32_t ticks100frm = 76800;
    /// SMPTE rate code, already in bits 5 and 6 of the hour byte.
    uint8_t midistd = 0x20;

    // Raw big-endian values and text bytes.
    void write8(uint8_t v) {
        // Straight into the stream's buffer: a byte through put() and its
        // sentry costs several times the byte itself. A stream in error
        // takes no more.
        std::streambuf* buf = os.rdbuf();
        if (!os.good() || !buf || buf->sputc(static_cast<char>(v)) == std::char_traits<char>::eof())
            os.setstate(std::ios::badbit);
    }
    void write16(uint16_t v) { midievents::put16(*this, v); }
    void write32(uint32_t v) { midievents::put32(*this, v); }
    void writebytes(std::string_view s);
    // The events, as `midievents` composes them.
    void writevlq(uint64_t v) { midievents::vlq(*this, v); }

    /// One track chunk: "MTrk", the length, the leading delta 00 and the
    /// content, which must end with 00 FF 2F 00.
    void Writemtrack(const std::function<void(midiwriter&)>& content);
    void Writemdiff(int32_t frames) { midievents::mdiff(*this, frames); }
    void Writesmpte(std::string_view tc) { midievents::smpte(*this, tc); }
    void Writetempo() { midievents::tempo(*this); }
    void Writetext(std::string_view s) { midievents::meta(*this, midievents::metatype::text, s); }
    void writetrackname(std::string_view s) {
        midievents::meta(*this, midievents::metatype::trackname, s);
    }
    void Writeinstrument(std::string_view s) {
        midievents::meta(*this, midievents::metatype::instrument, s);
    }
    void writelyric(std::string_view s) { midievents::meta(*this, midievents::metatype::lyric, s); }
    void writemarker(std::string_view s) {
        midievents::meta(*this, midievents::metatype::marker, s);
    }
    /// A marker whose text is the three pieces one after another.
    void writemarker(std::string_view a, std::string_view b, std::string_view c) {
        midievents::meta(*this, midievents::metatype::marker, a, b, c);
    }
    int32_t Writenote(uint8_t note) { return midievents::note(*this, note); }
    void Writeeot() { midievents::eot(*this); }
};

} // namespace tarvok
