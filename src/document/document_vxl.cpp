// The document's cue-list file operations.
#include "document/document.hpp"
#include "output/vxlfile.hpp"

#include <algorithm>

namespace tarvok {

std::optional<fileerror> document::loadtabfile(const std::string& path) {
    qarray_t list;
    std::string encoding;
    if (auto err = readvxl(path, encodingchoice(), list, encoding)) return err;
    docparts before = importparts();
    qarray = std::move(list);
    lastimport = {std::move(encoding), {}};
    charfilter.reset();
    setsource(path);
    // The selection is kept, but never left past the empty row of the new list.
    qsel = std::min<int32_t>(qsel, static_cast<int32_t>(qarray.size()));
    page = page_cuelist;
    if (!qarray.empty()) Setstart(qarray.front().qin);
    kparsevisible = false;
    recordimport(std::move(before), path);
    return std::nullopt;
}

std::optional<fileerror> document::savetabfile(const std::string& path) const {
    return writevxl(path, qarray);
}

} // namespace tarvok
