// The document's cue-list operations.
#include "cuelist/cuelist.hpp"
#include "document/document.hpp"

namespace tarvok {

void document::Addempty() {
    tarvok::Addempty(qarray);
}

// Resets the view for a freshly loaded or replaced list by dropping the character filter, the
// selection and the scroll start, so none of them points past the new list's end.
void document::Newlist() {
    charfilter.reset();
    cuesel_.clear();
    anchor_ = 0;
    qsel = 0;
    liststart = 0;
    // The last scrollable row is the last cue's index: 5 cues give 4, and an empty list gives -1.
    scrollmax = static_cast<int32_t>(qarray.size()) - 1;
}

void document::krenumber_Action() {
    docparts before = listparts();
    renumber(qarray);
    recordlist("Renumber", std::move(before));
}

std::string_view document::headingclick(int32_t col) {
    colsel = col;
    return sortquestion(col);
}

void document::sortlist(int32_t col) {
    docparts before = listparts();
    // The start is kept too, because sorting on the In column moves it to the first cue's In
    // below.
    if (history.enabled) before.tcstart = tcstart;
    // The current cue stays current wherever the sort puts it.
    const bool follow = issortcolumn(col) && qsel >= 0 && static_cast<size_t>(qsel) < qarray.size();
    // The target row is worked out before sorting, while qsel still indexes the unsorted list.
    const size_t place = follow ? sortedplace(qarray, col, static_cast<size_t>(qsel)) : 0;
    if (!sortcues(qarray, col)) return;
    if (follow) selectcue(static_cast<int32_t>(place), selectmode::only);
    if (col == colin && !qarray.empty()) Setstart(qarray.front().qin);
    // No undo step is recorded when the sort left both the list and the start as they were.
    if (before.list && *before.list == qarray && *before.tcstart == tcstart) return;
    record("Sort", std::move(before), true);
}

} // namespace tarvok
