#include "import/parser.hpp"

#include "io/prefault.hpp"
#include "text/splitters.hpp"
#include "text/textutil.hpp"
#include "timecode/splittc.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvok {

std::optional<tcstyle> Findtc(std::string_view line) {
    int count = 0;
    for (char ch : line) {
        auto b = static_cast<uint8_t>(ch);
        switch (vxsr::chartype(b)) {
        case vxsr::charclass::digit:
            count = count < 6 ? count + 1 : 0;
            break;
        case vxsr::charclass::colon:
        case vxsr::charclass::blank:
            if (count == 6) return tcstyle{b == ':' ? 1 : b == ';' ? 2 : 3, b};
            if (count != 2 && count != 4) count = 0;
            break;
        default:
            count = 0;
            break;
        }
    }
    return std::nullopt;
}

void Replacetab(std::string& text) {
    std::replace(text.begin(), text.end(), '\t', '|');
}

namespace {

// Scans the rows with the analysis' own tests; each keeps the style of every
// timecode it finds, as the analysis requires.
class rowscan {
public:
    rowscan(const rowlist& rows, int32_t cuelen, analysis& st)
        : rows_(rows), cuelen_(cuelen), st_(st) {}

    int32_t last() const { return static_cast<int32_t>(rows_.size()) - 1; }

    bool hastc(int32_t row) {
        auto style = Findtc(rows_[static_cast<size_t>(row)]);
        if (!style) return false;
        st_.tcformat = style->format;
        st_.tcsep = style->sep;
        return true;
    }

    bool hasqnum(int32_t row) const {
        std::string line(rows_[static_cast<size_t>(row)]);
        return !vxsr::splitqnum(line, cuelen_).empty();
    }

    /// The first row from `from` to the last that passes the test, or -1.
    template <class test> int32_t find(int32_t from, test t) {
        for (int32_t r = std::max(from, 0); r <= last(); ++r)
            if (t(r)) return r;
        return -1;
    }
    int32_t findtc(int32_t from) {
        return find(from, [this](int32_t r) { return hastc(r); });
    }
    int32_t findqnum(int32_t from) {
        return find(from, [this](int32_t r) { return hasqnum(r); });
    }
    /// The row before the next timecode row below `row`, or the last row.
    int32_t endbeforetc(int32_t row) {
        int32_t next = findtc(row + 1);
        return next < 0 ? last() : next - 1;
    }
    int32_t endbeforeqnum(int32_t row) {
        int32_t next = findqnum(row + 1);
        return next < 0 ? last() : next - 1;
    }

    std::string_view row(int32_t r) const { return rows_[static_cast<size_t>(r)]; }

private:
    const rowlist& rows_;
    int32_t cuelen_;
    analysis& st_;
};

} // namespace

std::string_view cuelayoutname(int32_t layout) {
    switch (layout) {
    case layout_numberfirst:
        return "number-first";
    case layout_timecodefirst:
        return "timecode-first";
    default:
        return "no-number";
    }
}

std::optional<std::string> initialparse(const rowlist& rows, int32_t cuelen, analysis& st) {
    st.qnum1st = layout_nonumber;
    if (rows.empty()) return std::nullopt;
    rowscan scan(rows, cuelen, st);

    int32_t qnumrow = scan.findqnum(st.q1start);
    if (qnumrow >= 0)
        st.qnum1st = layout_numberfirst;
    else
        qnumrow = 0;
    int32_t tcrow = std::max(scan.findtc(st.q1start), 0);

    std::string line(scan.row(tcrow));
    std::string starttc = vxsr::splittc(line, st.tcsep);

    if (st.qnum1st == layout_numberfirst && tcrow < qnumrow) st.qnum1st = layout_timecodefirst;

    switch (st.qnum1st) {
    case layout_nonumber:
        st.q1start = tcrow;
        st.q1end = scan.endbeforetc(tcrow);
        break;
    case layout_numberfirst:
        st.q1start = qnumrow;
        st.q1end = scan.endbeforeqnum(qnumrow);
        break;
    default:
        st.q1start = tcrow;
        st.q1end = scan.endbeforetc(qnumrow);
        break;
    }

    if (tcrow < st.q1end) {
        st.out2 = false;
        for (int32_t r = tcrow + 1; r <= st.q1end && !st.out2; ++r) st.out2 = scan.hastc(r);
    }
    return starttc;
}

namespace {

/// ASCII letters folded to lower case, without a branch, so that the loop vectorises.
void foldcase(const char* in, char* out, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(in[i]);
        out[i] = static_cast<char>(c + ((static_cast<unsigned char>(c - 'A') < 26u) << 5));
    }
}

