#include "output/pagebreak.hpp"

#include <algorithm>

namespace tarvok {

namespace {

/// Measured heights are sums of font metrics: a row that fits within this
/// much is taken to fit.
constexpr double slack = 1e-6;

} // namespace

std::vector<pagerows> breakpages(const std::vector<rowheight>& rows, double pageheight) {
    std::vector<pagerows> pages;
    double used = 0;
    auto newpage = [&] {
        pages.emplace_back();
        used = 0;
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const rowheight& r = rows[i];
        if (pageheight <= 0) {
            pages.push_back({{i, 0, r.height}});
            continue;
        }
        if (pages.empty() || (!pages.back().empty() && used + r.height > pageheight + slack))
            newpage();
        if (r.height <= pageheight + slack) {
            pages.back().push_back({i, 0, r.height});
            used += r.height;
            continue;
        }
        // Taller than a page: divided, each part as long as the page allows.
        double from = 0;
        while (r.height - from > pageheight + slack) {
            const double limit = from + pageheight + slack;
            double to = from + pageheight;
            auto past = std::upper_bound(r.cuts.begin(), r.cuts.end(), limit);
            if (past != r.cuts.begin() && *std::prev(past) > from + slack) to = *std::prev(past);
            pages.back().push_back({i, from, to});
            newpage();
            from = to;
        }
        pages.back().push_back({i, from, r.height});
        used = r.height - from;
    }
    return pages;
}

} // namespace tarvok
