// The scanning kernels: loops over text that look at many bytes at a time.
// Each sits in `fast` beside its plain twin in `plain`, which gives the same
// answer one byte at a time; callers use the one named in `tarvok`, which is
// the fast one unless the build turns the fast paths off (TARVOK_FAST_PATHS
// OFF defines TARVOK_PLAIN_ONLY). A test table and a fuzz target run both
// twins of every pair on the same input and compare the answers.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvok {

#if defined(TARVOK_PLAIN_ONLY)
inline constexpr bool fastpaths = false;
#else
inline constexpr bool fastpaths = true;
#endif

/// What a look at every byte of a text finds besides its lines.
struct textbytes {
    bool highbyte = false; ///< a byte of 0x80 or more
    bool nul = false;      ///< a NUL byte
    bool escape = false;   ///< an escape character: maybe ISO-2022 text, to be decoded

    bool operator==(const textbytes&) const = default;
};

/// What one look at a row's bytes tells the Build's line filter and splitters.
struct rowbytes {
    bool tabs = false;       ///< it holds a tab
    bool manydigits = false; ///< three digits or more: maybe a cue number
    bool seps = false;       ///< it holds the timecode separator or its other form
    /// It holds a letter pair of the line filter's fixed words: each has a
    /// known letter `rowreach` bytes after its first ("d..e", "p..e",
    /// "e..c", "f..m"), in either case, and a row without any of these pairs
    /// holds none.
    bool pairs = false;

    bool operator==(const rowbytes&) const = default;
};

/// How far past a row's last byte the row kernels read: the letter-pair test
/// looks at the byte this far after each byte of the row. What keeps the
/// read in memory: a row is looked at where it stands only when its bytes,
/// rounded up to whole blocks of 16, and this many more lie in the text it
/// was cut from (`fast::inreach`); any other row is first copied into a
/// zeroed block with this much room after it, or read one byte at a time.
inline constexpr size_t rowreach = 3;

namespace scanparts {

/// The escape character, which switches an ISO-2022 text's character sets.
constexpr unsigned char escapechar = 0x1B;

/// The separator's other form: ":" and ";" stand for each other.
constexpr uint8_t altsep(uint8_t sep) {
    return sep == ':' ? ';' : sep == ';' ? ':' : sep;
}

/// Whether bytes `b` and `b3` (`rowreach` bytes after it) are one of the
/// line filter's letter pairs, in either case: or'ed with 0x20, an ASCII
/// letter matches its lower case only.
constexpr bool filterpair(unsigned char b, unsigned char b3) {
    const auto a = static_cast<unsigned char>(b | 0x20u);
    const auto c = static_cast<unsigned char>(b3 | 0x20u);
    return ((a == 'd') & (c == 'e')) | ((a == 'p') & (c == 'e')) | ((a == 'e') & (c == 'c')) |
           ((a == 'f') & (c == 'm'));
}

} // namespace scanparts

