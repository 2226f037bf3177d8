#include "output/midiwriter.hpp"

namespace tarvok {

namespace {

/// The number formed by the leading decimal digits of a text, 0 when there are none.
uint32_t leadingdigits(std::string_view s) {
    uint32_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        v = v * 10 + static_cast<uint32_t>(c - '0');
    }
    return v;
}

/// Characters `pos` (from 0) to `pos + len` of a text, fewer or none past its end.
std::string_view field(std::string_view s, size_t pos, size_t len) {
    return pos < s.size() ? s.substr(pos, len) : std::string_view{};
}

} // namespace

void midiwriter::write16(uint16_t v) {
    write8(static_cast<uint8_t>(v >> 8));
    write8(static_cast<uint8_t>(v));
}

void midiwriter::write32(uint32_t v) {
    write8(static_cast<uint8_t>(v >> 24));
    write8(static_cast<uint8_t>(v >> 16));
    write8(static_cast<uint8_t>(v >> 8));
    write8(static_cast<uint8_t>(v));
}

void midiwriter::writebytes(std::string_view s) {
    // Straight into the stream's buffer, as write8 does.
    written += s.size();
    std::streambuf* buf = os.rdbuf();
    if (!os.good() || !buf) {
        os.setstate(std::ios::badbit);
        return;
    }
    const auto n = static_cast<std::streamsize>(s.size());
    if (buf->sputn(s.data(), n) != n) os.setstate(std::ios::badbit);
}

void midiwriter::writelongvlq(uint64_t v) {
    int shift = 0;
    while (shift + 7 < 64 && (v >> (shift + 7)) != 0) shift += 7;
    for (; shift > 0; shift -= 7) write8(static_cast<uint8_t>(0x80 | ((v >> shift) & 0x7F)));
    write8(static_cast<uint8_t>(v & 0x7F));
}

void midiwriter::Writemtrack(const std::function<void(midiwriter&)>& content) {
    write32(0x4D54726B); // "MTrk"
    const size_t index = tracklengths.size();
    if (index < knownlengths.size()) {
        // Measured before: the length goes first and nothing is sought back.
        const uint32_t known = knownlengths[index];
        write32(known);
        const uint64_t before = written;
        write8(0);
        content(*this);
        tracklengths.push_back(static_cast<uint32_t>(written - before));
        if (tracklengths.back() != known) os.setstate(std::ios::failbit);
        return;
    }
    const std::streampos p = os.tellp();
    write32(4); // placeholder, overwritten below
    write8(0);  // delta time of the first event
    content(*this);
    const std::streampos e = os.tellp();
    if (p == std::streampos(-1) || e == std::streampos(-1)) {
        // A stream without positions cannot take the length afterwards.
        os.setstate(std::ios::failbit);
        return;
    }
    const auto length = static_cast<uint32_t>(static_cast<std::streamoff>(e - p) - 4);
    // Written over the placeholder: the file grows by nothing.
    const uint64_t size = written;
    os.seekp(p);
    write32(length);
    os.seekp(e);
    written = size;
    tracklengths.push_back(length);
}

void midiwriter::Writemdiff(int32_t frames) {
    if (frames <= 0) {
        write8(0);
        return;
    }
    const uint64_t ticks = static_cast<uint64_t>(frames) * ticks100frm / 100;
    writevlq(ticks);
}

void midiwriter::Writesmpte(std::string_view tc) {
    const uint32_t hours = leadingdigits(field(tc, 0, 2));
    const uint32_t minutes = leadingdigits(field(tc, 3, 2));
    const uint32_t seconds = leadingdigits(field(tc, 6, 2));
    const uint32_t frames = leadingdigits(tc.size() >= 2 ? tc.substr(tc.size() - 2) : tc);
    write8(0xFF);
    write8(0x54);
    write8(0x05);
    write8(static_cast<uint8_t>(hours + midistd));
    write8(static_cast<uint8_t>(minutes));
    write8(static_cast<uint8_t>(seconds));
    write8(static_cast<uint8_t>(frames));
    write8(0x00);
}

void midiwriter::Writetempo() {
    write8(0xFF);
    write8(0x51);
    write8(0x03);
    write8(0x07); // 500,000 = 07 A1 20
    write8(0xA1);
    write8(0x20);
}

void midiwriter::writemeta(uint8_t type, std::string_view s) {
    write8(0xFF);
    write8(type);
    writevlq(s.size());
    writebytes(s);
}

void midiwriter::Writetext(std::string_view s) {
    writemeta(0x01, s);
}

void midiwriter::writetrackname(std::string_view s) {
    writemeta(0x03, s);
}

void midiwriter::Writeinstrument(std::string_view s) {
    writemeta(0x04, s);
}

void midiwriter::writelyric(std::string_view s) {
    writemeta(0x05, s);
}

void midiwriter::writemarker(std::string_view s) {
    writemeta(0x06, s);
}

void midiwriter::writemarker(std::string_view a, std::string_view b, std::string_view c) {
    write8(0xFF);
    write8(0x06);
    writevlq(a.size() + b.size() + c.size());
    writebytes(a);
    writebytes(b);
    writebytes(c);
}

int32_t midiwriter::Writenote(uint8_t note) {
    write8(0x90);
    write8(note);
    write8(0x7F);
    Writemdiff(notelength);
    write8(0x90);
    write8(note);
    write8(0x00);
    return notelength;
}

void midiwriter::Writeeot() {
    write8(0xFF);
    write8(0x2F);
    write8(0x00);
}

} // namespace tarvok
