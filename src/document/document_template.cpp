// The document's "Parse" key: the template grid shown for the selected cue,
// then applied to every cue.
#include "document/document.hpp"
#include "import/parsetemplate.hpp"
#include "import/templateguess.hpp"

namespace tarvok {

namespace {

/// The grid with these boxes ticked too.
parsegrid withticks(parsegrid grid, const std::vector<gridtick>& ticks) {
    for (const gridtick& t : ticks)
        grid.ticks[static_cast<size_t>(t.row)][static_cast<size_t>(t.role)] = true;
    return grid;
}

} // namespace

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
    parsegrid ticked = withticks(grid, ticks);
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

std::vector<gridtick> document::proposedtemplate() const {
    if (kparselit) return {};
    return proposetemplate(qarray);
}

void document::proposal_Action(bool apply) {
    const std::vector<gridtick> ticks = proposedtemplate();
    if (ticks.empty()) return;
    // The proposal alone: ticks left from another list would add to it.
    parsegrid cleared = grid;
    for (auto& row : cleared.ticks) row.fill(false);
    parsegrid proposed = withticks(std::move(cleared), ticks);
    if (apply) {
        splitbytemplate(proposed);
        grid = std::move(proposed);
        kparselit = false;
    } else {
        grid = std::move(proposed);
        parselinefeed(true);
    }
}

} // namespace tarvok