// The plain twins: one byte at a time, the meaning of every kernel.
namespace plain {

/// Where the first CR or LF at or after `from` stands; the text's size when
/// there is none.
inline size_t linebreakat(std::string_view text, size_t from) {
    for (size_t i = from; i < text.size(); ++i)
        if (text[i] == '\n' || text[i] == '\r') return i;
    return text.size();
}

/// Calls `lineend(at)` for every CR and every LF from `at` up to `n` in the
/// bytes at `p`, in order, and tells what the bytes hold.
template <typename F> textbytes eachlineend(const char* p, size_t at, size_t n, F&& lineend) {
    textbytes seen;
    for (; at < n; ++at) {
        const auto c = static_cast<unsigned char>(p[at]);
        seen.highbyte |= c >= 0x80;
        seen.nul |= c == 0;
        seen.escape |= c == scanparts::escapechar;
        if (c == '\n' || c == '\r') lineend(at);
    }
    return seen;
}

/// Whether the text holds a byte of 0x80 or more.
inline bool hashighbyte(std::string_view bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

/// Whether the text holds any of the bytes `a`, `b` and `c`.
inline bool holdsany(std::string_view text, char a, char b, char c) {
    for (const char x : text)
        if (x == a || x == b || x == c) return true;
    return false;
}

/// Where the first "-->" of a line starts, or npos.
inline size_t findarrow(std::string_view line) {
    return line.find("-->");
}

/// The look at a row: separator `sep` (or its other form), digits, tabs and
/// the letter pairs.
inline rowbytes rowlook(std::string_view text, uint8_t sep) {
    const uint8_t alt = scanparts::altsep(sep);
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t digits = 0;
    bool tabs = false, seps = false, pairs = false;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char b = p[i];
        digits += b >= '0' && b <= '9';
        tabs |= b == '\t';
        seps |= b == sep || b == alt;
        if (i + rowreach < n) pairs |= scanparts::filterpair(b, p[i + rowreach]);
    }
    return {tabs, digits >= 3, seps, pairs};
}

/// The fields of "HH?MM?SS?FF" (11 bytes, any byte between the fields) when
/// each field is two digits.
inline bool twodigitfields(std::string_view tc, std::array<int64_t, 4>& fields) {
    if (tc.size() != 11) return false;
    for (const size_t at : {0u, 3u, 6u, 9u}) {
        if (tc[at] < '0' || tc[at] > '9' || tc[at + 1] < '0' || tc[at + 1] > '9') return false;
        fields[at / 3] = (tc[at] - '0') * 10 + (tc[at + 1] - '0');
    }
    return true;
}

} // namespace plain

// The fast paths: the same answers, many bytes at a time.
namespace fast {

inline size_t linebreakat(std::string_view text, size_t from) {
    size_t i = from;
#if defined(__SSE2__)
    const char* p = text.data();
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const auto hits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
        if (hits != 0) return i + static_cast<size_t>(std::countr_zero(hits));
    }
#endif
    return plain::linebreakat(text, i);
}

/// Sixty-four bytes at a time: or'ed together for the high bit, compared
/// with zero and the escape character (both rare: which one it was is looked
/// up when either is found), and their line ends a mask of bits walked bit
/// by bit.
template <typename F> textbytes eachlineend(const char* p, size_t at, size_t n, F&& lineend) {
    textbytes seen;
#if defined(__SSE2__)
    const size_t from = at;
    const __m128i zero = _mm_setzero_si128();
    const __m128i esc = _mm_set1_epi8(static_cast<char>(scanparts::escapechar));
    const auto rare = [&](__m128i v) {
        return _mm_or_si128(_mm_cmpeq_epi8(v, zero), _mm_cmpeq_epi8(v, esc));
    };
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const auto ends16 = [&](__m128i v) {
        return static_cast<uint64_t>(static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)))));
    };
    __m128i any = zero, rares = zero;
    for (; at + 64 <= n; at += 64) {
        const auto* q = reinterpret_cast<const __m128i*>(p + at);
        const __m128i a = _mm_loadu_si128(q), b = _mm_loadu_si128(q + 1),
                      c = _mm_loadu_si128(q + 2), d = _mm_loadu_si128(q + 3);
        any = _mm_or_si128(any, _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)));
        rares = _mm_or_si128(
            rares, _mm_or_si128(_mm_or_si128(rare(a), rare(b)), _mm_or_si128(rare(c), rare(d))));
        uint64_t ends = ends16(a) | ends16(b) << 16 | ends16(c) << 32 | ends16(d) << 48;
        for (; ends != 0; ends &= ends - 1) lineend(at + static_cast<size_t>(std::countr_zero(ends)));
    }
    seen.highbyte = _mm_movemask_epi8(any) != 0;
    if (_mm_movemask_epi8(rares) != 0) {
        const std::string_view walked(p + from, at - from);
        seen.nul = walked.find('\0') != std::string_view::npos;
        seen.escape = walked.find(static_cast<char>(scanparts::escapechar)) != std::string_view::npos;
    }
