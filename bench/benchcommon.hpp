// Shared set-up of the benchmarks: a document driven as the window drives it.
#pragma once

#include "config/config.hpp"
#include "document/document.hpp"
#include "generators.hpp"
#include "support/tempdir.hpp"

#include <string>

namespace tarvokbench {

/// The "Cue len" button for cue numbers of `digits` digits.
inline int32_t cuelenfor(int32_t digits) {
    return digits <= 3 ? 0 : digits == 4 ? 1 : 2;
}

/// The window's steps on a text list: import, analysis, Build and the template
/// (the pieces start on row 1: the character, line 1, line 2).
inline void textpipeline(tarvok::document& doc, const std::string& bytes, int32_t cuelen,
                         bool twolines, bool outnewline = false) {
    doc.finit = true;
    doc.cuelen_Action(cuelen);
    doc.finit = false;
    doc.syear = "2024"; // the window sets the current year when it opens
    doc.VXimporttext("list.txt", bytes);
    // Long lists have cue numbers that contain any year: year lines are kept.
    doc.fyear = true;
    // The header's date can pass for a four-digit cue number and mislead the
    // analysis; the user ticks "Outpoint on new line" by hand.
    if (outnewline) doc.out2 = true;
    doc.kok_Action();
    doc.kparse_action();
    doc.grid.ticks[1][1] = true;
    doc.grid.ticks[2][2] = true;
    if (twolines) doc.grid.ticks[3][3] = true;
    doc.kparse_action();
}

} // namespace tarvokbench
