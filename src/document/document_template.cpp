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
    kparselit = lit;
    if (lit) {
        bool example = qsel >= 0 && static_cast<size_t>(qsel) < qarray.size();
        const cuedata* cue = example ? &qarray[static_cast<size_t>(qsel)] : nullptr;
        showtemplate(grid, cue ? cue->qline1 + cue->qline2 : std::string());
        return;
    }
    splitbytemplate();
}

void document::applyticks(const std::vector<gridtick>& ticks) {
    kparselit = false;
    for (const gridtick& t : ticks)
        grid.ticks[static_cast<size_t>(t.row)][static_cast<size_t>(t.role)] = true;
    splitbytemplate();
}

void document::splitbytemplate() {
    auto roles = readtemplate(grid);
    if (!roles) return;
    docparts before = listparts();
    applytemplate(qarray, *roles);
    recordlist("Parse", std::move(before));
}

} // namespace tarvok