#endif
    const textbytes tail = plain::eachlineend(p, at, n, lineend);
    return {seen.highbyte || tail.highbyte, seen.nul || tail.nul, seen.escape || tail.escape};
}

/// Sixty-four bytes at a time, their words joined before the test: a loop the
/// compiler vectorises. Then eight bytes at a time.
inline bool hashighbyte(std::string_view bytes) {
    constexpr uint64_t high = 0x8080808080808080u;
    constexpr size_t block = 64;
    size_t i = 0;
    for (; i + block <= bytes.size(); i += block) {
        uint64_t joined = 0;
        for (size_t j = 0; j < block; j += 8) {
            uint64_t word;
            std::memcpy(&word, bytes.data() + i + j, 8);
            joined |= word;
        }
        if (joined & high) return true;
    }
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        if (word & high) return true;
    }
    return plain::hashighbyte(bytes.substr(i));
}

/// Sixteen bytes at a time, the rest in one pass without an early exit.
inline bool holdsany(std::string_view text, char a, char b, char c) {
    const char* p = text.data();
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    const __m128i vc = _mm_set1_epi8(c);
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)),
                                         _mm_cmpeq_epi8(v, vc));
        if (_mm_movemask_epi8(hit) != 0) return true;
    }
#endif
    unsigned char found = 0;
    for (; i < text.size(); ++i)
        found |= static_cast<unsigned char>((p[i] == a) | (p[i] == b) | (p[i] == c));
    return found != 0;
}

/// The arrow's ">" looked for sixteen bytes at a time: most lines hold none.
inline size_t findarrow(std::string_view line) {
    const char* p = line.data();
    const size_t n = line.size();
    const auto arrowat = [p](size_t i) { return i >= 2 && p[i - 1] == '-' && p[i - 2] == '-'; };
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i gt = _mm_set1_epi8('>');
    for (; i + 16 <= n; i += 16) {
        auto hits = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), gt)));
        for (; hits != 0; hits &= hits - 1) {
            const size_t at = i + static_cast<size_t>(std::countr_zero(hits));
            if (arrowat(at)) return at - 2;
        }
    }
#endif
    for (; i < n; ++i)
        if (p[i] == '>' && arrowat(i)) return i - 2;
    return std::string_view::npos;
}

/// The look at a row of `n` bytes copied to the start of `n` zeroed bytes
/// from `p`, and `rowreach` more after them: pairs with the zeros never
/// match, and a separator of 0 is not looked for here.
template <size_t n> rowbytes scanbytes(const unsigned char* p, uint8_t sep) {
    static_assert(n < 256, "the digits are counted in a byte");
    const uint8_t alt = scanparts::altsep(sep);
    enum : uint8_t { tab = 1, separator = 2, pair = 4 };
    uint8_t digits = 0, seen = 0;
    // Branch-free over a fixed length, in bytes, with one mark for what is
    // seen: the loop vectorises without a tail.
    for (size_t i = 0; i < n; ++i) {
        const unsigned char b = p[i];
        digits = static_cast<uint8_t>(digits + (static_cast<uint8_t>(b - '0') < 10u));
        const bool haspair = scanparts::filterpair(b, p[i + rowreach]);
        const bool issep = (b == sep) | (b == alt);
        seen |= static_cast<uint8_t>((b == '\t' ? tab : 0) | (issep ? separator : 0) |
                                     (haspair ? pair : 0));
    }
    return {(seen & tab) != 0, digits >= 3, (seen & separator) != 0, (seen & pair) != 0};
}

/// The look at a short row copied into a zeroed block of `n` bytes and
/// `rowreach` more (zeroed whole: a few stores of fixed size).
template <size_t n> rowbytes scancopy(std::string_view text, uint8_t sep) {
    alignas(16) unsigned char block[n + rowreach] = {};
    std::memcpy(block, text.data(), text.size());
    return scanbytes<n>(block, sep);
}

