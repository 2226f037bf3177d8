// A cue field's text in 8 bytes, in one of three forms:
// - in place: up to 7 bytes (cue numbers, most names, short lines);
// - a view: a pointer and a length into text that the cue list keeps (the
//   imported file, or copies of texts made while reading it);
// - owned: a pointer to a heap block of its own that carries its length.
// It reads as a std::string_view and is assigned from any text, so the cue
// record's fields are used like strings.
//
// A view is made only on request (`setview`), by code that knows the list
// keeps the text alive. Copying a field makes a value of its own (in place or
// owned), so a cue copied out of a list never points into it; moving keeps
// the form, and the list's own copy (`sharedcopy`) keeps views.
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
    static constexpr size_t inlinemax = 7;      ///< the longest text in place
    static constexpr size_t viewmax = 0x7fff;   ///< the longest text as a view

    cuetext() noexcept = default;
    cuetext(std::string_view s) { assignnew(s); } // NOLINT: text converts implicitly
    cuetext(const std::string& s) : cuetext(std::string_view(s)) {}
    cuetext(const char* s) : cuetext(std::string_view(s)) {}
    cuetext(const cuetext& o) : cuetext(o.view()) {}
    cuetext(cuetext&& o) noexcept {
        setw(o.w());
        o.setw(0);
    }
    ~cuetext() { release(); }

    cuetext& operator=(const cuetext& o) { return assign(o.view()); }
    cuetext& operator=(cuetext&& o) noexcept {
        if (this != &o) {
            release();
            setw(o.w());
            o.setw(0);
        }
        return *this;
    }
    cuetext& operator=(std::string_view s) { return assign(s); }
    cuetext& operator=(const std::string& s) { return assign(std::string_view(s)); }
    cuetext& operator=(const char* s) { return assign(std::string_view(s)); }

    /// Replaces the text with a copy; `s` may point into this value's own text.
    cuetext& assign(std::string_view s);
    /// Replaces the text with a view of `s`, which the caller keeps alive as
    /// long as this value and its moves live; a text short enough is kept in
    /// place, one too long for a view (or out of a view's reach) is copied.
    cuetext& setview(std::string_view s) {
        // Inline for what an import does most: a field that owns no block
        // set to a view or to a short text in place.
        if (form() != kind::owned) {
            if (s.size() <= inlinemax) {
                setw(inplaceword(s));
                return *this;
            }
            if (s.size() <= viewmax && reachable(s.data())) {
                setw(viewword(s));
                return *this;
            }
        }
        return setviewowned(s);
    }
    /// A copy that keeps a view as a view (for a copy of the list that holds
    /// the viewed text); other forms are copied as usual.
    static cuetext sharedcopy(const cuetext& o);

    const char* data() const noexcept {
        switch (form()) {
        case kind::inplace: return b_;
        case kind::view: return ptr();
        case kind::owned: return ptr() + sizeof(size_t);
        }
        return b_;
    }
    size_t size() const noexcept {
        switch (form()) {
        case kind::inplace: return top();
        case kind::view: return static_cast<size_t>((w() >> ptrbits) & viewmax);
        case kind::owned: {
            size_t n;
            std::memcpy(&n, ptr(), sizeof n);
            return n;
        }
        }
        return 0;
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
        setw(0);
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

    /// Bytes of the heap block an owned text has beside the 8 in place.
    size_t heapbytes() const noexcept { return form() == kind::owned ? sizeof(size_t) + size() : 0; }
    /// Bytes of kept text this value views.
    size_t viewbytes() const noexcept { return form() == kind::view ? size() : 0; }
    bool isview() const noexcept { return form() == kind::view; }

private:
    // One little-endian word. Its top byte (b_[7]) tells the form: 0..7 the
    // length of a text in b_[0..6]; 0x40 owned, the block's address in the
    // low 48 bits; top bit set a view, its length in bits 48..62 and its
    // address in the low 48 bits. User-space addresses on the machines built
    // for fit in 48 bits; one that does not is never stored (see setview).
    enum class kind : uint8_t { inplace, view, owned };
    static constexpr unsigned ptrbits = 48;
    static constexpr uint64_t ptrmask = (uint64_t{1} << ptrbits) - 1;
    static constexpr uint64_t viewflag = uint64_t{1} << 63;
    static constexpr uint64_t ownedtag = uint64_t{0x40} << 56;

    // Read and written through memcpy, so four-byte alignment is enough: a
    // cue record of eight texts and its numbers packs into 76 bytes, not 80.
    alignas(4) char b_[8] = {};

    uint64_t w() const noexcept {
        uint64_t v;
        std::memcpy(&v, b_, sizeof v);
        return v;
    }
    void setw(uint64_t v) noexcept { std::memcpy(b_, &v, sizeof v); }
    size_t top() const noexcept { return static_cast<size_t>(w() >> 56); }
    kind form() const noexcept {
        if ((w() & viewflag) != 0) return kind::view;
        return top() == (ownedtag >> 56) ? kind::owned : kind::inplace;
    }
    const char* ptr() const noexcept {
        return reinterpret_cast<const char*>(static_cast<uintptr_t>(w() & ptrmask));
    }
    static bool reachable(const void* p) noexcept {
        return (reinterpret_cast<uintptr_t>(p) & ~static_cast<uintptr_t>(ptrmask)) == 0;
    }
    /// The word of a text of up to `inlinemax` bytes in place.
    static uint64_t inplaceword(std::string_view s) noexcept {
        uint64_t v = uint64_t{s.size()} << 56;
        // An empty view may have no bytes at all to copy from.
        if (!s.empty()) std::memcpy(&v, s.data(), s.size());
        return v;
    }
    /// The word of a view of `s` (short enough, and within reach).
    static uint64_t viewword(std::string_view s) noexcept {
        return viewflag | (uint64_t{s.size()} << ptrbits) |
               static_cast<uint64_t>(reinterpret_cast<uintptr_t>(s.data()));
    }
    void assignnew(std::string_view s);
    /// `setview` on a value that owns a block, or of a text no view can hold.
    cuetext& setviewowned(std::string_view s);
    // Inline, so that a list's texts in place or viewed are let go without a call each.
    void release() noexcept {
        if (form() == kind::owned) freeowned();
    }
    void freeowned() noexcept;
};

static_assert(sizeof(cuetext) == 8);
// The in-place form's length byte is the word's top byte, where the other
// forms keep their marks: that holds on little-endian machines only.
static_assert(std::endian::native == std::endian::little,
              "cuetext lays out its bytes for little-endian machines");
static_assert(sizeof(void*) == 8, "cuetext keeps an address in 48 bits of a 64-bit word");

std::ostream& operator<<(std::ostream& os, const cuetext& t);

} // namespace tarvok
