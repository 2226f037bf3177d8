// Splitting the cues' text by a template: on one example cue the user marks
// which "|"-separated piece is the cue number, the character, the first and
// the second text line, and every cue is split the same way.
#pragma once

#include "cuelist/cuelist.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvok {

/// The tick columns of the template grid ("Cue Num", "Character", "Line 1",
/// "Line 2", "+Line2"): the role a ticked row's piece takes.
enum templaterole : int32_t {
    role_qnum = 0,
    role_char = 1,
    role_line1 = 2,
    role_line2 = 3,
    role_plus2 = 4,
};

/// The captions of the tick columns, by role.
inline constexpr std::array<const char*, 5> rolecaptions = {"Cue Num", "Character", "Line 1",
                                                            "Line 2", "+Line2"};

/// One ticked box of the template grid.
struct gridtick {
    int32_t row;
    templaterole role;
};

/// The template grid of the "Parse" key: 40 rows, five tick columns and the
/// text column.
struct parsegrid {
    static constexpr int rows = 40;
    static constexpr int tickcolumns = 5; ///< one per `templaterole`; the text follows them
    static constexpr int readrows = 20;   ///< only rows 0 to 19 are read
    static constexpr int maxplus2 = 10;
    std::array<std::array<bool, tickcolumns>, rows> ticks{};
    std::array<std::string, rows> text{};
};

/// Takes the next piece off a "|"-separated text: the part before the first
/// "|", trimmed, leaving the part after it; without a "|" the whole text,
/// untrimmed, leaving an empty text.
std::string Splitline(std::string& text);

/// The roles that the ticked template rows give; -1 for a role without a row.
struct templateroles {
    int32_t qnumrow = -1;
    int32_t charrow = -1;
    int32_t line1row = -1;
    int32_t line2row = -1;
    std::vector<int32_t> plus2; ///< rows appended to the second line, at most 10
};

/// Shows an example cue's text in the grid's text column, one piece per row.
/// Rows past the last piece are emptied up to the last row the template reads;
/// pieces beyond the grid's last row are not shown.
void showtemplate(parsegrid& grid, std::string text);

/// The roles of the ticked boxes in the rows the template reads; none when no
/// box there is ticked.
std::optional<templateroles> readtemplate(const parsegrid& grid);

/// Splits the text of cue q (first line followed by second line) by the roles.
void splitcue(cuelist& cues, size_t q, const templateroles& roles);

/// Splits every cue of the list by the roles.
void applytemplate(cuelist& cues, const templateroles& roles);

} // namespace tarvok