/// Whether the bytes of `text` rounded up to whole blocks of 16, and
/// `rowreach` more, lie in `kept`: the row can then be looked at where it
/// stands.
inline bool inreach(std::string_view text, std::string_view kept) {
    const auto at = reinterpret_cast<uintptr_t>(text.data());
    const auto from = reinterpret_cast<uintptr_t>(kept.data());
    if (kept.empty() || at < from || at - from > kept.size()) return false;
    const size_t blocks = (text.size() + 15) & ~size_t{15};
    return kept.size() - (at - from) >= blocks + rowreach;
}

#if defined(__SSE2__)
/// How many bits `x` has set, counted to three at most: all a test for
/// "three digits or more" needs, without a call for the count.
constexpr size_t atmostthree(unsigned x) {
    const unsigned two = x & (x - 1);
    return size_t{x != 0} + size_t{two != 0} + size_t{(two & (two - 1)) != 0};
}

/// The look at a row of `n` bytes at `p`, sixteen at a time where they
/// stand. The bytes past the row that the blocks take in are read but left
/// out of every count: each test's bits are masked to the row's length (the
/// pair test's to `rowreach` bytes less, since its second letter must lie in
/// the row).
inline rowbytes scanwide(const unsigned char* p, size_t n, uint8_t sep) {
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i sep1 = _mm_set1_epi8(static_cast<char>(sep));
    const __m128i sep2 = _mm_set1_epi8(static_cast<char>(scanparts::altsep(sep)));
    const __m128i fold = _mm_set1_epi8(0x20);
    const __m128i d = _mm_set1_epi8('d'), pp = _mm_set1_epi8('p'), e = _mm_set1_epi8('e'),
                  f = _mm_set1_epi8('f'), c = _mm_set1_epi8('c'), m = _mm_set1_epi8('m');
    size_t digits = 0;
    unsigned tabs = 0, seps = 0, pairs = 0;
    for (size_t k = 0; k < n; k += 16) {
        const auto* at = reinterpret_cast<const __m128i*>(p + k);
        const __m128i v = _mm_loadu_si128(at);
        const __m128i v3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k + rowreach));
        const size_t left = n - k;
        const unsigned keep = left >= 16 ? 0xFFFFu : (1u << left) - 1;
        const unsigned keep3 = left >= 16 + rowreach ? 0xFFFFu
                               : left > rowreach     ? (1u << (left - rowreach)) - 1
                                                     : 0u;
        // A digit: its distance from "0", unsigned, is at most 9.
        const __m128i t = _mm_sub_epi8(v, zero);
        const auto dig = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(t, nine), t)));
        digits += atmostthree(dig & keep);
        tabs |= static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, tab))) & keep;
        seps |= static_cast<unsigned>(_mm_movemask_epi8(
                    _mm_or_si128(_mm_cmpeq_epi8(v, sep1), _mm_cmpeq_epi8(v, sep2)))) &
                keep;
        const __m128i a = _mm_or_si128(v, fold);
        const __m128i b = _mm_or_si128(v3, fold);
        const __m128i de = _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(a, d), _mm_cmpeq_epi8(a, pp)),
                                         _mm_cmpeq_epi8(b, e));
        const __m128i ec = _mm_and_si128(_mm_cmpeq_epi8(a, e), _mm_cmpeq_epi8(b, c));
        const __m128i fm = _mm_and_si128(_mm_cmpeq_epi8(a, f), _mm_cmpeq_epi8(b, m));
        pairs |= static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(de, _mm_or_si128(ec, fm)))) &
                 keep3;
    }
    return {tabs != 0, digits >= 3, seps != 0, pairs != 0};
}
#endif

