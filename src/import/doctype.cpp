#include "import/doctype.hpp"

#include "import/sessionimport.hpp"
#include "io/fileio.hpp"

#include <string>

namespace tarvok {

doctype dispatchbyname(std::string_view filename) {
    const std::string last = lastthree(filename);
    if (last == "txt") return doctype::text;
    if (last == "pdf") return doctype::pdf;
    if (last == "csv") return doctype::csv;
    if (last == "tsv") return doctype::tsv;
    return doctype::none;
}

doctype importerbyname(std::string_view filename) {
    const std::string last = lastthree(filename);
    if (last == "pdf") return doctype::pdf;
    if (last == "srt") return doctype::srt;
    if (last == "vtt") return doctype::vtt;
    if (last == "vxl") return doctype::vxl;
    if (last == "csv") return doctype::csv;
    if (last == "tsv") return doctype::tsv;
    return doctype::text;
}

doctype importerbycontent(doctype byname, std::string_view head) {
    return byname == doctype::text && issessionexport(head) ? doctype::session : byname;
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
    case doctype::session:
        return "session";
    case doctype::csv:
        return "csv";
    case doctype::tsv:
        return "tsv";
    case doctype::none:
        return "none";
    case doctype::text:
        break;
    }
    return "text";
}

} // namespace tarvok
