/*
 * Checks the bytes midiwriter puts on a stream: delta times converted from frames, the SMPTE
 * offset, tempo, end-of-track, note and text meta events, track chunks and big-endian integers.
 * Most tests run one lambda on a fresh writer through written() and compare hex dumps. A delta is
 * ticks100frm times frames divided by 100 and truncated. It is then written seven bits per byte,
 * most significant group first, with the top bit set on every byte but the last.
 */
#include "output/midiwriter.hpp"

#include "support/files.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>

using tarvok::midiwriter;

namespace {

// Each int is narrowed to char, so values up to 0xFF become raw bytes and 0 can sit inside the
// string.
std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

/// Runs `fn` on a fresh writer with the given factor and rate code and returns
/// what it wrote.
template <class F> std::string written(F fn, uint32_t ticks100frm = 76800, uint8_t midistd = 0x20) {
    std::ostringstream os(std::ios::binary);
    midiwriter w(os);
    w.ticks100frm = ticks100frm;
    w.midistd = midistd;
    fn(w);
    return os.str();
}

using testsupport::hex;

// Worked example: at 76800 one frame is 768 ticks, 0x300, whose seven-bit groups 6 and 0 are
// written 0x86 0x00. A negative frame count comes out as a zero delta.
TEST(MidiWriter, DeltaTimesFromFrames) {
    struct {
        uint32_t ticks100frm;
        int32_t frames;
        std::string want;
    } cases[] = {
        {80080, 0, bytes({0x00})},
        {76800, 1, bytes({0x86, 0x00})},
        {76800, 5, bytes({0x9E, 0x00})},
        {64000, 5, bytes({0x99, 0x00})},
        {64064, 5, bytes({0x99, 0x03})}, // 3203.2 ticks, truncated
        {80000, 1, bytes({0x86, 0x20})},
        {64064, 3, bytes({0x8F, 0x01})},                        // 1921.92 ticks, truncated
        {76800, 90000, bytes({0xA0, 0xFA, 0xE0, 0x00})},        // one hour at 25 fps
        {76800, 810000, bytes({0x82, 0xA8, 0xD0, 0xE0, 0x00})}, // nine hours: five bytes
        {76800, -3, bytes({0x00})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hex(written([&](midiwriter& w) { w.Writemdiff(c.frames); }, c.ticks100frm)),
                  hex(c.want))
            << c.frames << " frames at " << c.ticks100frm;
    }
}

// At 100 ticks per 100 frames the delta in ticks equals the count, so each pair of cases sits on
// either side of the point where one more byte is needed.
TEST(MidiWriter, DeltaTimeGroupBoundaries) {
    // 100 ticks per 100 frames: one tick per frame.
    struct {
        int32_t ticks;
        std::string want;
    } cases[] = {
        {1, bytes({0x01})},
        {127, bytes({0x7F})},
        {128, bytes({0x81, 0x00})},
        {16383, bytes({0xFF, 0x7F})},
        {16384, bytes({0x81, 0x80, 0x00})},
        {2097151, bytes({0xFF, 0xFF, 0x7F})},
        {2097152, bytes({0x81, 0x80, 0x80, 0x00})},
        {268435455, bytes({0xFF, 0xFF, 0xFF, 0x7F})},
        {268435456, bytes({0x81, 0x80, 0x80, 0x80, 0x00})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hex(written([&](midiwriter& w) { w.Writemdiff(c.ticks); }, 100)), hex(c.want))
            << c.ticks;
}

// Each call converts its own count, so three one-frame calls give three deltas of 640 (0x85 0x00),
// not the 1921 a single three-frame delta would give.
TEST(MidiWriter, TruncationIsNotCarriedOver) {
    // 640.64 ticks per frame: each one-frame delta loses its fraction.
    EXPECT_EQ(hex(written(
                  [](midiwriter& w) {
                      for (int i = 0; i < 3; ++i) w.Writemdiff(1);
                  },
                  64064)),
              "85 00 85 00 85 00");
    // Too few ticks for one tick is a delta of 00.
    EXPECT_EQ(hex(written([](midiwriter& w) { w.Writemdiff(1); }, 50)), "00");
}

// The event is FF 54 05, then hours ORed with midistd, minutes, seconds, frames and a zero byte;
// hour 1 with 0x20 gives 0x21. A one-character code is read as both hours and frames.
TEST(MidiWriter, SmpteOffset) {
    struct {
        const char* tc;
        uint8_t midistd;
        std::string want;
    } cases[] = {
        {"01:00:00:00", 0x20, bytes({0xFF, 0x54, 0x05, 0x21, 0x00, 0x00, 0x00, 0x00})},
        {"10:59:30:24", 0x00, bytes({0xFF, 0x54, 0x05, 0x0A, 0x3B, 0x1E, 0x18, 0x00})},
        // Separators are not looked at.
        {"02;03 04.29", 0x60, bytes({0xFF, 0x54, 0x05, 0x62, 0x03, 0x04, 0x1D, 0x00})},
        // Fields without leading digits are 0; frames are the last two characters.
        {"xx:1y:::5", 0x40, bytes({0xFF, 0x54, 0x05, 0x40, 0x01, 0x00, 0x00, 0x00})},
        {"", 0x20, bytes({0xFF, 0x54, 0x05, 0x20, 0x00, 0x00, 0x00, 0x00})},
        {"7", 0x00, bytes({0xFF, 0x54, 0x05, 0x07, 0x00, 0x00, 0x07, 0x00})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hex(written([&](midiwriter& w) { w.Writesmpte(c.tc); }, 76800, c.midistd)),
                  hex(c.want))
            << c.tc;
}

// Writenote writes a note-on at velocity 0x7F, a five-frame delta, then the same note at velocity
// zero, and returns those five frames; at 64064 the delta is 3203 ticks.
TEST(MidiWriter, FixedEventsAndNote) {
    EXPECT_EQ(hex(written([](midiwriter& w) { w.Writetempo(); })), "FF 51 03 07 A1 20");
    EXPECT_EQ(hex(written([](midiwriter& w) { w.Writeeot(); })), "FF 2F 00");

    int32_t frames = 0;
    EXPECT_EQ(hex(written([&](midiwriter& w) { frames = w.Writenote(124); })),
              "90 7C 7F 9E 00 90 7C 00");
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(hex(written([](midiwriter& w) { w.Writenote(60); }, 64064)),
              "90 3C 7F 99 03 90 3C 00");
}

// A text event is FF, its type byte, the byte length as a variable-length number and the text
// unchanged; 200 bytes is 0x81 0x48, one times 128 plus 72.
TEST(MidiWriter, TextMetaEvents) {
    EXPECT_EQ(written([](midiwriter& w) { w.writetrackname("ZV-63 Cue track"); }),
              bytes({0xFF, 0x03, 0x0F}) + "ZV-63 Cue track");
    EXPECT_EQ(written([](midiwriter& w) { w.Writetext("abc"); }), bytes({0xFF, 0x01, 3}) + "abc");
    EXPECT_EQ(written([](midiwriter& w) { w.Writeinstrument("ZV-63"); }),
              bytes({0xFF, 0x04, 5}) + "ZV-63");
    EXPECT_EQ(written([](midiwriter& w) { w.writelyric("01:00:10:00"); }),
              bytes({0xFF, 0x05, 11}) + "01:00:10:00");
    EXPECT_EQ(written([](midiwriter& w) { w.writemarker(""); }), bytes({0xFF, 0x06, 0x00}));
    // Bytes go out as held (UTF-8 here), counted in bytes.
    EXPECT_EQ(written([](midiwriter& w) { w.writemarker("Zoë"); }), bytes({0xFF, 0x06, 4}) + "Zoë");
    // A text of 128 bytes or more has a longer length field.
    const std::string longtext(200, 'a');
    EXPECT_EQ(written([&](midiwriter& w) { w.writemarker(longtext); }),
              bytes({0xFF, 0x06, 0x81, 0x48}) + longtext);
}

// Writemtrack writes MTrk and a four-byte length, puts a zero delta before the callback's bytes
// and fills the length in afterwards, counting that zero: the first chunk is 11 bytes. Writing
// then continues after the chunk, as 0xAB shows.
TEST(MidiWriter, TrackChunkLengthIsFilledIn) {
    std::ostringstream os(std::ios::binary);
    midiwriter w(os);
    w.writebytes("HEAD");
    w.Writemtrack([](midiwriter& m) {
        m.Writetempo();
        // The delta before end-of-track, since Writeeot writes none itself.
        m.write8(0);
        m.Writeeot();
    });
    w.Writemtrack([](midiwriter& m) { m.Writeeot(); });
    w.write8(0xAB);
    EXPECT_EQ(hex(os.str()),
              hex("HEAD" + bytes({'M',  'T',  'r',  'k',  0,    0,    0,    11,   0x00, 0xFF, 0x51,
                                  0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x2F, 0x00, 'M',  'T',  'r',
                                  'k',  0,    0,    0,    4,    0x00, 0xFF, 0x2F, 0x00, 0xAB})));
}

TEST(MidiWriter, BigEndianIntegers) {
    EXPECT_EQ(hex(written([](midiwriter& w) {
                  w.write16(0x2580);
                  w.write32(0x01020304);
                  w.write8(0xFE);
              })),
              "25 80 01 02 03 04 FE");
}

} // namespace
