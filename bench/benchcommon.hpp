// Shared set-up of the benchmarks: a document driven through the steps a user
// takes in the window.
#pragma once

#include "config/config.hpp"
#include "document/document.hpp"
#include "generators.hpp"
#include "support/tempdir.hpp"

#include <string>
#include <vector>

namespace tarvokbench {

/// The "Cue len" button for cue numbers of `digits` digits.
inline int32_t cuelenfor(int32_t digits) {
    return digits <= 3 ? 0 : digits == 4 ? 1 : 2;
}

/// The steps on a text list: import, analysis, Build and the template (the
/// pieces start on row 1: the character, line 1, line 2). Without `undo` the
/// document keeps no history, as in the converter.
inline void textpipeline(tarvok::document& doc, const std::string& bytes, int32_t cuelen,
                         bool twolines, bool outnewline = false, bool undo = false) {
    doc.history.enabled = undo;
    doc.setcuelen(cuelen);
    doc.buildopts.syear = "2024"; // fixed, so that every run reads the same lists
    doc.VXimporttext("list.txt", bytes);
    // Long lists have cue numbers that contain any year: year lines are kept.
    doc.buildopts.fyear = true;
    // The header's date can pass for a four-digit cue number and mislead the
    // analysis; the user ticks "Outpoint on new line" by hand.
    if (outnewline) doc.parse.out2 = true;
    doc.parselist();
    std::vector<tarvok::gridtick> ticks = {{1, tarvok::role_char}, {2, tarvok::role_line1}};
    if (twolines) ticks.push_back({3, tarvok::role_line2});
    doc.applyticks(ticks);
}

} // namespace tarvokbench
