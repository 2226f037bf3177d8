// Text intake, first-block analysis, Build and a template split on arbitrary
// bytes. The first bytes choose the options; the rest is the document.
#include "config/config.hpp"
#include "document/document.hpp"
#include "fuzzcheck.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// Whether the characters of `piece` appear in `row` in the same order.
bool insequence(std::string_view piece, std::string_view row) {
    size_t at = 0;
    for (char c : piece) {
        at = row.find(c, at);
        if (at == std::string_view::npos) return false;
        ++at;
    }
    return true;
}

/// The cues take nothing that is not in the raw rows: every "|"-separated
/// piece of the cues' texts, in list order, is made of one row's characters
/// in their order (the Build only cuts timecodes and numbers out of a row),
/// and the rows the pieces come from never go back.
bool piecesfromrows(const tarvok::cuelist& cues, const std::vector<std::string>& rows) {
    size_t row = 0;
    for (const tarvok::cuedata& q : cues) {
        std::string_view text = q.qline1;
        while (!text.empty()) {
            const size_t bar = text.find('|');
            const std::string_view piece = text.substr(0, bar);
            text.remove_prefix(bar == std::string_view::npos ? text.size() : bar + 1);
            if (piece.empty()) continue;
            while (row < rows.size() && !insequence(piece, rows[row])) ++row;
            if (row == rows.size()) return false;
        }
    }
    return true;
}

/// In a list read by its columns a cell that wraps onto the rows below is
/// joined back with blanks, and the cells of a row go to their roles in the
/// columns' order: every piece is then made of the rows' characters in
/// their order, blanks aside, from anywhere in the list.
bool piecesfromtable(const tarvok::cuelist& cues, const std::vector<std::string>& rows) {
    std::string all;
    for (const std::string& r : rows) all += r;
    for (const tarvok::cuedata& q : cues) {
        std::string_view text = q.qline1;
        while (!text.empty()) {
            const size_t bar = text.find('|');
            std::string piece(text.substr(0, bar));
            text.remove_prefix(bar == std::string_view::npos ? text.size() : bar + 1);
            std::erase(piece, ' ');
            if (!insequence(piece, all)) return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    tarvok::config cfg;
    tarvok::document doc(cfg);
    doc.frmrate_Change(in.ConsumeIntegralInRange<int32_t>(0, 7));
    doc.fzero_Action(in.ConsumeBool());
    doc.setcuelen(in.ConsumeIntegralInRange<int32_t>(-1, 3));
    doc.buildopts.syear = "2024";
    const int32_t clickrow = in.ConsumeIntegralInRange<int32_t>(-2, 40);
    const uint8_t flags = in.ConsumeIntegral<uint8_t>();
    // Template ticks: up to six (row, role) pairs.
    const size_t nticks = in.ConsumeIntegralInRange<size_t>(0, 6);
    std::vector<tarvok::gridtick> ticks;
    for (size_t i = 0; i < nticks; ++i)
        ticks.push_back({in.ConsumeIntegralInRange<int32_t>(0, tarvok::parsegrid::rows - 1),
                         static_cast<tarvok::templaterole>(in.ConsumeIntegralInRange<int32_t>(
                             tarvok::role_qnum, tarvok::role_plus2))});
    const std::string text = in.ConsumeRemainingBytesAsString();

    doc.VXimporttext("fuzz.txt", text);
    const size_t rows = doc.rawrows.size();
    FUZZ_CHECK(doc.parse.q1start >= 0);
    FUZZ_CHECK(rows == 0 || static_cast<size_t>(doc.parse.q1start) < rows);
    if (flags & 1) doc.rawlb_CellClick(clickrow);
    if (flags & 2) doc.parse.out2 = !doc.parse.out2;
    doc.buildopts.fdate = flags & 4;
    doc.buildopts.fyear = flags & 8;
    doc.buildopts.fpage = flags & 16;
    doc.parselist();
    FUZZ_CHECK(!doc.qarray.empty());
    FUZZ_CHECK(doc.rawrows.size() == rows + 1);
    FUZZ_CHECK(doc.parse.columns.empty() ? piecesfromrows(doc.qarray, doc.rawrows)
                                         : piecesfromtable(doc.qarray, doc.rawrows));
    for (const tarvok::cuedata& q : doc.qarray) {
        FUZZ_CHECK(!q.qnum.empty());
        FUZZ_CHECK(q.qin.empty() || q.qin.size() == 11);
        FUZZ_CHECK(q.qout.empty() || q.qout.size() == 11);
        FUZZ_CHECK(q.qline1.empty() || q.qline1[0] == '|');
    }

    // The first cue's pieces as the grid shows them, then the split.
    const size_t cues = doc.qarray.size();
    tarvok::parsegrid shown;
    tarvok::showtemplate(shown, doc.qarray[0].qline1.str() + doc.qarray[0].qline2.str());
    doc.applyticks(ticks);
    FUZZ_CHECK(doc.qarray.size() == cues);

    // The start of the pipeline's output side: every cue list can be written.
    doc.placelist();
    for (int32_t r = 0; r < tarvok::document::viewrows; ++r) (void)doc.rowcue(r);
    return 0;
}
