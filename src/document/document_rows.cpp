// The selection of several cues and what is done to them as rows: delete,
// insert, duplicate, split, merge, move, and the clipboard. Each operation is
// one step of the undo history, which keeps the selection with it.
#include "cuelist/charfilter.hpp"
#include "document/document.hpp"
#include "import/csvimport.hpp"
#include "import/cuenumber.hpp"
#include "import/timetext.hpp"
#include "output/csvfile.hpp"
#include "text/textutil.hpp"
#include "timecode/vxsr.hpp"

#include <algorithm>
#include <unordered_set>

namespace tarvok {

namespace {

int32_t cuecount(const cuelist& qarray) {
    return static_cast<int32_t>(qarray.size());
}

/// The cue numbers of a list, for finding one no cue has.
std::unordered_set<std::string> numbersof(const cuelist& qarray) {
    // Every cue number in the list, empty ones included; freeafter adds each new number to it as
    // it is handed out.
    std::unordered_set<std::string> used;
    used.reserve(qarray.size());
    for (const cuedata& q : qarray) used.emplace(q.qnum.view());
    return used;
}

// The number from freecuenumber after prev that no cue has is added to used, so later calls within
// the same operation never hand it out again.
std::string freeafter(std::string_view prev, std::unordered_set<std::string>& used) {
    std::string n =
        freecuenumber(prev, [&](std::string_view c) { return used.count(std::string(c)) > 0; });
    used.insert(n);
    return n;
}

} // namespace

// ---- The selection --------------------------------------------------------------

void document::addshown(size_t first, size_t last) {
    // Only last is clamped, so a range reaching the empty row stops at the last cue.
    last = std::min(last, qarray.size());
    // With no filter the range is added at once; with one, each shown cue is added alone, so
    // hidden cues between shown ones are never selected.
    if (!charfilter) {
        cuesel_.add(first, last);
        return;
    }
    for (size_t i = first; i < last; ++i)
        if (charname(qarray[i]) == *charfilter) cuesel_.add(i, i + 1);
}

void document::selectcue(int32_t cue, selectmode mode) {
    const int32_t n = cuecount(qarray);
    // cue may equal n, the empty row after the last cue.
    cue = std::clamp(cue, 0, n);
    switch (mode) {
    case selectmode::only:
        // cuesel_ is left empty, so selection() falls back to the current cue alone.
        cuesel_.clear();
        anchor_ = cue;
        qsel = cue;
        break;
    case selectmode::extend: {
        cuesel_.clear();
        // The anchor and the clicked cue bound the range, both included: from 2 to 5 adds cues 2
        // to 5 that are shown; a range ending on the empty row is cut at the last cue by addshown.
        const int32_t from = std::clamp(anchor_, 0, n);
        addshown(static_cast<size_t>(std::min(from, cue)),
                 static_cast<size_t>(std::max(from, cue)) + 1);
        qsel = cue;
        break;
    }
    case selectmode::toggle:
        // Ctrl starts from what is selected: the current cue when nothing else is.
        if (!cuesel_.contains(static_cast<size_t>(std::max(qsel, 0)))) {
            cuesel_.clear();
            if (qsel >= 0 && qsel < n)
                cuesel_.add(static_cast<size_t>(qsel), static_cast<size_t>(qsel) + 1);
        }
        // The anchor moves to the clicked cue even when that is the empty row.
        anchor_ = cue;
        if (cue >= n) break; // the empty row is never selected with others
        // After toggling, qsel goes to the clicked cue if it is now selected or nothing is;
        // otherwise it stays if still selected, else moves to the first selected cue.
        cuesel_.toggle(static_cast<size_t>(cue));
        // The current cue stays a selected one while there is any.
        if (cuesel_.contains(static_cast<size_t>(cue)) || cuesel_.empty())
            qsel = cue;
        else if (!cuesel_.contains(static_cast<size_t>(std::max(qsel, 0))))
            qsel = static_cast<int32_t>(cuesel_.front());
        break;
    }
}

void document::selectall() {
    cuesel_.clear();
    addshown(0, qarray.size());
    // When no cue is shown, anchor and current cue stay as they were.
    if (cuesel_.empty()) return;
    anchor_ = static_cast<int32_t>(cuesel_.front());
    if (!cuesel_.contains(static_cast<size_t>(std::max(qsel, 0)))) qsel = anchor_;
}

cueselection document::selection() const {
    // cuesel_ counts only while the current cue is in it; otherwise the selection is the current
    // cue alone, and none when qsel is negative or the empty row.
    if (qsel < 0 || qsel >= cuecount(qarray)) return {};
    if (cuesel_.contains(static_cast<size_t>(qsel))) return cuesel_;
    return cueselection(static_cast<size_t>(qsel));
}

bool document::isselected(size_t cue) const {
    if (qsel < 0 || qsel >= cuecount(qarray)) return false;
    if (cuesel_.contains(static_cast<size_t>(qsel))) return cuesel_.contains(cue);
    return cue == static_cast<size_t>(qsel);
}

bool document::rowselected(int32_t row) const {
    // row counts from the top of the view; adding liststart gives the place in the filtered view,
    // summed in 64 bits so it cannot overflow.
    const int64_t pos = int64_t{liststart} + row;
    if (pos < 0 || pos > viewcount()) return false;
    // The place one past the shown cues is the empty row, selected when qsel is past the last cue.
    if (pos == viewcount()) return qsel >= cuecount(qarray); // the empty row
    return isselected(static_cast<size_t>(viewcue(static_cast<int32_t>(pos))));
}

// ---- Steps ----------------------------------------------------------------------------

docparts document::rowparts() const {
    // The whole list is saved, for steps that add, remove or move rows; the selection only while
    // history is on.
    docparts p = listparts();
    if (history.enabled) p.sel = selparts();
    return p;
}

// Only the given cues are saved, with their indexes and the list's size, for steps that change
// cues in place; with history off nothing is saved.
docparts document::someparts(const std::vector<size_t>& cues) const {
    docparts p;
    if (!history.enabled) return p;
    p.cues = cuepatch{qarray.size(), {}, {}};
    for (size_t i : cues) {
        p.cues->at.push_back(i);
        p.cues->cues.append(qarray[i]);
    }
    p.sel = selparts();
    return p;
}

std::string document::freenumber(size_t at) const {
    std::unordered_set<std::string> used = numbersof(qarray);
    // The number follows the one of the cue before at; at 0 there is none, and an empty view is
    // passed.
    return freeafter(at == 0 ? std::string_view() : qarray[at - 1].qnum.view(), used);
}

void document::putin(size_t at, cuelist cues, std::string name) {
    docparts before = rowparts();
    const size_t count = cues.size();
    at = std::min(at, qarray.size());
    qarray.insert(at, cues);
    cuesel_.clear();
    // The inserted cues become the selection, the first of them current and the anchor.
    cuesel_.add(at, at + count);
    qsel = static_cast<int32_t>(at);
    anchor_ = qsel;
    // scrollmax is the last cue's index; every step that changes the number of cues resets it.
    scrollmax = cuecount(qarray) - 1;
    record(std::move(name), std::move(before), true);
}

// ---- Operations -----------------------------------------------------------------------

void document::erasecues(std::string name) {
    const cueselection sel = selection();
    if (sel.empty()) return;
    docparts before = rowparts();
    qarray.erase(sel);
    // The cue after the first one deleted is current; with a filter, the next one shown.
    qsel = static_cast<int32_t>(sel.front());
    if (charfilter) qsel = viewcue(viewpos(qsel));
    cuesel_.clear();
    anchor_ = qsel;
    scrollmax = cuecount(qarray) - 1;
    record(std::move(name), std::move(before), true);
}

void document::deletecues() {
    erasecues(selection().count() == 1 ? "Delete Cue" : "Delete Cues");
}

void document::insertcue(bool after) {
    const size_t n = qarray.size();
    // With nothing selected the cue goes first; from the empty row it goes at the end, where after
    // has nothing to skip.
    size_t at = static_cast<size_t>(std::clamp(qsel, 0, cuecount(qarray)));
    if (after && at < n) ++at;
    cuedata q;
    if (at > 0) {
        const cuedata& prev = qarray[at - 1];
        // The new cue starts where the previous one ends, or where it starts when it has no out
        // time.
        q.qin = prev.qout.empty() ? prev.qin : prev.qout;
    } else {
        // At the top it starts with the cue it goes before, or at the list's start time when the
        // list is empty.
        q.qin = at < n ? qarray[at].qin.view() : std::string_view(tcstart);
    }
    q.qnum = freenumber(at);
    // A cue added while the rows show one character is that character's.
    if (charfilter) q.qchar = *charfilter;
    cuelist one;
    one.append(std::move(q));
    putin(at, std::move(one), "Insert Cue");
}

namespace {

/// A typed timecode at the list's rate, in the list's form (colons); the
/// reason when it is none.
std::optional<std::string> typedtime(std::string_view text, vxsr::tcstd std, std::string& out) {
    const auto tc = readtimecode(text, std);
    // A timecode of a whole day or more at the rate is refused like an unreadable one.
    if (!tc || vxsr::str2frms(*tc, std) >= vxsr::frmsperday(std))
        return "\"" + std::string(text) + "\" is not a timecode at " +
               std::to_string(vxsr::mathfps(std)) +
               " frames per second: type hours, minutes, seconds and frames as HH:MM:SS:FF.";
    // Written again from its frames, the stored time is always in the list's own form.
    out = vxsr::frms2str(vxsr::str2frms(*tc, std), std);
    return std::nullopt;
}

} // namespace

std::optional<std::string> document::insertat(std::string_view tc) {
    std::string in;
    if (auto err = typedtime(tc, mathstd, in)) return err;
    const int32_t frames = vxsr::str2frms(in, mathstd);
    size_t at = 0;
    // The last cue from the end with an in time at or before the typed one gets the new cue after
    // it, so a tie goes after the existing cue; cues without an in time are passed over. With in
    // times of 10, 20 and 30 frames, typing 25 frames gives at 2; typing 5 gives 0.
    for (size_t i = qarray.size(); i > 0; --i) {
        const cuedata& q = qarray[i - 1];
        if (!q.qin.empty() && vxsr::str2frms(q.qin, mathstd) <= frames) {
            at = i;
            break;
        }
    }
    cuedata q;
    q.qin = in;
    q.qnum = freenumber(at);
    if (charfilter) q.qchar = *charfilter;
    cuelist one;
    one.append(std::move(q));
    putin(at, std::move(one), "Insert Cue");
    return std::nullopt;
}

std::optional<std::string> document::settime(size_t cue, column col, std::string_view tc) {
    // Only the In and Out columns take a time; any other column or a cue out of range is ignored
    // with no message.
    if (cue >= qarray.size() || (col != colin && col != colout)) return std::nullopt;
    std::string value;
    // A blank entry clears the time without being checked.
    if (!trim(tc).empty())
        if (auto err = typedtime(tc, mathstd, value)) return err;
    cuetext cuedata::*field = col == colin ? &cuedata::qin : &cuedata::qout;
    // An unchanged value makes no undo step.
    if ((qarray[cue].*field).view() == value) return std::nullopt;
    docparts before = someparts({cue});
    qarray.set(cue, field, value);
    record(col == colin ? "Edit In" : "Edit Out", std::move(before), true);
    return std::nullopt;
}

void document::settext(size_t cue, cuetext cuedata::*field, std::string_view text) {
    // A cue out of range or an unchanged text makes no undo step.
    if (cue >= qarray.size() || (qarray[cue].*field).view() == text) return;
    docparts before = someparts({cue});
    qarray.set(cue, field, text);
    const char* name = field == &cuedata::qnum    ? "Edit Cue Number"
                       : field == &cuedata::qchar ? "Edit Character"
                                                  : "Edit Text";
    record(name, std::move(before), true);
}

void document::duplicatecues() {
    const cueselection sel = selection();
    if (sel.empty()) return;
    docparts before = rowparts();
    std::unordered_set<std::string> used = numbersof(qarray);
    // Each run is followed by its copies, numbered on from its last cue;
    // the runs are taken from the last, so that the earlier keep their places.
    const auto& runs = sel.runs();
    std::vector<cuelist> copies(runs.size());
    for (size_t k = 0; k < runs.size(); ++k) {
        // prev starts at the run's last number and carries from copy to copy, so a run numbered 4
        // and 5 gets copies numbered after 5 in turn; used keeps them apart across runs.
        std::string prev(qarray[runs[k].last - 1].qnum.view());
        for (size_t i = runs[k].first; i < runs[k].last; ++i) {
            cuedata q = qarray[i];
            prev = freeafter(prev, used);
            q.qnum = prev;
            copies[k].append(std::move(q));
        }
    }
    // Inserting from the last run keeps the earlier runs' indexes valid while they are inserted.
    for (size_t k = runs.size(); k > 0; --k) qarray.insert(runs[k - 1].last, copies[k - 1]);
    cuesel_.clear();
    size_t shift = 0;
    // Each run's copies follow it, pushed down by all copies inserted before: for runs [2,4) and
    // [6,7) the copies sit at 4 and 5, and the copy of cue 6, now at 8, sits at 7 + 3 - 1 = 9.
    for (const cueselection::run& r : runs) {
        shift += r.size();
        cuesel_.add(r.last + shift - r.size(), r.last + shift);
    }
    // The copies become the selection and the first copy the current cue.
    qsel = static_cast<int32_t>(cuesel_.front());
    anchor_ = qsel;
    scrollmax = cuecount(qarray) - 1;
    record(sel.count() == 1 ? "Duplicate Cue" : "Duplicate Cues", std::move(before), true);
}

namespace {

/// Where a cue's text divides: between its two lines, else at the first line
/// break inside its first line. The two parts, none when there is no break.
std::optional<std::pair<std::string, std::string>> textparts(const cuedata& q) {
    // A second line is the second part, whatever breaks the first line holds.
    if (!q.qline2.empty())
        return std::pair{std::string(q.qline1.view()), std::string(q.qline2.view())};
    const std::string_view t = q.qline1;
    const size_t br = t.find_first_of("\r\n");
    if (br == std::string_view::npos) return std::nullopt;
    size_t rest = br + 1;
    // A \r\n pair counts as one break, so "a\r\nb" gives "a" and "b"; breaks after the first stay
    // in the second part.
    if (t[br] == '\r' && rest < t.size() && t[rest] == '\n') ++rest;
    return std::pair{std::string(t.substr(0, br)), std::string(t.substr(rest))};
}

} // namespace

std::optional<std::string> document::splitcue() {
    if (qsel < 0 || qsel >= cuecount(qarray)) return "Select the cue to split.";
    const size_t at = static_cast<size_t>(qsel);
    const auto parts = textparts(qarray[at]);
    if (!parts)
        return "Cue " + std::string(qarray[at].qnum.view()) +
               " has one line: a cue is split at the break between its lines.";
    docparts before = rowparts();
    // Both halves start as copies of the cue, keeping its number, character and times until
    // changed below.
    cuedata first = qarray[at];
    cuedata second = qarray[at];
    first.qline1 = parts->first;
    first.qline2 = "";
    second.qline1 = parts->second;
    second.qline2 = "";
    // The time is divided in the proportion of the parts' lengths.
    const cuedata& q = qarray[at];
    if (!q.qin.empty() && !q.qout.empty()) {
        const int64_t in = vxsr::str2frms(q.qin, mathstd), out = vxsr::str2frms(q.qout, mathstd);
        const auto total = static_cast<int64_t>(parts->first.size() + parts->second.size());
        if (out > in && total > 0) {
            // With in 100, out 200 and parts of 3 and 7 bytes, mid is 100 + 100 × 3 / 10 = 130:
            // the first half ends and the second starts there. Lengths are counted in bytes;
            // without both times, or with out not after in, both halves keep the cue's times.
            const int64_t mid = in + (out - in) * static_cast<int64_t>(parts->first.size()) / total;
            first.qout = vxsr::frms2str(mid, mathstd);
            second.qin = first.qout;
        }
    }
    std::unordered_set<std::string> used = numbersof(qarray);
    second.qnum = freeafter(q.qnum, used);
    // The cue is changed in place and the second half inserted after it, so qsel stays on the
    // first half.
    qarray.set(at, &cuedata::qout, first.qout);
    qarray.set(at, &cuedata::qline1, first.qline1);
    qarray.set(at, &cuedata::qline2, "");
    qarray.insert(at + 1, std::move(second));
    cuesel_.clear();
    anchor_ = qsel;
    scrollmax = cuecount(qarray) - 1;
    record("Split Cue", std::move(before), true);
    return std::nullopt;
}

namespace {

/// Texts joined by a blank, the empty ones left out.
void jointo(std::string& to, std::string_view text) {
    if (text.empty()) return;
    if (!to.empty()) to += ' ';
    to += text;
}

} // namespace

std::optional<std::string> document::mergecues() {
    const cueselection sel = selection();
    const bool any = std::any_of(sel.runs().begin(), sel.runs().end(),
                                 [](const cueselection::run& r) { return r.size() > 1; });
    // Runs of one cue are left alone; at least one run must hold two or more cues that follow each
    // other.
    if (!any) return std::string("Select two or more cues that follow each other to merge them.");
    docparts before = rowparts();
    // Each run becomes its first cue: the first cue's number, in time and
    // lines; the later cues' lines as its second line; the last out time.
    cueselection gone;
    for (const cueselection::run& r : sel.runs()) {
        if (r.size() < 2) continue;
        // Every cue after each run's head goes into gone, erased at once after all heads are
        // changed, so indexes stay valid during the loop.
        const cuedata& head = qarray[r.first];
        std::string line1(head.qline1.view()), line2(head.qline2.view());
        std::string out(head.qout.view());
        // One character keeps its name; several are named together.
        std::vector<std::string_view> names;
        for (size_t i = r.first; i < r.last; ++i) {
            const cuedata& q = qarray[i];
            if (i > r.first) {
                jointo(line2, q.qline1);
                jointo(line2, q.qline2);
                // The out time becomes the last non-empty one in the run.
                if (!q.qout.empty()) out = q.qout;
            }
            // Distinct non-empty character names, in the order they first appear.
            if (std::find(names.begin(), names.end(), charname(q)) == names.end() &&
                !charname(q).empty())
                names.push_back(charname(q));
        }
        std::string character(head.qchar.view());
        // Two or more names are joined as "ANNA / BEN"; with one or none the head's own character
        // field stays.
        if (names.size() > 1) {
            character.clear();
            for (std::string_view n : names)
                character += (character.empty() ? "" : " / ") + std::string(n);
        }
        if (line1.empty()) std::swap(line1, line2);
        qarray.set(r.first, &cuedata::qline1, line1);
        qarray.set(r.first, &cuedata::qline2, line2);
        qarray.set(r.first, &cuedata::qout, out);
        qarray.set(r.first, &cuedata::qchar, character);
        gone.add(r.first + 1, r.last);
    }
    qarray.erase(gone);
    // The merged cues stand where their runs began, less the cues gone before them.
    cueselection now;
    size_t removed = 0;
    for (const cueselection::run& r : sel.runs()) {
        if (r.size() < 2) continue;
        // For runs [2,5) and [7,9) the first head stays at 2 and removed becomes 2, so the second
        // head stands at 7 - 2 = 5.
        now.add(r.first - removed, r.first - removed + 1);
        removed += r.size() - 1;
    }
    // A single merged cue leaves cuesel_ empty, so the current cue alone stands for the selection.
    cuesel_ = now.count() > 1 ? now : cueselection{};
    qsel = static_cast<int32_t>(now.front());
    anchor_ = qsel;
    scrollmax = cuecount(qarray) - 1;
    record("Merge Cues", std::move(before), true);
    return std::nullopt;
}

bool document::movecues(bool down) {
    const cueselection sel = selection();
    if (sel.empty()) return false;
    // Nothing moves when the block's end would pass the last cue or its start the first.
    if (down ? sel.back() + 1 >= qarray.size() : sel.front() == 0) return false;
    docparts before = rowparts();
    cueselection moved;
    for (const cueselection::run& r : sel.runs()) {
        if (down)
            qarray.move(r.first, r.last, r.first + 1);
        else
            qarray.move(r.first, r.last, r.first - 1);
        const size_t to = down ? r.first + 1 : r.first - 1;
        moved.add(to, to + r.size());
    }
    cuesel_ = sel.count() > 1 ? moved : cueselection{};
    // The current cue moves one place with its run.
    qsel = down ? qsel + 1 : qsel - 1;
    anchor_ = static_cast<int32_t>(moved.front());
    record(down ? "Move Down" : "Move Up", std::move(before), true);
    return true;
}

// ---- The clipboard ---------------------------------------------------------------------

std::string document::copycues() {
    cuelist cues;
    const cueselection sel = selection();
    for (const cueselection::run& r : sel.runs())
        for (size_t i = r.first; i < r.last; ++i) cues.append(qarray[i]);
    // The TSV text is kept beside the cues, so pasting that same text back can use the cues
    // themselves.
    cliptext_ = tsvtext(cues, mathstd);
    clipcues_ = std::move(cues);
    return cliptext_;
}

std::string document::cutcues() {
    std::string text = copycues();
    // Cut copies first, then deletes the same selection as one undo step named "Cut".
    erasecues("Cut");
    return text;
}

std::optional<std::string> document::pastecues(std::string_view text) {
    // Pasted rows go before the current cue, or at the end from the empty row.
    const size_t at = static_cast<size_t>(std::clamp(qsel, 0, cuecount(qarray)));
    // What "Copy" gave comes back whole, GPO enables included.
    if (!cliptext_.empty() && text == cliptext_) {
        putin(at, clipcues_, "Paste");
        return std::nullopt;
    }
    const auto refused = [] {
        return std::string("The clipboard holds no cue rows. Paste rows copied from a cue "
                           "list or from a spreadsheet, with a header row naming the columns "
                           "(Cue, Character, In, Out, Line 1, Line 2).");
    };
    // Text with no tab is refused at once.
    if (text.find('\t') == std::string_view::npos) return refused();
    csvoptions opt;
    opt.delimiter = '\t';
    opt.std = mathstd;
    const csvpreview p = previewcsv(text, opt, 0);
    const csvmapping& m = p.mapping;
    if (!p.error.empty() || !p.header || (!m[csvfield::in] && !m[csvfield::line1]))
        return refused();
    // The mapping the preview found is used to read every row.
    opt.header = csvheader::yes;
    opt.mapping = m;
    csvresult r = readcsv(text, opt);
    if (!r.ok() || r.cues.empty()) return refused();
    putin(at, std::move(r.cues), "Paste");
    return std::nullopt;
}

} // namespace tarvok
