/*
 * Guesses a grid template from a cue list whose first text line is still in "|"-separated pieces.
 * It samples cues and, for each piece position, counts how many cues fill it and how many of those
 * pieces pass lookslikecharacter. It then picks the name position and assigns line roles to the
 * positions after it. templatecaption renders the chosen ticks as text.
 */
#include "import/templateguess.hpp"

#include "text/textutil.hpp"

#include <algorithm>
#include <string>

namespace tarvok {

namespace {

/// Cues looked at.
constexpr size_t lookcues = 40;
/// Longest name, in bytes, and most words in it.
constexpr size_t namebytes = 40;
constexpr int namewords = 4;

// Splitline is called until `text` is used up or readrows pieces are held; empty pieces are kept,
// so piece i is the same position in every cue.
std::vector<std::string> piecesof(std::string text) {
    std::vector<std::string> pieces;
    while (!text.empty() && pieces.size() < static_cast<size_t>(parsegrid::readrows))
        pieces.push_back(std::string(trim(Splitline(text))));
    return pieces;
}

} // namespace

bool lookslikecharacter(std::string_view piece) {
    piece = trim(piece);
    // A note in brackets after the name.
    if (!piece.empty() && piece.back() == ')') {
        const size_t open = piece.rfind('(');
        // A ')' with no '(', or with '(' at the very start, leaves no name before the note, so the
        // piece is refused.
        if (open == std::string_view::npos || open == 0) return false;
        piece = trimright(piece.substr(0, open));
    }
    if (piece.empty() || piece.size() > namebytes) return false;
    bool letter = false;
    int words = 1;
    for (size_t i = 0; i < piece.size(); ++i) {
        const auto c = static_cast<unsigned char>(piece[i]);
        // Any ASCII lower-case letter refuses the piece; bytes from 0x80 count as letters here and
        // are checked again below.
        if (c >= 'a' && c <= 'z') return false;
        if ((c >= 'A' && c <= 'Z') || c >= 0x80) {
            letter = true;
        } else if (c == ' ') {
            // Words are one plus each space, so "MAN #2" has two; a fifth word refuses it.
            if (++words > namewords) return false;
        } else if (!isdigitchar(static_cast<char>(c)) &&
                   std::string_view(".#-'&/").find(static_cast<char>(c)) ==
                       std::string_view::npos) {
            // Besides letters, spaces and digits, only . # - ' & / are allowed.
            return false;
        }
    }
    // Lower-case letters outside ASCII: the two-byte Latin ones.
    for (size_t i = 0; i + 1 < piece.size(); ++i) {
        const auto lead = static_cast<unsigned char>(piece[i]);
        const auto next = static_cast<unsigned char>(piece[i + 1]);
        if (lead == 0xC3 && next >= 0x9F && next <= 0xBF && next != 0xB7) return false;
    }
    // Digits and punctuation alone, such as "#2", are not a name.
    return letter;
}

std::vector<gridtick> proposetemplate(const cuelist& cues) {
    // Per piece position: `names` counts pieces that look like a name, and `filled` counts
    // non-empty pieces.
    std::vector<size_t> names(parsegrid::readrows), filled(parsegrid::readrows);
    size_t looked = 0;
    for (size_t q = 0; q < cues.size() && looked < lookcues; ++q) {
        const std::string_view text = cues[q].qline1;
        // Cues without '|' are skipped and do not count toward the lookcues cues sampled.
        if (text.find('|') == std::string_view::npos) continue;
        ++looked;
        const std::vector<std::string> pieces = piecesof(std::string(text));
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (pieces[i].empty()) continue;
            ++filled[i];
            if (lookslikecharacter(pieces[i])) ++names[i];
        }
    }
    if (looked == 0) return {};
    // The character: the first piece that is a name in most cues that have
    // it, and that most cues have.
    const auto most = [looked](size_t n) { return n * 2 > looked; };
    size_t charrow = 0;
    // Example with 10 cues looked at: filled 6 and names 5 qualifies (6*2 > 10, 25 >= 24), while
    // names 4 does not (20 < 24).
    while (charrow + 1 < names.size() &&
           !(most(filled[charrow]) && names[charrow] * 5 >= filled[charrow] * 4))
        ++charrow;
    if (charrow + 1 >= names.size() || !most(filled[charrow + 1])) return {};
    std::vector<gridtick> ticks = {{static_cast<int32_t>(charrow), role_char},
                                   {static_cast<int32_t>(charrow + 1), role_line1}};
    size_t plus2 = 0;
    for (size_t i = charrow + 2; i < filled.size(); ++i) {
        if (filled[i] == 0) continue;
        if (i == charrow + 2)
            ticks.push_back({static_cast<int32_t>(i), role_line2});
        else if (plus2++ < static_cast<size_t>(parsegrid::maxplus2))
            ticks.push_back({static_cast<int32_t>(i), role_plus2});
    }
    return ticks;
}

std::string templatecaption(const std::vector<gridtick>& ticks) {
    std::string caption;
    // Each entry is the role's caption, looked up by the role's numeric value, then "=" and the
    // tick's row as stored, joined with ", ".
    for (const gridtick& t : ticks)
        caption += (caption.empty() ? "" : ", ") +
                   std::string(rolecaptions[static_cast<size_t>(t.role)]) + "=" +
                   std::to_string(t.row);
    return caption;
}

} // namespace tarvok
