// The document's view state of the cue-list window: which fields the rows
// show, where the list stands in the 21 rows, and the selection moved by the
// keyboard, the mouse and the scroll bar.
#include "document/document.hpp"
#include "document/keys.hpp"

#include <algorithm>

namespace tarvok {

namespace {

const cuedata& nullq() {
    static const cuedata empty{};
    return empty;
}

int32_t cuecount(const qarray_t& qarray) {
    return static_cast<int32_t>(qarray.size());
}

} // namespace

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

int32_t document::storedcuelen() const {
    int32_t v = cfg.getint("cuelen");
    return v >= 0 && v <= 2 ? v : -1;
}

void document::placelist() {
    const int32_t p = pagestep;
    if (qsel < liststart) liststart = qsel;
    if (qsel == 0 || qsel == 1) {
        liststart = 0;
        return;
    }
    int32_t pos = qsel - liststart;
    if (pos > p - 1) {
        liststart = qsel - (p - 1);
        pos = p - 1;
    }
    if (pos < 1) liststart = qsel - 1;
}

const cuedata& document::rowcue(int32_t row) const {
    const int64_t k = int64_t{liststart} + row;
    if (k < 0 || k >= static_cast<int64_t>(qarray.size())) return nullq();
    return qarray[static_cast<size_t>(k)];
}

void document::stepright() {
    const int32_t old = colsel;
    ++colsel;
    if (old == colin && !showout) colsel = colio;
    if (colsel == colio && !showgpo) colsel = colchar;
    if (colsel == colchar && !showchar) colsel = coltext;
}

void document::stepleft() {
    const int32_t old = colsel;
    --colsel;
    if (old == coltext && !showchar) colsel = colgpo4;
    if (colsel == colgpo4 && !showgpo) colsel = colout;
    if (colsel == colout && !showout) colsel = colin;
}

bool document::keydown(int32_t code) {
    switch (code) {
    case key_tab:
        if (colsel == coltext) {
            colsel = colnum;
            ++qsel;
        } else {
            stepright();
        }
        break;
    case key_pageup:
        qsel -= pagestep;
        break;
    case key_pagedown:
        qsel += pagestep;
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
        --qsel;
        break;
    case key_down:
        ++qsel;
        break;
    default:
        break;
    }
    return false;
}

void document::keyclamp() {
    if (colsel < colnum) colsel = colnum;
    if (colsel > colchar) colsel = coltext;
    if (qsel > cuecount(qarray) - 1) qsel = cuecount(qarray);
    if (qsel < 0) qsel = 0;
}

std::string document::lkeytext(int32_t code, std::string_view keytext) {
    return std::to_string(code) + " " + std::string(keytext);
}

int32_t document::rowclick(int32_t row, int32_t col) {
    const int64_t k = std::min<int64_t>(int64_t{liststart} + row, cuecount(qarray));
    colsel = col;
    qsel = static_cast<int32_t>(std::max<int64_t>(k, 0));
    return qsel;
}

int32_t document::scrollto(int32_t value, bool enabled) {
    const int32_t clamped = std::max(0, std::min(value, cuecount(qarray) - 1));
    if (enabled) qsel = clamped;
    return clamped;
}

} // namespace tarvok
