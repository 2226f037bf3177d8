#include "import/textintake.hpp"

#include "io/plaintext.hpp"
#include "io/textdecode.hpp"
#include "text/textutil.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvok {

std::optional<std::string> textfileproblem(std::string_view text) {
    if (text.empty()) return "the file is empty";
    return nulproblem(text);
}

namespace {

/// About as many rows as the text holds, from the line ends in its first
/// 64 KiB (LFs, or CRs where there are none), and a little more: room made
/// once, so that a long list is not moved as it grows. The list grows past
/// it where the rest of the text has shorter lines.
size_t rowsexpected(std::string_view text) {
    constexpr size_t sample = 64 * 1024;
    const std::string_view head = text.substr(0, sample);
    size_t ends = static_cast<size_t>(std::count(head.begin(), head.end(), '\n'));
    if (ends == 0) ends = static_cast<size_t>(std::count(head.begin(), head.end(), '\r'));
    if (head.size() == text.size()) return ends + 1;
    const size_t scaled = ends * (text.size() / head.size() + 1);
    return scaled + scaled / 16 + 16;
}

/// The line from `from` to `to` of the kept text at `p`, trimmed, as a row
/// unless it is blank.
inline void pushtrimmed(rowlist& rows, const char* p, size_t from, size_t to) {
    while (from < to && iswhite(p[from])) ++from;
    while (to > from && iswhite(p[to - 1])) --to;
    if (from < to) rows.pushkept(from, to - from);
}

/// Walks the bytes at `p` from `at` to `n`, telling in `seen` what they hold:
/// sixty-four at a time where the machine can, the bytes or'ed together for
/// the high bit and compared with zero for NUL, `block(at, a, b, c, d)` told
/// each block's four loads; then one at a time, `tail(at, byte)` told each.
template <typename whole, typename single>
void walkbytes(const char* p, size_t at, size_t n, textbytes& seen, whole&& block,
               single&& tail) {
    seen = {};
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    __m128i any = zero, zeros = zero;
    for (; at + 64 <= n; at += 64) {
        const auto* q = reinterpret_cast<const __m128i*>(p + at);
        const __m128i a = _mm_loadu_si128(q), b = _mm_loadu_si128(q + 1),
                      c = _mm_loadu_si128(q + 2), d = _mm_loadu_si128(q + 3);
        any = _mm_or_si128(any, _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)));
        zeros = _mm_or_si128(zeros, _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(a, zero),
                                                              _mm_cmpeq_epi8(b, zero)),
                                                 _mm_or_si128(_mm_cmpeq_epi8(c, zero),
                                                              _mm_cmpeq_epi8(d, zero))));
        block(at, a, b, c, d);
    }
    seen.highbyte = _mm_movemask_epi8(any) != 0;
    seen.nul = _mm_movemask_epi8(zeros) != 0;
#else
    (void)block;
#endif
    for (; at < n; ++at) {
        const auto c = static_cast<unsigned char>(p[at]);
        seen.highbyte |= c >= 0x80;
        seen.nul |= c == 0;
        tail(at, c);
    }
}

} // namespace

rowlist rawlines(const kepttext& text, textbytes& seen) {
    if (!text.owner) return rawlines(kepttext::copy(text.text), seen);
    rowlist rows(text);
    rows.reserve(rowsexpected(text.text));
    // Places are counted from the start of the kept text.
    const size_t base = static_cast<size_t>(text.text.data() - text.owner->data());
    const char* p = text.owner->data();
    // Every CR and every LF ends a line here: the empty line between the two
    // bytes of a CR LF is blank, and dropped as every blank line is.
    const size_t n = base + text.text.size();
    size_t start = base;
    const auto lineend = [&](size_t end) {
        pushtrimmed(rows, p, start, end);
        start = end + 1;
    };
#if defined(__SSE2__)
    // A block's line ends as a mask of bits, walked bit by bit.
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const auto ends16 = [&](__m128i v) {
        return static_cast<uint64_t>(static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)))));
    };
    const auto block = [&](size_t at, __m128i a, __m128i b, __m128i c, __m128i d) {
        uint64_t ends = ends16(a) | ends16(b) << 16 | ends16(c) << 32 | ends16(d) << 48;
        while (ends != 0) {
            lineend(at + static_cast<size_t>(std::countr_zero(ends)));
            ends &= ends - 1;
        }
    };
#else
    const auto block = [](size_t, auto...) {};
#endif
    walkbytes(p, base, n, seen, block, [&](size_t at, unsigned char c) {
        if (c == '\n' || c == '\r') lineend(at);
    });
    pushtrimmed(rows, p, start, n);
    return rows;
}

rowlist rawlines(const kepttext& text) {
    textbytes seen;
    return rawlines(text, seen);
}

rowlist rawlines(std::string_view text) {
    return rawlines(kepttext::copy(text));
}

textbytes lookat(std::string_view bytes) {
    textbytes seen;
    walkbytes(bytes.data(), 0, bytes.size(), seen, [](size_t, auto...) {},
              [](size_t, unsigned char) {});
    return seen;
}

std::string_view takenasis(std::string_view bytes, const textbytes& seen, textenc choice) {
    if (seen.highbyte || seen.nul || bytes.empty()) return {};
    return asciiencoding(choice);
}

std::optional<std::string> decodedproblem(std::string_view text, bool converted,
                                          const textbytes& seen) {
    if (!converted && !seen.nul && !text.empty()) return std::nullopt;
    return textfileproblem(text);
}

textintake intaketext(std::string&& bytes, textenc choice) {
    const kepttext read = kepttext::keep(std::move(bytes), std::string_view());
    const kepttext whole{read.owner, *read.owner};
    textbytes seen;
    textintake out;
    out.rows = rawlines(whole, seen);
    if (const std::string_view asis = takenasis(whole.text, seen, choice); !asis.empty()) {
        // Nothing to decode: the rows cut from the bytes stand.
        out.encoding = asis;
        return out;
    }
    std::string storage;
    const decodedview text = decodebytes(whole.text, choice, storage);
    out.encoding = text.encoding;
    const bool converted = !storage.empty() && text.text.data() == storage.data();
    if (auto problem = decodedproblem(text.text, converted, seen)) {
        out.problem = std::move(problem);
        out.rows = rowlist();
        return out;
    }
    // Text taken as it stands, all of it: the rows stand too.
    if (text.text.data() == whole.text.data() && text.text.size() == whole.text.size()) return out;
    const kepttext decoded = converted ? kepttext::keep(std::move(storage), text.text)
                                 : kepttext{read.owner, text.text};
    out.rows = rowlist();
    out.rows = rawlines(decoded);
    return out;
}

} // namespace tarvok
