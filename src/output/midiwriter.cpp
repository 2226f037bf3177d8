#include "output/midiwriter.hpp"

namespace tarvok {

namespace midievents {

uint32_t leadingdigits(std::string_view s) {
    uint32_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        v = v * 10 + static_cast<uint32_t>(c - '0');
    }
    return v;
}

std::string_view field(std::string_view s, size_t pos, size_t len) {
    return pos < s.size() ? s.substr(pos, len) : std::string_view{};
}

} // namespace midievents

void midiwriter::writebytes(std::string_view s) {
    // Straight into the stream's buffer, as write8 does.
    std::streambuf* buf = os.rdbuf();
    if (!os.good() || !buf) {
        os.setstate(std::ios::badbit);
        return;
    }
    const auto n = static_cast<std::streamsize>(s.size());
    if (buf->sputn(s.data(), n) != n) os.setstate(std::ios::badbit);
}

void midiwriter::Writemtrack(const std::function<void(midiwriter&)>& content) {
    write32(0x4D54726B); // "MTrk"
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
    os.seekp(p);
    write32(length);
    os.seekp(e);
}

} // namespace tarvok
