// The document's cue-list file operations.
#include "document/document.hpp"
#include "io/outofmemory.hpp"
#include "output/vxlfile.hpp"

#include <algorithm>
#include <filesystem>

namespace tarvok {

std::optional<fileerror> document::loadtabfile(const std::string& path) {
    return guardmemory(path, "import the file", [&]() -> std::optional<fileerror> {
        cuelist list;
        std::string encoding;
        if (auto err = readvxl(path, input, encodingchoice(), list, encoding)) return err;
        // Everything that allocates is done before the document changes.
        docparts before = importparts();
        std::string start = list.empty() ? tcstart : starttext(list.front().qin);
        importnotes notes{std::move(encoding), {}, {}};
        qarray = std::move(list);
        lastimport = std::move(notes);
        charfilter.reset();
        setsource(path);
        lastsource = {path, doctype::vxl, {}, {}};
        tcstart = std::move(start);
        // The selection is kept, but never left past the empty row of the new list.
        qsel = std::min<int32_t>(qsel, static_cast<int32_t>(qarray.size()));
        page = page_cuelist;
        kparsevisible = false;
        recordimport(std::move(before), path);
        return std::nullopt;
    });
}

std::optional<fileerror> document::savetabfile(const std::string& path, protectedfile mode) const {
    return guardmemory(path, "write the cue-list file",
                       [&] { return writevxl(path, qarray, mode); });
}

} // namespace tarvok
