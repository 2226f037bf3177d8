// Finding cues by their text, replacing it, and going to a cue by its number
// or its time.
#include "cuelist/charfilter.hpp"
#include "document/document.hpp"
#include "import/timetext.hpp"
#include "text/textutil.hpp"
#include "timecode/vxsr.hpp"

#include <algorithm>
#include <array>

namespace tarvok {

namespace {

// Only the ASCII capitals A to Z are lowered; every other byte, including each byte of a
// multi-byte UTF-8 character, stays as it is, so ignoring case works for ASCII letters only.
char fold(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

/// Where `query` first stands in `text` from `from` on; npos when nowhere.
size_t findin(std::string_view text, const document::findquery& query, size_t from = 0) {
    const std::string_view what = query.text;
    // An empty query matches nowhere rather than everywhere, and a start past the end finds
    // nothing.
    if (what.empty() || from > text.size()) return std::string_view::npos;
    if (query.matchcase) return text.find(what, from);
    // Without matching case, std::search compares bytes after folding both, so a query of "cue"
    // finds "CUE" or "Cue".
    const auto at =
        std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), what.begin(),
                    what.end(), [](char a, char b) { return fold(a) == fold(b); });
    return at == text.end() ? std::string_view::npos : static_cast<size_t>(at - text.begin());
}

/// The fields Find looks in, and those Replace changes.
constexpr std::array<cuetext cuedata::*, 4> foundin = {&cuedata::qnum, &cuedata::qchar,
                                                       &cuedata::qline1, &cuedata::qline2};
// The cue number is in the searched fields but not here, so Replace never changes it; replacefound
// and replaceall index their per-field arrays by place in this list.
constexpr std::array<cuetext cuedata::*, 3> replacedin = {&cuedata::qchar, &cuedata::qline1,
                                                          &cuedata::qline2};

// True when the query is in any of the four searched fields, cue number included; each field is
// searched from its start.
bool holds(const cuedata& q, const document::findquery& query) {
    return std::any_of(foundin.begin(), foundin.end(), [&](cuetext cuedata::*f) {
        return findin(q.*f, query) != std::string_view::npos;
    });
}

/// `text` with every `query` in it replaced; the number of replacements.
size_t replacein(std::string_view text, const document::findquery& query, std::string_view with,
                 std::string& out) {
    // out is cleared first, so it holds nothing when there is no match; callers look at the
    // returned count before using it.
    out.clear();
    size_t n = 0, from = 0;
    // Each search starts just after the previous match, so matches never overlap and inserted text
    // is never searched again: replacing "a" with "aa" in "aa" gives "aaaa" and a count of 2.
    for (size_t at; (at = findin(text, query, from)) != std::string_view::npos; ++n) {
        out.append(text.substr(from, at - from));
        out.append(with);
        from = at + query.text.size();
    }
    // The tail after the last match is appended only when something matched.
    if (n > 0) out.append(text.substr(from));
    return n;
}

} // namespace

document::findcount document::countfound(const findquery& query) const {
    findcount c;
    if (query.text.empty()) return c;
    for (size_t i = 0; i < qarray.size(); ++i) {
        const cuedata& q = qarray[i];
        if (charfilter && charname(q) != *charfilter) continue;
        if (!holds(q, query)) continue;
        ++c.total;
        // c.at takes the running total at the current cue, which is its 1-based place among the
        // matches: with matches at cues 2, 5 and 9 and qsel 5, at is 2. It is set only when the
        // current cue matches.
        if (static_cast<int32_t>(i) == qsel) c.at = c.total;
    }
    return c;
}

bool document::findnext(const findquery& query, bool backwards) {
    const size_t n = qarray.size();
    if (query.text.empty() || n == 0) return false;
    // Positions 0 ... n go round, n being the empty row; every cue is looked
    // at once, starting next to the current one and ending with it.
    const size_t ring = n + 1;
    // A negative qsel, nothing selected, starts from cue 0; a qsel past the end starts from the
    // empty row.
    const size_t from = static_cast<size_t>(std::clamp(qsel, 0, static_cast<int32_t>(n)));
    for (size_t k = 1; k <= ring; ++k) {
        // With 3 cues the ring is 4: forward from cue 2 visits 3 (the empty row, skipped), 0, 1,
        // 2; backwards from 0 visits 3, 2, 1, 0.
        const size_t i = backwards ? (from + ring - k) % ring : (from + k) % ring;
        if (i == n) continue;
        const cuedata& q = qarray[i];
        if (charfilter && charname(q) != *charfilter) continue;
        if (!holds(q, query)) continue;
        selectcue(static_cast<int32_t>(i), selectmode::only);
        return true;
    }
    return false;
}