/// The look at a row. A row of `kept` (the text it was cut from) with room
/// after it is looked at where it stands. Another short row is copied into
/// the smallest zeroed block of 16, 32, 48 or 64 bytes it fits in, with room
/// for the pair test past its end: the scan then has no tail of single bytes.
inline rowbytes rowlook(std::string_view text, uint8_t sep, std::string_view kept) {
#if defined(__SSE2__)
    if (inreach(text, kept))
        return scanwide(reinterpret_cast<const unsigned char*>(text.data()), text.size(), sep);
#else
    (void)kept;
#endif
    const size_t need = text.size() + rowreach;
    if (sep == 0 || need > 64) return plain::rowlook(text, sep);
    if (need <= 16) return scancopy<16>(text, sep);
    if (need <= 32) return scancopy<32>(text, sep);
    if (need <= 48) return scancopy<48>(text, sep);
    return scancopy<64>(text, sep);
}

/// The eight digits tested at once, the first six from a word of bytes 0 to
/// 7, the last two from one of bytes 7 to 10. A digit's byte xor "0" is its
/// value; the separators' bytes are cleared.
inline bool twodigitfields(std::string_view tc, std::array<int64_t, 4>& fields) {
    if constexpr (std::endian::native != std::endian::little) return plain::twodigitfields(tc, fields);
    if (tc.size() != 11) return false;
    // Whether any byte of `x` is more than 9: 9 + 0x76 = 0x7F, the next
    // value sets bit 7.
    const auto abovenine = [](uint64_t x) {
        constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
        constexpr uint64_t to128 = 0x7676767676767676ull;
        constexpr uint64_t high = 0x8080808080808080ull;
        return ((((x & low7) + to128) | x) & high) != 0;
    };
    uint64_t lo = 0;
    uint32_t hi = 0;
    std::memcpy(&lo, tc.data(), sizeof lo);
    std::memcpy(&hi, tc.data() + 7, sizeof hi);
    const uint64_t x = (lo ^ 0x3030303030303030ull) & 0xFFFF00FFFF00FFFFull;
    const uint64_t y = (hi ^ 0x30303030u) & 0xFFFF0000u;
    if (abovenine(x) || abovenine(y)) return false;
    const auto pair = [](uint64_t w, unsigned at) {
        return static_cast<int64_t>(((w >> (8 * at)) & 0xFF) * 10 + ((w >> (8 * at + 8)) & 0xFF));
    };
    fields = {pair(x, 0), pair(x, 3), pair(x, 6), pair(y, 2)};
    return true;
}

} // namespace fast

// The kernels the program uses.

inline size_t linebreakat(std::string_view text, size_t from) {
    if constexpr (fastpaths) return fast::linebreakat(text, from);
    return plain::linebreakat(text, from);
}

template <typename F> textbytes eachlineend(const char* p, size_t at, size_t n, F&& lineend) {
    if constexpr (fastpaths) return fast::eachlineend(p, at, n, lineend);
    return plain::eachlineend(p, at, n, lineend);
}

/// What a look at every byte of a text finds.
inline textbytes lookat(std::string_view bytes) {
    return eachlineend(bytes.data(), 0, bytes.size(), [](size_t) {});
}

inline bool hashighbyte(std::string_view bytes) {
    if constexpr (fastpaths) return fast::hashighbyte(bytes);
    return plain::hashighbyte(bytes);
}

inline bool holdsany(std::string_view text, char a, char b, char c) {
    if constexpr (fastpaths) return fast::holdsany(text, a, b, c);
    return plain::holdsany(text, a, b, c);
}

inline size_t findarrow(std::string_view line) {
    if constexpr (fastpaths) return fast::findarrow(line);
    return plain::findarrow(line);
}

/// The look at a row cut from `kept`, the text it lies in (empty when it
/// lies in none).
inline rowbytes rowlook(std::string_view text, uint8_t sep, std::string_view kept) {
    if constexpr (fastpaths) return fast::rowlook(text, sep, kept);
    return plain::rowlook(text, sep);
}

inline bool twodigitfields(std::string_view tc, std::array<int64_t, 4>& fields) {
    if constexpr (fastpaths) return fast::twodigitfields(tc, fields);
    return plain::twodigitfields(tc, fields);
}

} // namespace tarvok