/// What one look at a row's bytes tells the line filter and the Build.
struct rowbytes {
    bool tabs = false;       ///< it holds a tab
    bool manydigits = false; ///< three digits or more: maybe a cue number
    bool seps = false;       ///< it holds the timecode separator or its other form
    /// It holds a letter pair of the line filter's fixed words: each has a
    /// known letter three bytes after its first ("d..e", "p..e", "e..c",
    /// "f..m"), in either case, and a row without any of these pairs holds none.
    bool pairs = false;
};

/// The separator's other form: ":" and ";" stand for each other.
constexpr uint8_t altsep(uint8_t sep) {
    return sep == ':' ? ';' : sep == ';' ? ':' : sep;
}

/// Whether bytes `b` and `b3` (three bytes after it) are one of the line
/// filter's letter pairs, in either case: or'ed with 0x20, an ASCII letter
/// matches its lower case only.
constexpr bool filterpair(unsigned char b, unsigned char b3) {
    const auto a = static_cast<unsigned char>(b | 0x20u);
    const auto c = static_cast<unsigned char>(b3 | 0x20u);
    return ((a == 'd') & (c == 'e')) | ((a == 'p') & (c == 'e')) | ((a == 'e') & (c == 'c')) |
           ((a == 'f') & (c == 'm'));
}

/// The look at a row copied to the start of `n` zeroed bytes from `p`, and
/// three more after them: pairs with the zeros never match, and a separator
/// of 0 is not looked for here.
template <size_t n> rowbytes scanbytes(const unsigned char* p, uint8_t sep) {
    static_assert(n < 256, "the digits are counted in a byte");
    const uint8_t alt = altsep(sep);
    enum : uint8_t { tab = 1, separator = 2, pair = 4 };
    uint8_t digits = 0, seen = 0;
    // Branch-free over a fixed length, in bytes, with one mark for what is
    // seen: the loop vectorises without a tail.
    for (size_t i = 0; i < n; ++i) {
        const unsigned char b = p[i];
        digits = static_cast<uint8_t>(digits + (static_cast<uint8_t>(b - '0') < 10u));
        const bool haspair = filterpair(b, p[i + 3]);
        const bool issep = (b == sep) | (b == alt);
        seen |= static_cast<uint8_t>((b == '\t' ? tab : 0) | (issep ? separator : 0) |
                                     (haspair ? pair : 0));
    }
    return {(seen & tab) != 0, digits >= 3, (seen & separator) != 0, (seen & pair) != 0};
}

/// The same look at a row of any length, byte by byte in two passes.
rowbytes scanlong(std::string_view text, uint8_t sep) {
    const uint8_t alt = altsep(sep);
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    uint32_t digits = 0;
    uint8_t tabs = 0, seps = 0, hit = 0;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char b = p[i];
        digits += static_cast<uint32_t>(static_cast<uint8_t>(b - '0') < 10u);
        tabs |= static_cast<uint8_t>(b == '\t');
        seps |= static_cast<uint8_t>((b == sep) | (b == alt));
    }
    for (size_t i = 0; i + 3 < n; ++i) hit |= static_cast<uint8_t>(filterpair(p[i], p[i + 3]));
    return {tabs != 0, digits >= 3 || n > UINT32_MAX, seps != 0, hit != 0};
}

/// The look at a short row copied into a zeroed block of `n` bytes and
/// three more (zeroed whole: a few stores of fixed size).
template <size_t n> rowbytes scancopy(std::string_view text, uint8_t sep) {
    constexpr size_t pad = 3;
    alignas(16) unsigned char block[n + pad] = {};
    std::memcpy(block, text.data(), text.size());
    return scanbytes<n>(block, sep);
}

#if defined(__SSE2__)
/// Whether the bytes of `text` rounded up to whole blocks of 16, and three
/// more, lie in `kept`: the row can then be looked at where it stands.
bool inreach(std::string_view text, std::string_view kept) {
    const auto at = reinterpret_cast<uintptr_t>(text.data());
    const auto from = reinterpret_cast<uintptr_t>(kept.data());
    if (kept.empty() || at < from || at - from > kept.size()) return false;
    const size_t blocks = (text.size() + 15) & ~size_t{15};
    return kept.size() - (at - from) >= blocks + 3;
}

/// How many bits `x` has set, counted to three at most: all a test for
/// "three digits or more" needs, without a call for the count.
constexpr size_t atmostthree(unsigned x) {
    const unsigned two = x & (x - 1);
    return size_t{x != 0} + size_t{two != 0} + size_t{(two & (two - 1)) != 0};
}

