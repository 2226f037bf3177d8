// The document's text intake, first-block analysis and Build.
#include "document/document.hpp"
#include "import/parser.hpp"
#include "import/textintake.hpp"
#include "io/fileio.hpp"
#include "io/textdecode.hpp"

#include <filesystem>

namespace tarvok {

std::optional<fileerror> document::VXimport(const std::string& path) {
    std::string bytes;
    if (auto err = readfile(path, bytes)) return err;
    std::string storage;
    const decodedview text = decodebytes(bytes, encodingchoice(), storage);
    if (auto problem = textfileproblem(text.text)) return fileerror{path, *problem};
    takeintext(std::filesystem::path(path).filename().string(), text.text, text.encoding);
    return std::nullopt;
}

void document::VXimporttext(std::string_view name, std::string_view bytes) {
    std::string storage;
    const decodedview text = decodebytes(bytes, encodingchoice(), storage);
    takeintext(name, text.text, text.encoding);
}

void document::takeintext(std::string_view name, std::string_view text,
                          std::string_view encoding) {
    docparts before = importparts();
    parse.q1start = 0;
    fname = std::string(name);
    source = fname;
    title = "Cue List - " + fname;
    qarray.clear();
    Newlist();
    rawrows = rawlines(text);
    rawsel.resize(rawrows.size());
    lastimport = {std::string(encoding), {}};
    initialparse();
    recordimport(std::move(before), {});
}

void document::rawlb_CellClick(int32_t row) {
    if (row < 0 || static_cast<size_t>(row) >= rawrows.size()) return;
    parse.q1start = row;
    initialparse();
    // The list's own handling of a plain click: the clicked row alone is selected.
    rawsel.selectonly(static_cast<size_t>(row));
}

void document::rawlb_MouseDrag(int32_t row) {
    if (row >= 0) rawsel.add(static_cast<size_t>(row));
}

void document::setcuelen(int32_t index) {
    cfg.putint("cuelen", index);
}

void document::cuelen_Action(int32_t index) {
    setcuelen(index);
    if (!finit) initialparse();
}

bool document::Findtc(std::string_view line) {
    auto style = tarvok::Findtc(line);
    if (!style) return false;
    parse.tcformat = style->format;
    parse.tcsep = style->sep;
    return true;
}

void document::initialparse() {
    const auto starttc = tarvok::initialparse(rawrows, cfg.getint("cuelen"), parse);
    if (!starttc) return;
    Setstart(fzero ? std::string_view("00:00:00:00") : std::string_view(*starttc));
    rawsel.add(static_cast<size_t>(parse.q1start));
}

void document::parselist() {
    docparts before = listparts();
    if (history.enabled) before.raw = rawpart{rawrows, rawsel, fname, parse};
    rawrows.emplace_back(" ");
    rawsel.append();
    int64_t first = rawsel.first();
    size_t from = first < 0 ? rawrows.size() : static_cast<size_t>(first);
    parse.q1start = static_cast<int32_t>(from);
    qarray = tarvok::parselist(rawrows, from, parse, buildopts, cfg.getint("cuelen"));
    Newlist();
    record("Build", std::move(before), true);
}

void document::kok_Action() {
    page = page_cuelist;
    parselist();
    kparsevisible = true;
}

} // namespace tarvok
