// Rows of a table onto pages, by their measured heights alone.
#pragma once

#include <cstddef>
#include <vector>

namespace tarvok {

/// A table row as measured.
struct rowheight {
    double height = 0;
    /// Heights within the row, ascending, where it may be divided without
    /// cutting through a line of text.
    std::vector<double> cuts;
};

/// The part of a row that one page shows, from `from` to `to` within the row.
struct rowpiece {
    size_t row = 0;
    double from = 0;
    double to = 0;

    bool operator==(const rowpiece&) const = default;
};

using pagerows = std::vector<rowpiece>;

/// Places the rows in order on pages that hold `pageheight` each. A row that
/// does not fit below the rows already on a page starts the next page. Only a
/// row taller than a whole page is divided: it starts a page of its own, is
/// divided at the last cut that still fits on each page (at the page's full
/// height where no cut fits) and continues on the following pages, where the
/// next rows follow its last part. No rows give no pages; a page height of
/// zero or less puts each row whole on a page of its own.
std::vector<pagerows> breakpages(const std::vector<rowheight>& rows, double pageheight);

} // namespace tarvok
