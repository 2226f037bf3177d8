#include "import/doctype.hpp"

#include "import/sessionimport.hpp"
#include "io/fileio.hpp"

#include <string>

namespace tarvok {

namespace {

/// A spreadsheet workbook's ending (".xlsx", ".xls", ".ods"): the CSV reader
/// takes it, to say how to save it as CSV.
bool isworkbook(std::string_view lastthree) {
    return lastthree == "lsx" || lastthree == "xls" || lastthree == "ods";
}

} // namespace

doctype dispatchbyname(std::string_view filename) {
    const std::string last = lastthree(filename);
    if (last == "txt") return doctype::text;
    if (last == "pdf") return doctype::pdf;
    if (last == "csv" || isworkbook(last)) return doctype::csv;
    if (last == "tsv") return doctype::tsv;
    return doctype::none;
}

doctype importerbyname(std::string_view filename) {
    const std::string last = lastthree(filename);
    if (last == "pdf") return doctype::pdf;
    if (last == "srt") return doctype::srt;
    if (last == "vtt") return doctype::vtt;
    if (last == "vxl") return doctype::vxl;
    if (last == "csv" || isworkbook(last)) return doctype::csv;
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
