#include "import/parser.hpp"

#include "import/cueword.hpp"
#include "import/pagefurniture.hpp"
#include "import/printedrows.hpp"
#include "import/tcwords.hpp"
#include "text/scan.hpp"
#include "text/splitters.hpp"
#include "text/textutil.hpp"
#include "timecode/splittc.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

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

    /// Whether the row holds a cue number where one may stand: at the row's
    /// start, right after the timecodes it starts with, or anywhere in a
    /// row that holds a timecode; once the place of the first is known
    /// (`setplace`), only at that place.
    bool hasqnum(int32_t row) const {
        const std::string_view text = rows_[static_cast<size_t>(row)];
        const bool atstart = iscuenumberword(firstword(trim(text)), cuelen_);
        const bool aftertc = iscuenumberword(firstword(aftertimecodes(text, st_.tcsep)), cuelen_);
        switch (place_) {
        case numberplace::rowstart:
            return atstart;
        case numberplace::aftertimecodes:
            return aftertc;
        case numberplace::timecoderows:
            break;
        case numberplace::anyrow:
            if (atstart || aftertc) return true;
            break;
        }
        if (!Findtc(text)) return false;
        std::string line(text);
        return !vxsr::splitqnum(line, cuelen_).empty();
    }
    void setplace(numberplace place) { place_ = place; }

    /// Whether the row is a page header or footer, which no search reads.
    bool furniture(int32_t row) const {
        return std::binary_search(st_.furniture.begin(), st_.furniture.end(),
                                  static_cast<uint32_t>(row));
    }

    /// The first row from `from` to the last that passes the test, or -1.
    template <class test> int32_t find(int32_t from, test t) const {
        for (int32_t r = std::max(from, 0); r <= last(); ++r)
            if (!furniture(r) && t(r)) return r;
        return -1;
    }
    int32_t findtc(int32_t from) {
        return find(from, [this](int32_t r) { return hastc(r); });
    }
    int32_t findqnum(int32_t from) const {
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

    /// Whether the cue that starts at row `head` has a timecode row below
    /// its first one: its out time on a row of its own. The cue ends before
    /// the next number row (numbers first) or before the next timecode row
    /// below its number (timecodes first). The style the analysis keeps is
    /// not changed.
    bool outtimebelow(int32_t head, int32_t layout) const {
        const auto timed = [this](int32_t r) {
            return !furniture(r) && Findtc(row(r)).has_value();
        };
        int32_t tcrow = head;
        while (tcrow <= last() && !timed(tcrow)) ++tcrow;
        int32_t end = last();
        const int32_t numrow = findqnum(head + 1);
        if (layout == layout_numberfirst) {
            if (numrow >= 0) end = numrow - 1;
        } else {
            const int32_t from = std::max(numrow, head) + 1;
            for (int32_t r = from; r <= last(); ++r)
                if (timed(r)) {
                    end = r - 1;
                    break;
                }
        }
        for (int32_t r = tcrow + 1; r <= end; ++r)
            if (timed(r)) return true;
        return false;
    }

private:
    const rowlist& rows_;
    int32_t cuelen_;
    analysis& st_;
    numberplace place_ = numberplace::anyrow;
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

namespace {

/// Where the cue number of a row stands: its first word, the first word
/// after the timecodes it starts with, or elsewhere.
numberplace placeof(std::string_view row, int32_t cuelen, uint8_t sep) {
    row = trim(row);
    if (iscuenumberword(firstword(row), cuelen)) return numberplace::rowstart;
    const std::string_view rest = aftertimecodes(row, sep);
    if (rest.size() < row.size() && iscuenumberword(firstword(rest), cuelen))
        return numberplace::aftertimecodes;
    return numberplace::timecoderows;
}

} // namespace

namespace {

/// The columns of a list laid out as a table. The rows that repeat its
/// heading row below it (on each page), with the rows above it that repeat
/// those above the heading (a title), are read as page headers.
void findcolumns(const rowlist& rows, int32_t cuelen, analysis& st) {
    const listtable table =
        findtable(rows, {st.q1start, st.q1end, &st.furniture, cuelen, st.tcsep});
    st.columns = table.columns;
    if (table.headingrow < 0) return;
    const auto headingrow = static_cast<size_t>(table.headingrow);
    const std::string heading = furniturekey(rows[headingrow]);
    constexpr size_t titlerows = 3;
    std::vector<uint32_t> repeats;
    for (size_t r = headingrow + 1; r < rows.size(); ++r) {
        if (furniturekey(rows[r]) != heading) continue;
        for (size_t k = std::min({titlerows, headingrow, r - headingrow - 1}); k > 0; --k)
            if (furniturekey(rows[r - k]) == furniturekey(rows[headingrow - k]))
                repeats.push_back(static_cast<uint32_t>(r - k));
        repeats.push_back(static_cast<uint32_t>(r));
    }
    if (repeats.empty()) return;
    std::vector<uint32_t> merged;
    std::set_union(st.furniture.begin(), st.furniture.end(), repeats.begin(), repeats.end(),
                   std::back_inserter(merged));
    st.furniture = std::move(merged);
}

} // namespace

namespace {

/// Whether a row gives a timecode a label: words ending in ":" before its
/// first digit ("Start: 01:00:00:00", "First frame: 00:59:58:00").
bool labelledtimecode(std::string_view row) {
    const std::string_view label = trim(row.substr(0, row.find_first_of("0123456789")));
    return label.size() > 1 && label.back() == ':' &&
           std::any_of(label.begin(), label.end(),
                       [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; });
}

} // namespace

std::optional<std::string> initialparse(const rowlist& rows, int32_t cuelen, analysis& st) {
    st.qnum1st = layout_nonumber;
    st.furniture = findfurniture(rows);
    if (rows.empty()) return std::nullopt;
    rowscan scan(rows, cuelen, st);

    int32_t qnumrow = scan.findqnum(st.q1start);
    if (qnumrow >= 0)
        st.qnum1st = layout_numberfirst;
    else
        qnumrow = 0;
    int32_t tcrow = std::max(scan.findtc(st.q1start), 0);
    // A header that names a timecode above the first number ("Start:
    // 01:00:00:00") is no cue's.
    while (st.qnum1st == layout_numberfirst && tcrow < qnumrow &&
           labelledtimecode(scan.row(tcrow))) {
        const int32_t next = scan.findtc(tcrow + 1);
        if (next < 0) break;
        tcrow = next;
    }

    std::string line(scan.row(tcrow));
    std::string starttc = vxsr::splittc(line, st.tcsep);

    if (st.qnum1st == layout_numberfirst && tcrow < qnumrow) st.qnum1st = layout_timecodefirst;
    // Without a number where one may stand, digits elsewhere are no number either.
    st.numplace = st.qnum1st == layout_nonumber ? numberplace::timecoderows
                                                : placeof(scan.row(qnumrow), cuelen, st.tcsep);
    scan.setplace(st.numplace);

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

    st.out2second = false;
    if (tcrow < st.q1end) {
        st.out2 = false;
        for (int32_t r = tcrow + 1; r <= st.q1end && !st.out2; ++r)
            st.out2 = !scan.furniture(r) && scan.hastc(r);
    }
    findcolumns(rows, cuelen, st);
    // A first cue with an in time only cannot show where out times stand:
    // the second cue decides, so that its out time does not start a cue.
    if (!st.out2 && st.qnum1st != layout_nonumber && st.q1end < scan.last()) {
        st.out2second = scan.outtimebelow(st.q1end + 1, st.qnum1st);
        st.out2 = st.out2second;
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

    /// The rows left out by the "Include" boxes so far.
    const skippedrows& skipped() const { return skipped_; }

private:
    /// Whether the row holds an excluding word.
    bool holdsword(std::string_view line) {
        lower_.resize(line.size());
        foldcase(line.data(), lower_.data(), line.size());
        const std::string_view l(lower_);
        const auto counted = [](size_t& count) {
            ++count;
            return true;
        };
        if (!opt_.fdate && l.find("date") != std::string_view::npos) return counted(skipped_.date);
        if (!opt_.fyear && !year_.empty() && l.find(year_) != std::string_view::npos)
            return counted(skipped_.year);
        if (!opt_.fpage && l.find("page") != std::string_view::npos) return counted(skipped_.page);
        return l.find("edicue") != std::string_view::npos ||
               l.find("frame rate") != std::string_view::npos;
    }

    const buildoptions& opt_;
    skippedrows skipped_;
    std::string year_;
    /// No year to look for: a row without the fixed words' letter pairs is kept.
    bool pairsdecide_ = opt_.fyear || year_.empty();
    std::string lower_;
};

} // namespace

bool skipline(std::string_view line, const buildoptions& opt) {
    return linefilter(opt).skip(line, rowlook(line, ':', {}).pairs);
}

namespace {

/// About as many cues as `rows` rows give when every cue takes as many rows
/// as the first (a sixteenth more, for cues shorter than the first): room
/// made once, so that a long list is not moved as it grows. Never more than
/// one cue per row and one more, the most a Build can find.
size_t cuesexpected(size_t rows, const analysis& layout) {
    const int64_t first = int64_t{layout.q1end} - layout.q1start + 1;
    const size_t rowspercue = first > 0 ? static_cast<size_t>(first) : 1;
    const size_t expected = rows / rowspercue;
    return std::min(expected + expected / 16 + 1, rows + 1);
}

// The cue being filled, the list's last, while the Build walks the rows. Pieces found as they
// stand in a row of `kept` (a text the list keeps) are views of it; made
// texts are copies the list keeps.
class cuebuilder {
public:
    cuebuilder(cuelist& out, std::string_view kept, const std::vector<listcolumn>& columns)
        : out_(out), kept_(kept), columns_(&columns) {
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
            const std::string_view lead = text.substr(0, t->lead);
            const bool isnumber = lead.size() >= 3 && vxsr::qnumfits(lead.size(), cuelen) &&
                                  layout.numplace != numberplace::aftertimecodes;
            const std::string_view qn = isnumber ? lead : std::string_view();
            if (numberslead(layout)) number(qn, layout, true);
            timecodes(tc, t->in, tc2, t->out, layout);
            if (!numberslead(layout)) number(qn, layout, true);
            addtext(isnumber ? std::string_view() : lead);
            return;
        }
        // One buffer for every row: the splitters cut it where it stands.
        std::string& line = line_;
        line.assign(text);
        if (kind.tabs) Replacetab(line);
        // The number at the row's start is taken before the timecodes are cut out.
        std::string& qn = qn_;
        qn.clear();
        if (layout.numplace == numberplace::rowstart) takenumber(line, cuelen, qn);
        // Where each timecode stands in the row, for its view: the line keeps
        // the row's length until the first is cut out of it, and the second,
        // when nothing before it was trimmed, stands 11 bytes further on in the
        // row when it follows the first.
        size_t at = 0, first = 0, second = 0;
        const std::string tc = vxsr::splittc(line, layout.tcsep, at);
        std::string tc2;
        if (!tc.empty()) {
            first = at;
            // What followed the first timecode now stands where it stood.
            const size_t junction = first;
            std::string& before = before_;
            before = line;
            tc2 = vxsr::splittc(line, layout.tcsep, at);
            second = at >= first ? at + tc.size() : at;
            if (!tc2.empty() && at >= junction &&
                isseparator(std::string_view(before).substr(junction, at - junction)))
                dropseparator(line, before, junction, at);
        }
        // A placeholder for a time stands where a timecode would.
        const bool hole =
            line.find_first_of(":;") != std::string::npos && cutplaceholders(line) > 0;
        const bool rowtc = !tc.empty() || hole;
        switch (layout.numplace) {
        case numberplace::rowstart:
            break;
        case numberplace::aftertimecodes:
            takenumber(line, cuelen, qn);
            break;
        case numberplace::timecoderows:
            if (rowtc) qn = takecuenumber(line, cuelen);
            break;
        case numberplace::anyrow:
            qn = takecuenumber(line, cuelen);
            break;
        }
        // A number with times or text on its row heads a cue of its own.
        const bool head = rowtc || !trim(line).empty();
        if (numberslead(layout)) number(qn, layout, head);
        if (rowtc) timecodes(tc, first, tc2, second, layout);
        if (!numberslead(layout)) number(qn, layout, head);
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
        if (!cells_.empty()) joincells();
        out_.setkept(q, &cuedata::qline1, text_);
        text_.clear();
        if (numbering && out_[q].qnum.empty())
            out_.setkept(q, &cuedata::qnum, std::to_string(out_.size()));
        hasnum_ = hasin_ = hasout_ = false;
    }

    /// Takes a trimmed row of a table in: `indent` is how far in it stood.
    /// Its cells go by their columns: the number column's cell is the cue
    /// number, the timecode columns' cells give the times, and each text
    /// column's cell is a piece of the cue's text, which the rows below it
    /// that start no cue go on (a cell that wraps).
    void tablerow(std::string_view text, size_t indent, const analysis& layout,
                  int32_t cuelen) {
        row_ = {};
        const std::vector<listcolumn>& columns = layout.columns;
        cellsof(text, indent, rowcells_);
        rowtexts_.resize(columns.size());
        for (std::string& t : rowtexts_) t.clear();
        const auto firsttext = static_cast<size_t>(
            std::find_if(columns.begin(), columns.end(),
                         [](const listcolumn& c) { return c.kind == columnkind::text; }) -
            columns.begin());
        const auto addto = [&](size_t k, std::string_view piece) {
            if (piece.empty() || k >= rowtexts_.size()) return;
            std::string& t = rowtexts_[k];
            if (!t.empty()) t += ' ';
            t += piece;
        };
        std::string& qn = qn_;
        qn.clear();
        std::string tcs[2];
        size_t ntc = 0;
        bool hole = false;
        for (const rowcell& c : rowcells_) {
            const size_t k = columnat(columns, c.col);
            switch (columns[k].kind) {
            case columnkind::number:
                if (qn.empty() && iscuenumberword(c.text, cuelen))
                    qn.assign(c.text);
                else
                    addto(firsttext, c.text);
                break;
            case columnkind::timecodes: {
                std::string& rest = before_;
                rest.assign(c.text);
                hole = cutplaceholders(rest) > 0 || hole;
                for (std::string tc = vxsr::splittc(rest, layout.tcsep); !tc.empty();
                     tc = vxsr::splittc(rest, layout.tcsep))
                    if (ntc < 2) tcs[ntc++] = std::move(tc);
                if (!isseparator(rest)) addto(firsttext, rest);
                break;
            }
            case columnkind::text:
                addto(k, c.text);
                break;
            }
        }
        const bool rowtc = ntc > 0 || hole;
        const bool head = rowtc || std::any_of(rowtexts_.begin(), rowtexts_.end(),
                                               [](const std::string& t) { return !t.empty(); });
        constexpr size_t nowhere = std::string_view::npos;
        if (numberslead(layout)) number(qn, layout, head);
        if (rowtc) timecodes(tcs[0], nowhere, tcs[1], nowhere, layout);
        if (!numberslead(layout)) number(qn, layout, head);
        cells_.resize(columns.size());
        for (size_t k = 0; k < columns.size(); ++k) {
            if (rowtexts_[k].empty()) continue;
            if (!cells_[k].empty()) cells_[k] += ' ';
            cells_[k] += rowtexts_[k];
        }
    }

private:
    static constexpr size_t timecodebytes = 11;

    /// The text of a table's cue: a piece per text column, its cells joined,
    /// every column's piece there (empty ones too) so that a piece keeps its
    /// place from cue to cue; none when every cell is empty.
    void joincells() {
        const bool any =
            std::any_of(cells_.begin(), cells_.end(), [](const std::string& t) { return !t.empty(); });
        if (any)
            for (size_t k = 0; k < cells_.size() && k < columns_->size(); ++k)
                if ((*columns_)[k].kind == columnkind::text) text_ += '|' + cells_[k];
        for (std::string& t : cells_) t.clear();
    }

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
    /// row (`tc` empty: a placeholder for a time, which counts as one and
    /// gives the cue none): an in time starts a new cue unless it is the out
    /// time the cue still waits for on a line of its own.
    void timecodes(std::string_view tc, size_t at, std::string_view tc2, size_t at2,
                   const analysis& layout) {
        // Where timecodes come first, a cue's times are over once its number came.
        const bool waits = !(hasnum_ && layout.qnum1st == layout_timecodefirst);
        if (hasin_ && layout.out2 && !hasout_ && waits) {
            if (!tc.empty()) put(&cuedata::qout, tc, at);
            hasout_ = true;
        } else {
            // Where timecodes come first, a cue that has its number but no
            // times never had any: these times are the next cue's.
            const bool untimed = hasnum_ && layout.qnum1st == layout_timecodefirst;
            if (hasin_ || untimed) close(true);
            if (!tc.empty()) put(&cuedata::qin, tc, at);
            hasin_ = true;
        }
        if (!tc2.empty()) {
            put(&cuedata::qout, tc2, at2);
            hasout_ = true;
        }
    }

    /// The line after its second timecode was cut out, without the separator
    /// word that stood between the two: what came before the first
    /// timecode, then what came after the second. `before` is the line
    /// before the second was cut out, which stood at `at` in it, and what
    /// followed the first timecode stands at `junction`.
    static void dropseparator(std::string& line, std::string_view before, size_t junction,
                              size_t at) {
        const std::string_view head = trimright(before.substr(0, junction));
        const std::string_view tail = trimleft(before.substr(std::min(at + 11, before.size())));
        line.assign(head);
        if (!head.empty() && !tail.empty()) line += ' ';
        line += tail;
    }

    /// Whether a row's number is taken before its timecodes: where numbers
    /// lead their cues, the timecodes on a number's row are its cue's.
    static bool numberslead(const analysis& layout) { return layout.qnum1st == layout_numberfirst; }

    /// Takes the line's first word off it as the cue number, when it is one.
    static void takenumber(std::string& line, int32_t cuelen, std::string& qn) {
        const std::string_view word = firstword(line);
        if (!iscuenumberword(word, cuelen)) return;
        qn.assign(word);
        line.erase(0, word.size());
        trimline(line);
    }

    /// The row's cue number (`head`: the row holds more than the number). A
    /// current cue that has a number ends here when it has its in time (and
    /// its out time, when that has a line of its own); when it has no time at
    /// all, for it gets none from the cues after it; and, where numbers lead
    /// their cues, when the number heads a row of times or text, which are
    /// the new cue's. Otherwise the number replaces the current cue's.
    void number(std::string_view qn, const analysis& layout, bool head) {
        if (qn.empty()) return;
        const bool maystart = hasout_ || !layout.out2;
        const bool headrow = head && numberslead(layout);
        if (hasnum_ && (!hasin_ || maystart || headrow)) close(false);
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
    std::string qn_;
    std::string before_;
    // A table's row and cue: the row's cells, their texts by column, and
    // the cue's text by column.
    const std::vector<listcolumn>* columns_ = nullptr;
    std::vector<rowcell> rowcells_;
    std::vector<std::string> rowtexts_;
    std::vector<std::string> cells_;
    bool hasnum_ = false, hasin_ = false, hasout_ = false;
};

} // namespace

std::optional<cuelist> parselist(const rowlist& rows, size_t first, const analysis& layout,
                                 const buildoptions& opt, int32_t cuelen, const progress& report,
                                 skippedrows* skipped) {
    const size_t total = rows.size() - std::min(first, rows.size());
    cuelist cues;
    cues.reserve(cuesexpected(total, layout));
    cues.keep(rows.kept());
    const std::string_view kept = rows.kept() ? std::string_view(*rows.kept()) : std::string_view();
    cuebuilder builder(cues, kept, layout.columns);
    const bool table = !layout.columns.empty();
    linefilter filter(opt);
    uint32_t start = first < rows.size() ? rows.startof(first) : 0;
    // The page headers and footers are passed over as they come.
    auto furniture = std::lower_bound(layout.furniture.begin(), layout.furniture.end(), first);
    for (size_t r = first; r < rows.size(); ++r) {
        if (report && (r - first) % progressstride == 0 && !report(r - first, total))
            return std::nullopt;
        const std::string_view line = trim(rows.walk(r, start));
        if (furniture != layout.furniture.end() && *furniture == r) {
            ++furniture;
            continue;
        }
        const rowbytes kind = rowlook(line, layout.tcsep, kept);
        if (filter.skip(line, kind.pairs)) continue;
        if (table)
            builder.tablerow(line, marginof(rows, r).indent, layout, cuelen);
        else
            builder.row(line, kind, layout, cuelen);
    }
    builder.finish(true);
    if (skipped != nullptr) *skipped = filter.skipped();
    return cues;
}

} // namespace tarvok
