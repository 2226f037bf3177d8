// The document's "Parse" key: the template grid shown for the selected cue,
// then applied to every cue.
#include "document/document.hpp"
#include "import/parsetemplate.hpp"

namespace tarvok {

void document::kparse_action() {
    parselinefeed(!kparselit);
}

void document::parselinefeed(bool lit) {
    // The grid is visible while the key is lit; the cue rows scroll only when it is not.
    if (lit) {
        bool example = qsel >= 0 && static_cast<size_t>(qsel) < qarray.size();
        const cuedata* cue = example ? &qarray[static_cast<size_t>(qsel)] : nullptr;
        parsegrid shown = grid;
        showtemplate(shown, cue ? cue->qline1.str() + cue->qline2.str() : std::string());
        grid = std::move(shown);
    } else {
        splitbytemplate(grid);
    }
    kparselit = lit;
}

void document::applyticks(const std::vector<gridtick>& ticks) {
    parsegrid ticked = grid;
    for (const gridtick& t : ticks)
        ticked.ticks[static_cast<size_t>(t.row)][static_cast<size_t>(t.role)] = true;
    splitbytemplate(ticked);
    grid = std::move(ticked);
    kparselit = false;
}

void document::splitbytemplate(const parsegrid& g) {
    const auto roles = readtemplate(g);
    if (!roles) return;
    // Split in a copy: the list changes only when every cue is split.
    cuelist split = qarray;
    applytemplate(split, *roles);
    docparts before = listparts();
    qarray = std::move(split);
    recordlist("Parse", std::move(before));
}

} // namespace tarvok
