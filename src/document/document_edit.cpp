// Editing single cues, conform and the timecode start.
#include "cuelist/cuelist.hpp"
#include "document/document.hpp"
#include "timecode/vxsr.hpp"

#include <algorithm>

namespace tarvok {

void document::Kedit_action() {
    kedit = !kedit;
}

namespace {

/// The name of an edit of one field in the Edit menu ("Undo Edit Text").
std::string editname(int32_t col) {
    switch (col) {
    case colnum:
        return "Edit Cue Number";
    case colin:
        return "Edit In";
    case colout:
        return "Edit Out";
    case colgpo1:
    case colgpo2:
    case colgpo3:
    case colgpo4:
        return "GPO Enable";
    case colchar:
        return "Edit Character";
    default:
        return "Edit Text";
    }
}

} // namespace

void document::shiftfrom(int32_t offset) {
    for (size_t i = static_cast<size_t>(std::max(qsel, 0)); i < qarray.size(); ++i) {
        const cuedata& q = qarray[i];
        if (!q.qin.empty()) qarray.set(i, &cuedata::qin, vxsr::tcstrplusa(q.qin, offset, mathstd));
        if (!q.qout.empty())
            qarray.set(i, &cuedata::qout, vxsr::tcstrplusa(q.qout, offset, mathstd));
    }
}

void document::Conform(int32_t offset) {
    docparts before = listparts();
    shiftfrom(offset);
    recordlist("Conform", std::move(before));
}

void document::ktcstart_action(cueeditors& ed) {
    auto tc = ed.keypad(tcstart, mathstd);
    if (!tc || *tc == tcstart) return;
    docparts before;
    before.tcstart = tcstart;
    tcstart = *tc;
    startchosen = true;
    record("Timecode Start", std::move(before), false);
}

void document::editkey(bool contextual, cueeditors& ed) {
    if (!kedit) return;
    if (qsel < 0) qsel = 0;
    // The step keeps the cue as it was, or, for the empty row, the list's length.
    docparts before = cueparts(static_cast<size_t>(qsel));
    const bool newcue = static_cast<size_t>(qsel) >= qarray.size();
    if (newcue) {
        qsel = static_cast<int32_t>(qarray.size());
        Addempty();
        // A cue added while the rows show one character is that character's.
        if (charfilter) qarray.set(qarray.size() - 1, &cuedata::qchar, *charfilter);
    }
    bool conformed = false;
    // Editors run modally and may not touch the list; the cue is looked up
    // again after each of them all the same.
    const size_t at = static_cast<size_t>(qsel);
    switch (colsel) {
    case colnum:
        if (auto t = ed.textedit(qarray[at].qnum)) qarray.set(at, &cuedata::qnum, *t);
        break;
    case colin: {
        if (qarray[at].qin.empty()) qarray.set(at, &cuedata::qin, lasttc);
        const int32_t old = vxsr::str2frms(qarray[at].qin, mathstd);
        auto t = ed.keypad(qarray[at].qin, mathstd);
        if (!t) break;
        const int32_t now = vxsr::str2frms(*t, mathstd);
        if (now == old) break;
        if (contextual) {
            if (ed.Chk4conform()) {
                // A conform moves every later cue: the step keeps the whole
                // list as it was before this edit began.
                if (before.cues) {
                    docparts list = listparts();
                    tarvok::swapcues(*list.list, *before.cues);
                    before = std::move(list);
                }
                shiftfrom(now - old);
                conformed = true;
            } else {
                qarray.set(at, &cuedata::qin, *t);
            }
        } else {
            qarray.set(at, &cuedata::qin, *t);
            lasttc = *t;
        }
        break;
    }
    case colout: {
        if (!qarray[at].qout.empty()) lasttc = qarray[at].qout;
        if (auto t = ed.keypad(lasttc, mathstd)) {
            qarray.set(at, &cuedata::qout, *t);
            lasttc = *t;
        }
        break;
    }
    case colgpo1:
    case colgpo2:
    case colgpo3:
    case colgpo4:
        qarray.setgpo(at, static_cast<int8_t>(qarray[at].gpoenab ^ (1 << (colsel - colgpo1))));
        break;
    case colchar:
        if (auto t = ed.textedit(qarray[at].qchar)) qarray.set(at, &cuedata::qchar, *t);
        break;
    case coltext:
        if (auto t = ed.textedit(qarray[at].qline1)) qarray.set(at, &cuedata::qline1, *t);
        break;
    default: // the "L" box shows a flag that no edit changes
        break;
    }
    if (conformed)
        recordlist("Conform", std::move(before));
    else if (newcue)
        record("New Cue", std::move(before), true);
    else if (!before.cues || before.cues->cues[0] != qarray[at])
        record(editname(colsel), std::move(before), true);
}

} // namespace tarvok
