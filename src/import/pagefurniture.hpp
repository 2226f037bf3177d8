// Page headers and footers of a printed dialogue list: the rows that stand
// at the same place on most of its pages (the list's title, a date, "Page 3
// of 7", "CONFIDENTIAL", a table's column headings), which are no part of
// the cues that run across the page break.
#pragma once

#include "text/rowlist.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

/// A row as pages repeat it: ASCII letters in lower case, every digit "#",
/// runs of white space one blank ("page # of #").
std::string furniturekey(std::string_view row);

/// The rows of page headers and footers, in order: among the first and the
/// last three rows of each page (pages as `pagestarts` finds them), those
/// that stand at the same place, the same but for their digits, on more
/// than half of the pages, two at least. A row that holds a timecode is
/// never one. None for a list of one page.
std::vector<uint32_t> findfurniture(const rowlist& rows);

} // namespace tarvok