size_t document::replacefound(const findquery& query, std::string_view with) {
    size_t n = 0;
    // Replacing happens only in the current cue, and only when it is a real cue rather than the
    // empty row or no selection.
    if (!query.text.empty() && qsel >= 0 && static_cast<size_t>(qsel) < qarray.size()) {
        const size_t at = static_cast<size_t>(qsel);
        std::array<std::string, replacedin.size()> now;
        std::array<size_t, replacedin.size()> found{};
        for (size_t f = 0; f < replacedin.size(); ++f)
            n += found[f] = replacein(qarray[at].*replacedin[f], query, with, now[f]);
        if (n > 0) {
            docparts before = someparts({at});
            for (size_t f = 0; f < replacedin.size(); ++f)
                if (found[f] > 0) qarray.set(at, replacedin[f], now[f]);
            record("Replace", std::move(before), true);
        }
    }
    // Whether or not anything was replaced, the search moves on from the current cue, so pressing
    // Replace again walks through the matches.
    findnext(query);
    return n;
}

std::pair<size_t, size_t> document::replaceall(const findquery& query, std::string_view with) {
    if (query.text.empty()) return {0, 0};
    // First what changes, so that the step keeps only those cues.
    struct change {
        size_t cue;
        size_t field;
        std::string text;
    };
    std::vector<change> changes;
    std::vector<size_t> cues;
    size_t total = 0;
    std::string now;
    for (size_t i = 0; i < qarray.size(); ++i) {
        const cuedata& q = qarray[i];
        // Only cues the character filter shows are replaced in.
        if (charfilter && charname(q) != *charfilter) continue;
        bool changed = false;
        for (size_t f = 0; f < replacedin.size(); ++f) {
            // now is reused for each field; a field with matches has its text copied into changes.
            const size_t n = replacein(q.*replacedin[f], query, with, now);
            if (n == 0) continue;
            total += n;
            changes.push_back({i, f, now});
            changed = true;
        }
        if (changed) cues.push_back(i);
    }
    if (total == 0) return {0, 0};
    docparts before = someparts(cues);
    for (const change& c : changes) qarray.set(c.cue, replacedin[c.field], c.text);
    record("Replace All", std::move(before), true);
    // The number of replacements and the number of cues holding them: three matches over two cues
    // give {3, 2}.
    return {total, cues.size()};
}

std::optional<std::string> document::gotocue(std::string_view what) {
    const std::string_view want = trim(what);
    if (want.empty()) return std::string("Type a cue number or a timecode.");
    const auto shown = [&](const cuedata& q) { return !charfilter || charname(q) == *charfilter; };
    // A text that reads as a timecode at the list's rate is a time; anything else is looked up as
    // a cue number.
    if (const auto tc = readtimecode(want, mathstd)) {
        const int32_t target = vxsr::str2frms(*tc, mathstd);
        std::optional<size_t> best;
        int32_t bestframes = 0;
        for (size_t i = 0; i < qarray.size(); ++i) {
            const cuedata& q = qarray[i];
            if (q.qin.empty() || !shown(q)) continue;
            const int32_t f = vxsr::str2frms(q.qin, mathstd);
            // The earliest start at or after the target wins, not the first in list order; the
            // strict comparison leaves a tie with the earlier cue. With a target of 100 frames and
            // cues at 120, 105 and 150, the cue at 105 is chosen.
            if (f >= target && (!best || f < bestframes)) best = i, bestframes = f;
        }
        if (!best) return "No cue starts at or after " + std::string(want) + ".";
        selectcue(static_cast<int32_t>(*best), selectmode::only);
        return std::nullopt;
    }
    // Numbers are compared trimmed and with ASCII letters lowered, so "12a" finds a cue numbered "
    // 12A "; the first shown cue in list order is selected.
    const std::string key = asciilower(want);
    for (size_t i = 0; i < qarray.size(); ++i)
        if (shown(qarray[i]) && asciilower(trim(qarray[i].qnum)) == key) {
            selectcue(static_cast<int32_t>(i), selectmode::only);
            return std::nullopt;
        }
    return "No cue is numbered " + std::string(want) + ".";
}

} // namespace tarvok
