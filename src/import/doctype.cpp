#include "import/doctype.hpp"

#include "io/fileio.hpp"

#include <string>

namespace tarvok {

doctype dispatchbyname(std::string_view filename) {
    const std::string last = lastthree(filename);
    if (last == "txt") return doctype::text;
    if (last == "pdf") return doctype::pdf;
    return doctype::none;
}

doctype importerbyname(std::string_view filename) {
    const std::string last = lastthree(filename);
    if (last == "pdf") return doctype::pdf;
    if (last == "srt") return doctype::srt;
    if (last == "vtt") return doctype::vtt;
    if (last == "vxl") return doctype::vxl;
    return doctype::text;
}

std::string_view doctypename(doctype kind) {
    switch (kind) {
    case doctype::pdf:
        return "pdf";
    case doctype::srt:
        return "srt";
    case doctype::vtt:
        return "vtt";
    case doctype::vxl:
        return "vxl";
    case doctype::none:
        return "none";
    case doctype::text:
        break;
    }
    return "text";
}

} // namespace tarvok
