// What a printed dialogue list's rows keep of the page they were printed on,
// as the text they were cut from holds it: how far each row stands in from
// the margin, and the form feed before the first row of each page (the PDF
// converter writes one between pages). The raw rows are trimmed; the text
// around them is not.
#pragma once

#include "text/rowlist.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tarvok {

/// Where a row stood on its page.
struct rowmargin {
    size_t indent = 0;    ///< characters before it on its line
    bool newpage = false; ///< a form feed stands between it and the row before
};

/// The margin of row `i`; none for a row that is not part of the kept text
/// (a row made by hand, the Build's closing row).
rowmargin marginof(const rowlist& rows, size_t i);

/// The rows that start a page after the first, in order; none when the kept
/// text holds no form feed.
std::vector<uint32_t> pagestarts(const rowlist& rows);

} // namespace tarvok
