// The document's view state of the cue-list window: which fields the rows
// show, where the list stands in the 21 rows, and the selection moved by the
// keyboard, the mouse and the scroll bar.
#include "document/document.hpp"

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
    case 1:
        return cfg.getbool("cueout");
    case 2:
        return cfg.getbool("cuegpo");
    case 3:
        return cfg.getbool("cuechar");
    default:
        return false;
    }
}

void document::loadflags() {
    showout = dispsetting(1);
    showgpo = dispsetting(2);
    showchar = dispsetting(3);
}

void document::dispsel_Action(int32_t n, bool value) {
    switch (n) {
    case 1:
        cfg.putbool("cueout", value);
        break;
    case 2:
        cfg.putbool("cuegpo", value);
        break;
    case 3:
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
    if (old == 1 && !showout) colsel = 3;
    if (colsel == 3 && !showgpo) colsel = 8;
    if (colsel == 8 && !showchar) colsel = 9;
}

void document::stepleft() {
    const int32_t old = colsel;
    --colsel;
    if (old == 9 && !showchar) colsel = 7;
    if (colsel == 7 && !showgpo) colsel = 2;
    if (colsel == 2 && !showout) colsel = 1;
}

bool document::keydown(int32_t code) {
    switch (code) {
    case 9:
        if (colsel == 9) {
            colsel = 0;
            ++qsel;
        } else {
            stepright();
        }
        break;
    case 11:
        qsel -= pagestep;
        break;
    case 12:
        qsel += pagestep;
        break;
    case 13:
        return true;
    case 28:
        stepleft();
        break;
    case 29:
        stepright();
        break;
    case 30:
        --qsel;
        break;
    case 31:
        ++qsel;
        break;
    default:
        break;
    }
    return false;
}

void document::keyclamp() {
    if (colsel < 0) colsel = 0;
    if (colsel > 8) colsel = 9;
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
