/*
 * Splits "|"-separated cue text into pieces and maps them onto template rows. The user's ticks on
 * the grid become row numbers in readtemplate, and splitcue then assigns each cue's pieces to cue
 * number, character and lines by those rows. Splitline, showtemplate and splitcue share one piece
 * rule in nextpiece.
 */
#include "import/parsetemplate.hpp"

#include "text/textutil.hpp"

#include <algorithm>

namespace tarvok {

namespace {

// The piece rule of Splitline over a view, so that walking a long text piece by
// piece does not copy the rest of it each time.
std::string_view nextpiece(std::string_view& rest) {
    size_t p = rest.find('|');
    // The last piece is returned untrimmed, so "a| b " gives "a" and then " b ".
    if (p == std::string_view::npos) {
        std::string_view piece = rest;
        rest = {};
        return piece;
    }
    std::string_view piece = trim(rest.substr(0, p));
    rest.remove_prefix(p + 1);
    return piece;
}

} // namespace

std::string Splitline(std::string& text) {
    std::string_view rest(text);
    // The piece is copied before the erase because the view points into text.
    std::string piece(nextpiece(rest));
    text.erase(0, text.size() - rest.size());
    return piece;
}

void showtemplate(parsegrid& grid, std::string text) {
    std::string_view rest(text);
    int i = 0;
    for (; !rest.empty() && i < parsegrid::rows; ++i)
        grid.text[static_cast<size_t>(i)] = std::string(nextpiece(rest));
    // Only rows up to readrows are cleared: with 20 or more pieces, nothing is cleared.
    for (; i < parsegrid::readrows; ++i) grid.text[static_cast<size_t>(i)].clear();
}

std::optional<templateroles> readtemplate(const parsegrid& grid) {
    templateroles roles;
    bool any = false;
    for (int32_t row = 0; row < parsegrid::readrows; ++row) {
        const auto& ticks = grid.ticks[static_cast<size_t>(row)];
        // For the single roles a later ticked row overrides an earlier one.
        if (ticks[role_qnum]) roles.qnumrow = row;
        if (ticks[role_char]) roles.charrow = row;
        if (ticks[role_line1]) roles.line1row = row;
        if (ticks[role_line2]) roles.line2row = row;
        if (ticks[role_plus2] && roles.plus2.size() < parsegrid::maxplus2)
            roles.plus2.push_back(row);
        any = any || std::find(ticks.begin(), ticks.end(), true) != ticks.end();
    }
    if (!any) return std::nullopt;
    return roles;
}

void splitcue(cuelist& cues, size_t q, const templateroles& roles) {
    // The lines are joined with no separator. qline1 is emptied first, so it stays empty without a
    // line1 row, while qnum and qchar keep old values when their row is never reached.
    const std::string text = cues[q].qline1.str() + cues[q].qline2.str();
    cues.set(q, &cuedata::qline1, {});
    std::string_view line2;
    std::string extra;
    std::string_view rest(text);
    // Pieces past the rows the template reads have no role.
    for (int32_t i = 0; !rest.empty() && i < parsegrid::readrows; ++i) {
        std::string_view piece = nextpiece(rest);
        // A row ticked for several roles takes the first role in this chain.
        if (i == roles.qnumrow) {
            cues.set(q, &cuedata::qnum, piece);
        } else if (i == roles.charrow) {
            cues.set(q, &cuedata::qchar, piece);
        } else if (i == roles.line1row) {
            cues.set(q, &cuedata::qline1, piece);
        } else if (i == roles.line2row) {
            line2 = piece;
        } else if (!piece.empty() &&
                   std::find(roles.plus2.begin(), roles.plus2.end(), i) != roles.plus2.end()) {
            // E.g. "12|BOB|Hi|there|again" with plus2 {4} gives qline2 "there|again".
            extra += '|';
            extra += piece;
        }
    }
    cues.set(q, &cuedata::qline2, std::string(line2) + extra);
}

void applytemplate(cuelist& cues, const templateroles& roles) {
    for (size_t i = 0; i < cues.size(); ++i) splitcue(cues, i, roles);
}

} // namespace tarvok
