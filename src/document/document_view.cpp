// The document's view state of the cue-list window: which fields the rows
// show, where the list stands in the 21 rows, and the selection moved by the
// keyboard, the mouse and the scroll bar.
#include "cuelist/charfilter.hpp"
#include "document/document.hpp"
#include "document/keys.hpp"

#include "timecode/vxsr.hpp"

#include <algorithm>

namespace tarvok {

namespace {

// A shared empty cue for rows outside the view, so rowcue can return a reference in every case.
const cuedata& nullq() {
    static const cuedata empty{};
    return empty;
}

int32_t cuecount(const cuelist& qarray) {
    return static_cast<int32_t>(qarray.size());
}

} // namespace

// An unknown n gives false.
bool document::dispsetting(int32_t n) const {
    switch (n) {
    case disp_recout:
        return cfg.getbool("cueout");
    case disp_gpo:
        return cfg.getbool("cuegpo");
    case disp_char:
        return cfg.getbool("cuechar");
    default:
        return false;
    }
}

void document::loadflags() {
    showout = dispsetting(disp_recout);
    showgpo = dispsetting(disp_gpo);
    showchar = dispsetting(disp_char);
}

// An unknown n returns before loadflags, so nothing is written and the flags are not reread.
void document::dispsel_Action(int32_t n, bool value) {
    switch (n) {
    case disp_recout:
        cfg.putbool("cueout", value);
        break;
    case disp_gpo:
        cfg.putbool("cuegpo", value);
        break;
    case disp_char:
        cfg.putbool("cuechar", value);
        break;
    default:
        return;
    }
    loadflags();
}

void document::loadcolwidths() {
    // "64,88,0,96": a width a field, 0 or anything unreadable for the designed one.
    const std::string stored = cfg.getstring("colwidths");
    colwidths = {};
    size_t at = 0;
    for (int32_t& w : colwidths) {
        // After the last field `at` is set one past the end, so the widths left over stay 0. For
        // "64,88": the first pass reads 64 and sets at to 3, the second reads 88 with no comma
        // after it and sets at to 6, and 6 > 5 stops the loop.
        if (at > stored.size()) break;
        const size_t comma = stored.find(',', at);
        const std::string field = stored.substr(at, comma - at);
        const int64_t v = vxsr::leadingint(field);
        w = v > 0 && v <= maxcolwidth ? static_cast<int32_t>(v) : 0;
        at = comma == std::string::npos ? stored.size() + 1 : comma + 1;
    }
}

// Clamps the width to 0..maxcolwidth, then writes all widths back as one comma list.
void document::setcolwidth(size_t field, int32_t width) {
    if (field >= colwidths.size()) return;
    colwidths[field] = std::clamp(width, 0, maxcolwidth);
    std::string stored;
    for (int32_t w : colwidths) stored += (stored.empty() ? "" : ",") + std::to_string(w);
    cfg.putconfig("colwidths", stored);
}

// Only 0, 1 or 2 are accepted; anything else stored gives -1.
int32_t document::storedcuelen() const {
    int32_t v = cfg.getint("cuelen");
    return v >= 0 && v <= 2 ? v : -1;
}

void document::setcharfilter(std::optional<std::string> character) {
    const bool keepall = !character;
    charfilter = std::move(character);
    // This runs after the new filter is set, so the selection moves to a cue the new view shows.
    // The list then scrolls to the top, and scrollmax follows the new view's length.
    qsel = viewcue(viewpos(qsel));
    liststart = 0;
    scrollmax = (keepall ? cuecount(qarray) : viewcount()) - 1;
}

int32_t document::viewcount() const {
    if (!charfilter) return cuecount(qarray);
    return static_cast<int32_t>(cuesof(qarray, *charfilter).size());
}

// Counts the cues of the filtered character until the one at view position `pos` is reached. For
// cues A, B, A filtered to A, position 1 gives index 2. A negative position counts as 0, and a
// position past the last shown cue gives the list's size, the empty row.
int32_t document::viewcue(int32_t pos) const {
    if (!charfilter) return pos;
    int32_t seen = 0;
    for (size_t i = 0; i < qarray.size(); ++i) {
        if (charname(qarray[i]) != *charfilter) continue;
        if (seen == std::max(pos, 0)) return static_cast<int32_t>(i);
        ++seen;
    }
    return cuecount(qarray);
}

// Counts the shown cues before `cue`. For A, B, A filtered to A, cue 2 gives 1 and cue 3 gives 2.
// A hidden cue such as index 1 also gives 1, which viewcue turns into the next shown cue, index 2.
int32_t document::viewpos(int32_t cue) const {
    if (!charfilter) return cue;
    const size_t end = std::min(static_cast<size_t>(std::max(cue, 0)), qarray.size());
    int32_t pos = 0;
    for (size_t i = 0; i < end; ++i)
        if (charname(qarray[i]) == *charfilter) ++pos;
    return pos;
}

// Scrolls so the selected view position lies within the `pagestep` rows with a row above it;
// positions 0 and 1 simply show from the top. With pagestep 21, liststart 0 and position 25: pos
// is 25 > 20, so liststart becomes 5 and the selection sits on the last row.
void document::placelist() {
    const int32_t p = pagestep;
    const int32_t sel = viewpos(qsel);
    if (sel < liststart) liststart = sel;
    if (sel == 0 || sel == 1) {
        liststart = 0;
        return;
    }
    int32_t pos = sel - liststart;
    if (pos > p - 1) {
        liststart = sel - (p - 1);
        pos = p - 1;
    }
    // When the selection would be the top row, the list moves up one so a row stays visible above
    // it.
    if (pos < 1) liststart = sel - 1;
}

const cuedata& document::rowcue(int32_t row) const {
    // k is summed in 64 bits so liststart plus row cannot overflow; rows outside the view give the
    // empty cue.
    const int64_t k = int64_t{liststart} + row;
    if (k < 0 || k >= viewcount()) return nullq();
    return qarray[static_cast<size_t>(viewcue(static_cast<int32_t>(k)))];
}

// Hidden column groups are skipped in turn: moving right from colin lands on colio when out is
// hidden, the following checks go on while each next group is hidden, and the walk ends at
// coltext.
void document::stepright() {
    const int32_t old = colsel;
    ++colsel;
    if (old == colin && !showout) colsel = colio;
    if (colsel == colio && !showgpo) colsel = colchar;
    if (colsel == colchar && !showchar) colsel = coltext;
}

// This is the mirror of stepright: moving left from coltext skips the hidden groups back toward
// colin.
void document::stepleft() {
    const int32_t old = colsel;
    --colsel;
    if (old == coltext && !showchar) colsel = colgpo4;
    if (colsel == colgpo4 && !showgpo) colsel = colout;
    if (colsel == colout && !showout) colsel = colin;
}

// Only Return returns true. The handled moving keys return false, and so does any key this switch
// does not name.
bool document::keydown(int32_t code, bool extend) {
    // The keys move through the view's positions: with a filter, from one
    // shown cue to the next.
    int32_t pos = viewpos(qsel);
    switch (code) {
    case key_tab:
        if (colsel == coltext) {
            // Tab on the last column wraps to the first column of the next shown cue.
            colsel = colnum;
            ++pos;
        } else {
            stepright();
        }
        break;
    case key_pageup:
        pos -= pagestep;
        break;
    case key_pagedown:
        pos += pagestep;
        break;
    case key_return:
        return true;
    case key_left:
        stepleft();
        break;
    case key_right:
        stepright();
        break;
    case key_up:
        --pos;
        break;
    case key_down:
        ++pos;
        break;
    case key_home:
        pos = 0;
        break;
    case key_end:
        pos = viewcount() - 1;
        break;
    default:
        return false;
    }
    // The keys stop at the empty row below the last cue.
    const int32_t cue = viewcue(std::clamp(pos, 0, viewcount()));
    // A plain move onto the cue already selected skips selectcue; with extend it always runs so
    // the range can grow.
    if (extend || cue != qsel) selectcue(cue, extend ? selectmode::extend : selectmode::only);
    return false;
}

// Pulls the column and the selection back into range after the list or the settings have changed.
// The selection may stay at the list's size, the empty row, and with a filter it moves to a shown
// cue.
void document::keyclamp() {
    if (colsel < colnum) colsel = colnum;
    if (colsel > colchar) colsel = coltext;
    if (qsel > cuecount(qarray) - 1) qsel = cuecount(qarray);
    if (qsel < 0) qsel = 0;
    if (charfilter) qsel = viewcue(viewpos(qsel));
}

// Joins the code and the key text with a blank: 9 and "x" give "9 x".
std::string document::lkeytext(int32_t code, std::string_view keytext) {
    return std::to_string(code) + " " + std::string(keytext);
}

// A click below the last shown cue selects the empty row, and the clicked column becomes the
// current one. The caller gets the resulting selection back.
int32_t document::rowclick(int32_t row, int32_t col, selectmode mode) {
    const int64_t k = std::min<int64_t>(int64_t{liststart} + row, viewcount());
    colsel = col;
    selectcue(viewcue(static_cast<int32_t>(std::max<int64_t>(k, 0))), mode);
    return qsel;
}

int32_t document::scrollto(int32_t value, bool enabled) {
    // With an empty view viewcount() - 1 is -1 and max makes it 0. The selection moves only when
    // enabled, and the clamped value is returned either way.
    const int32_t clamped = std::max(0, std::min(value, viewcount() - 1));
    if (enabled) selectcue(viewcue(clamped), selectmode::only);
    return clamped;
}

} // namespace tarvok