/// The look at a row of `n` bytes at `p`, sixteen at a time where they
/// stand. The bytes past the row that the blocks take in are read but left
/// out of every count: each test's bits are masked to the row's length (the
/// pair test's to three bytes less, since its second letter must lie in the row).
rowbytes scanwide(const unsigned char* p, size_t n, uint8_t sep) {
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i sep1 = _mm_set1_epi8(static_cast<char>(sep));
    const __m128i sep2 = _mm_set1_epi8(static_cast<char>(altsep(sep)));
    const __m128i fold = _mm_set1_epi8(0x20);
    const __m128i d = _mm_set1_epi8('d'), pp = _mm_set1_epi8('p'), e = _mm_set1_epi8('e'),
                  f = _mm_set1_epi8('f'), c = _mm_set1_epi8('c'), m = _mm_set1_epi8('m');
    size_t digits = 0;
    unsigned tabs = 0, seps = 0, pairs = 0;
    for (size_t k = 0; k < n; k += 16) {
        const auto* at = reinterpret_cast<const __m128i*>(p + k);
        const __m128i v = _mm_loadu_si128(at);
        const __m128i v3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k + 3));
        const size_t left = n - k;
        const unsigned keep = left >= 16 ? 0xFFFFu : (1u << left) - 1;
        const unsigned keep3 = left >= 19 ? 0xFFFFu : left > 3 ? (1u << (left - 3)) - 1 : 0u;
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

/// The look at a row. A row of `kept` with room after it is looked at where
/// it stands. Another short row is copied into the smallest zeroed block of
/// 16, 32, 48 or 64 bytes it fits in, with room for the pair test past its
/// end: the scan then has no tail of single bytes.
rowbytes scanrow(std::string_view text, uint8_t sep, std::string_view kept) {
#if defined(__SSE2__)
    if (inreach(text, kept))
        return scanwide(reinterpret_cast<const unsigned char*>(text.data()), text.size(), sep);
#else
    (void)kept;
#endif
    constexpr size_t pad = 3;
    const size_t need = text.size() + pad;
    if (sep == 0 || need > 64) return scanlong(text, sep);
    if (need <= 16) return scancopy<16>(text, sep);
    if (need <= 32) return scancopy<32>(text, sep);
    if (need <= 48) return scancopy<48>(text, sep);
    return scancopy<64>(text, sep);
}

// The Build's line filter. The line is folded to lower case once, into a
// buffer kept from line to line, and each excluding word is looked for in it:
// the same test as a case-ignoring search for every word, without folding the
// line once per word.
class linefilter {
public:
    explicit linefilter(const buildoptions& opt) : opt_(opt), year_(asciilower(opt.syear)) {}

    /// Whether the row is left out; `pairs` is what `rowbytes` says of it.
    /// Inline for the usual row, which holds none of the letter pairs.
    bool skip(std::string_view line, bool pairs) {
        if (line.empty()) return true;
        if (!pairs && pairsdecide_) return false;
        return holdsword(line);
    }

private:
    /// Whether the row holds an excluding word.
    bool holdsword(std::string_view line) {
        lower_.resize(line.size());
        foldcase(line.data(), lower_.data(), line.size());
        const std::string_view l(lower_);
        if (!opt_.fdate && l.find("date") != std::string_view::npos) return true;
        if (!opt_.fyear && !year_.empty() && l.find(year_) != std::string_view::npos) return true;
        if (!opt_.fpage && l.find("page") != std::string_view::npos) return true;
        return l.find("edicue") != std::string_view::npos ||
               l.find("frame rate") != std::string_view::npos;
    }

    const buildoptions& opt_;
    std::string year_;
    /// No year to look for: a row without the fixed words' letter pairs is kept.
    bool pairsdecide_ = opt_.fyear || year_.empty();
    std::string lower_;
};

} // namespace

bool skipline(std::string_view line, const buildoptions& opt) {
    return linefilter(opt).skip(line, scanlong(line, ':').pairs);
}

namespace {

/// As many cues as `rows` rows give when every cue takes as many rows as the first.
size_t cuesasfirst(size_t rows, const analysis& layout) {
    const int64_t first = int64_t{layout.q1end} - layout.q1start + 1;
    const size_t rowspercue = first > 0 ? static_cast<size_t>(first) : 1;
    return rows / rowspercue;
}

/// About as many cues as `rows` rows give when every cue takes as many rows
/// as the first (a sixteenth more, for cues shorter than the first): room
/// made once, so that a long list is not moved as it grows. Never more than
/// one cue per row and one more, the most a Build can find.
size_t cuesexpected(size_t rows, const analysis& layout) {
    const size_t expected = cuesasfirst(rows, layout);
    return std::min(expected + expected / 16 + 1, rows + 1);
}

// The cue being filled, the list's last, while the Build walks the rows. Pieces found as they
// stand in a row of `kept` (a text the list keeps) are views of it; made
// texts are copies the list keeps.
class cuebuilder {
public:
    cuebuilder(cuelist& out, std::string_view kept) : out_(out), kept_(kept) {
        out_.append();
    }

