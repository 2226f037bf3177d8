// The document's text intake, first-block analysis and Build.
#include "document/document.hpp"
#include "import/parser.hpp"
#include "import/textintake.hpp"
#include "io/fileio.hpp"

namespace tarvok {

std::optional<fileerror> document::VXimport(const std::string& path) {
    std::string bytes;
    if (auto err = readfile(path, bytes)) return err;
    if (auto problem = textfileproblem(bytes)) return fileerror{path, *problem};
    VXimporttext(basename(path), bytes);
    return std::nullopt;
}

void document::VXimporttext(std::string_view name, std::string_view bytes) {
    q1start = 0;
    fname = std::string(name);
    title = "Cue List - " + fname;
    qarray.clear();
    Newlist();
    rawrows = rawlines(bytes);
    rawsel.resize(rawrows.size());
    initialparse();
}

void document::rawlb_CellClick(int32_t row) {
    if (row < 0 || static_cast<size_t>(row) >= rawrows.size()) return;
    q1start = row;
    initialparse();
    // The list's own handling of a plain click: the clicked row alone is selected.
    rawsel.selectonly(static_cast<size_t>(row));
}

void document::rawlb_MouseDrag(int32_t row) {
    if (row >= 0) rawsel.add(static_cast<size_t>(row));
}

void document::cuelen_Action(int32_t index) {
    cfg.putint("cuelen", index);
    if (!finit) initialparse();
}

bool document::Findtc(std::string_view line) {
    auto style = tarvok::Findtc(line);
    if (!style) return false;
    tcformat = style->format;
    tcsep = style->sep;
    return true;
}

void document::initialparse() {
    analysis st;
    st.q1start = q1start;
    st.tcformat = tcformat;
    st.tcsep = tcsep;
    st.out2 = out2;
    tarvok::initialparse(rawrows, cfg.getint("cuelen"), st);
    qnum1st = st.qnum1st;
    if (!st.done) return;
    q1start = st.q1start;
    q1end = st.q1end;
    tcformat = st.tcformat;
    tcsep = st.tcsep;
    out2 = st.out2;
    Setstart(fzero ? std::string_view("00:00:00:00") : std::string_view(st.starttc));
    rawsel.add(static_cast<size_t>(q1start));
}

void document::parselist() {
    rawrows.emplace_back(" ");
    rawsel.append();
    int64_t first = rawsel.first();
    size_t from = first < 0 ? rawrows.size() : static_cast<size_t>(first);
    q1start = static_cast<int32_t>(from);

    buildoptions opt;
    opt.out2 = out2;
    opt.fdate = fdate;
    opt.fyear = fyear;
    opt.fpage = fpage;
    opt.syear = syear;
    opt.tcsep = tcsep;
    qarray = tarvok::parselist(rawrows, from, opt, cfg.getint("cuelen"));
    Newlist();
}

void document::kok_Action() {
    page = 1;
    parselist();
    kparsevisible = true;
}

} // namespace tarvok
