// A cue field's text in 16 bytes: up to 15 bytes (timecodes, cue numbers,
// most names) held in place, a longer text in one heap block of its exact
// size. It reads as a std::string_view and is assigned from any text, so the
// cue record's fields are used like strings; a cue list of a million cues
// costs a third of what nine std::string fields did.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace tarvok {

class cuetext {
public:
    static constexpr size_t inlinemax = 15; ///< the longest text held in place

    cuetext() noexcept { setinline(0); }
    cuetext(std::string_view s) { assignnew(s); } // NOLINT: text converts implicitly
    cuetext(const std::string& s) : cuetext(std::string_view(s)) {}
    cuetext(const char* s) : cuetext(std::string_view(s)) {}
    cuetext(const cuetext& o) : cuetext(o.view()) {}
    cuetext(cuetext&& o) noexcept {
        std::memcpy(b_, o.b_, sizeof b_);
        o.setinline(0);
    }
    ~cuetext() { release(); }

    cuetext& operator=(const cuetext& o) { return assign(o.view()); }
    cuetext& operator=(cuetext&& o) noexcept {
        if (this != &o) {
            release();
            std::memcpy(b_, o.b_, sizeof b_);
            o.setinline(0);
        }
        return *this;
    }
    cuetext& operator=(std::string_view s) { return assign(s); }
    cuetext& operator=(const std::string& s) { return assign(std::string_view(s)); }
    cuetext& operator=(const char* s) { return assign(std::string_view(s)); }

    /// Replaces the text; `s` may point into this value's own text.
    cuetext& assign(std::string_view s);

    const char* data() const noexcept { return onheap() ? heapptr() : b_; }
    size_t size() const noexcept {
        return onheap() ? static_cast<size_t>(heapword() & lenmask)
                        : inlinemax - static_cast<unsigned char>(b_[inlinemax]);
    }
    size_t length() const noexcept { return size(); }
    bool empty() const noexcept { return size() == 0; }
    std::string_view view() const noexcept { return {data(), size()}; }
    operator std::string_view() const noexcept { return view(); } // NOLINT
    std::string str() const { return std::string(view()); }
    operator std::string() const { return str(); } // NOLINT: a copy where a string is wanted

    const char* begin() const noexcept { return data(); }
    const char* end() const noexcept { return data() + size(); }
    char operator[](size_t i) const noexcept { return data()[i]; }
    char front() const noexcept { return data()[0]; }
    char back() const noexcept { return data()[size() - 1]; }
    void clear() noexcept {
        release();
        setinline(0);
    }

    size_t find(std::string_view s, size_t pos = 0) const noexcept { return view().find(s, pos); }
    size_t find(char c, size_t pos = 0) const noexcept { return view().find(c, pos); }
    std::string_view substr(size_t pos, size_t n = std::string_view::npos) const {
        return view().substr(pos, n);
    }
    bool starts_with(std::string_view s) const noexcept { return view().starts_with(s); }
    bool ends_with(std::string_view s) const noexcept { return view().ends_with(s); }

    cuetext& operator+=(std::string_view s);
    cuetext& operator+=(char c) { return *this += std::string_view(&c, 1); }

    friend bool operator==(const cuetext& a, const cuetext& b) noexcept {
        return a.view() == b.view();
    }
    friend bool operator==(const cuetext& a, std::string_view b) noexcept { return a.view() == b; }
    // Each kind of text compares without a conversion, so no comparison has
    // two ways to be read.
    friend bool operator==(const cuetext& a, const std::string& b) noexcept {
        return a.view() == b;
    }
    friend bool operator==(const cuetext& a, const char* b) noexcept {
        return a.view() == std::string_view(b);
    }

    /// Bytes on the heap beside the 16 in place.
    size_t heapbytes() const noexcept { return onheap() ? size() : 0; }

private:
    // In place: b_[0..14] the text, b_[15] the room left (15 - size). On the
    // heap: the pointer in b_[0..7], the size in b_[8..15] with its top bit
    // set (a size below 2^63), which no room-left value has.
    static constexpr uint64_t heapflag = uint64_t{1} << 63;
    static constexpr uint64_t lenmask = heapflag - 1;
    alignas(8) char b_[16];

    bool onheap() const noexcept {
        return (static_cast<unsigned char>(b_[inlinemax]) & 0x80u) != 0;
    }
    void setinline(size_t n) noexcept { b_[inlinemax] = static_cast<char>(inlinemax - n); }
    char* heapptr() const noexcept {
        char* p;
        std::memcpy(&p, b_, sizeof p);
        return p;
    }
    uint64_t heapword() const noexcept {
        uint64_t n;
        std::memcpy(&n, b_ + 8, sizeof n);
        return n;
    }
    void assignnew(std::string_view s);
    void release() noexcept;
};

static_assert(sizeof(cuetext) == 16);
// The heap form's size word ends in b_[15], where the in-place form keeps the
// room left: that holds on little-endian machines only.
static_assert(std::endian::native == std::endian::little,
              "cuetext lays out its bytes for little-endian machines");

std::ostream& operator<<(std::ostream& os, const cuetext& t);

} // namespace tarvok