    /// Takes a trimmed row in; `kind` is what `rowbytes` says of it.
    void row(std::string_view text, const rowbytes& kind, const analysis& layout, int32_t cuelen) {
        const bool inkept = !text.empty() && text.data() >= kept_.data() &&
                            text.data() + text.size() <= kept_.data() + kept_.size();
        row_ = inkept ? text : std::string_view();
        const bool maytc = kind.seps && text.size() >= timecodebytes;
        if (!kind.tabs && !kind.manydigits && !maytc) {
            // Neither splitter can find anything: the row (trimmed) is text as it stands.
            addtext(text);
            return;
        }
        if (const std::optional<timecoderow> t = timecodesonly(text, layout.tcsep)) {
            // The splitters' findings, seen where they stand in the row.
            const std::string_view tc = text.substr(t->in, timecodebytes);
            const std::string_view tc2 =
                t->hasout ? text.substr(t->out, timecodebytes) : std::string_view();
            timecodes(tc, t->in, tc2, t->out, layout);
            const std::string_view lead = text.substr(0, t->lead);
            const bool isnumber = lead.size() >= 3 && vxsr::qnumfits(lead.size(), cuelen);
            number(isnumber ? lead : std::string_view(), layout);
            addtext(isnumber ? std::string_view() : lead);
            return;
        }
        // One buffer for every row: the splitters cut it where it stands.
        std::string& line = line_;
        line.assign(text);
        if (kind.tabs) Replacetab(line);
        // Where each timecode stands in the row, for its view: the line keeps
        // the row's length until the first is cut out of it, and the second,
        // when nothing before it was trimmed, stands 11 bytes further on in the
        // row when it follows the first.
        size_t at = 0;
        const std::string tc = vxsr::splittc(line, layout.tcsep, at);
        if (!tc.empty()) {
            const size_t first = at;
            const std::string tc2 = vxsr::splittc(line, layout.tcsep, at);
            timecodes(tc, first, tc2, at >= first ? at + tc.size() : at, layout);
        }
        number(vxsr::splitqnum(line, cuelen), layout);
        addtext(trim(line));
    }

    /// Ends the current cue and starts the next.
    void close(bool numbering) {
        finish(numbering);
        out_.append();
    }

    /// Ends the current cue, the list's last (each is filled where it
    /// stands); with numbering, a cue without a number gets its position.
    void finish(bool numbering) {
        const size_t q = out_.size() - 1;
        out_.setkept(q, &cuedata::qline1, text_);
        text_.clear();
        if (numbering && out_[q].qnum.empty())
            out_.setkept(q, &cuedata::qnum, std::to_string(out_.size()));
        hasnum_ = hasin_ = hasout_ = false;
    }

private:
    static constexpr size_t timecodebytes = 11;

    /// A row that holds only one or two timecodes with ":" or ";" between
    /// their fields, blanks between them, and maybe digits and blanks before
    /// them: "10001    01:00:00:00    01:00:00:05". Where its pieces stand.
    struct timecoderow {
        size_t lead = 0; ///< bytes of the digits before the first timecode
        size_t in = 0;   ///< where the first timecode starts
        size_t out = 0;  ///< where the second starts
        bool hasout = false;
    };

    /// Whether `text` at `at` is a timecode "dd?dd?dd?dd" with each "?" ":" or ";".
    static bool timecodeat(std::string_view text, size_t at) {
        if (text.size() < at + timecodebytes) return false;
        const char* p = text.data() + at;
        for (size_t i = 0; i < timecodebytes; ++i) {
            const bool ok = i % 3 == 2 ? (p[i] == ':' || p[i] == ';') : isdigitchar(p[i]);
            if (!ok) return false;
        }
        return true;
    }

    static size_t skipblanks(std::string_view text, size_t at) {
        while (at < text.size() && text[at] == ' ') ++at;
        return at;
    }

    /// The row's pieces when it is a timecode row of that plain form and the
    /// separator is ":" or ";": the splitters would find these timecodes, and
    /// the digits before them, as they stand.
    static std::optional<timecoderow> timecodesonly(std::string_view text, uint8_t sep) {
        if (sep != ':' && sep != ';') return std::nullopt;
        timecoderow t;
        if (!timecodeat(text, 0)) {
            while (t.lead < text.size() && isdigitchar(text[t.lead])) ++t.lead;
            if (t.lead == 0 || t.lead >= text.size() || text[t.lead] != ' ') return std::nullopt;
            t.in = skipblanks(text, t.lead);
            if (!timecodeat(text, t.in)) return std::nullopt;
        }
        const size_t end = t.in + timecodebytes;
        if (end == text.size()) return t;
        t.out = skipblanks(text, end);
        if (t.out == end || t.out + timecodebytes != text.size() || !timecodeat(text, t.out))
            return std::nullopt;
        t.hasout = true;
        return t;
    }

    /// The row's timecodes, `tc` at `at` and maybe `tc2` at `at2` in the
    /// row: an in time starts a new cue unless it is the out time the cue
    /// still waits for on a line of its own.
    void timecodes(std::string_view tc, size_t at, std::string_view tc2, size_t at2,
                   const analysis& layout) {
        if (tc.empty()) return;
        if (hasin_ && layout.out2 && !hasout_) {
            put(&cuedata::qout, tc, at);
            hasout_ = true;
        } else {
            if (hasin_) close(true);
            put(&cuedata::qin, tc, at);
            hasin_ = true;
        }
        if (!tc2.empty()) {
            put(&cuedata::qout, tc2, at2);
            hasout_ = true;
        }
    }

    /// The row's cue number: it starts a new cue when the current one has
    /// a number and an in time (and its out time, when that has a line of its own).
    void number(std::string_view qn, const analysis& layout) {
        if (qn.empty()) return;
        const bool maystart = hasout_ || !layout.out2;
        if (maystart && hasnum_ && hasin_) close(false);
        put(&cuedata::qnum, qn);
        hasnum_ = true;
    }

    void addtext(std::string_view rest) {
        if (rest.empty()) return;
        text_ += '|';
        text_ += rest;
    }

    /// A field of the current cue set to a piece of the current row: viewed
    /// where the row holds it, else copied. `hint` is where it most likely
    /// stands in the row.
    void put(cuetext cuedata::*field, std::string_view piece,
             size_t hint = std::string_view::npos) {
        const size_t q = out_.size() - 1;
        if (piece.size() > cuetext::inlinemax && hint < row_.size() &&
            hint + piece.size() <= row_.size()) {
            // A piece seen where it stands in the row is that place itself.
            const std::string_view there = row_.substr(hint, piece.size());
            if (piece.data() == there.data() || there == piece) {
                out_.setview(q, field, there);
                return;
            }
        }
        const size_t at =
            piece.size() > cuetext::inlinemax ? row_.find(piece) : std::string_view::npos;
        if (at != std::string_view::npos)
            out_.setview(q, field, row_.substr(at, piece.size()));
        else
            out_.setkept(q, field, piece);
    }

    cuelist& out_;
    std::string_view kept_;
    std::string_view row_;
    std::string text_;
    std::string line_;
    bool hasnum_ = false, hasin_ = false, hasout_ = false;
};

} // namespace

std::optional<cuelist> parselist(const rowlist& rows, size_t first, const analysis& layout,
                                 const buildoptions& opt, int32_t cuelen, const progress& report) {
    const size_t total = rows.size() - std::min(first, rows.size());
    cuelist cues;
    cues.reserve(cuesexpected(total, layout));
    // The cues' pages made present on another core while the rows are read:
    // those of fifteen sixteenths of the cues the first cue's rows promise,
    // fewer than the list fills unless its cues run longer than the first,
    // so that pages the list leaves unused are seldom made present.
    const size_t asfirst = cuesasfirst(total, layout);
    const prefault ahead(cues.data(), (asfirst - asfirst / 16) * sizeof(cuedata));
    cues.keep(rows.kept());
    const std::string_view kept = rows.kept() ? std::string_view(*rows.kept()) : std::string_view();
    cuebuilder builder(cues, kept);
    linefilter filter(opt);
    uint32_t start = first < rows.size() ? rows.startof(first) : 0;
    for (size_t r = first; r < rows.size(); ++r) {
        if (report && (r - first) % progressstride == 0 && !report(r - first, total))
            return std::nullopt;
        const std::string_view line = trim(rows.walk(r, start));
        const rowbytes kind = scanrow(line, layout.tcsep, kept);
        if (filter.skip(line, kind.pairs)) continue;
        builder.row(line, kind, layout, cuelen);
    }
    builder.finish(true);
    return cues;
}

} // namespace tarvok
