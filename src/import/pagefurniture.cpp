/*
 * Finds page headers and footers by turning each edge row into a digit-blind, lower-case key, then
 * counting how often each key stands at the same top or bottom slot across pages. findfurniture
 * makes two passes over the same edge rows: the first counts slot and key pairs for rows without a
 * timecode, and the second keeps the rows whose pair reaches the threshold.
 */
#include "import/pagefurniture.hpp"

#include "import/printedrows.hpp"
#include "import/tcwords.hpp"
#include "text/textutil.hpp"

#include <algorithm>
#include <map>
#include <utility>

namespace tarvok {

namespace {

/// Rows looked at from each edge of a page.
constexpr size_t edgerows = 3;

/// Whether the row holds a timecode: a cue's row, not the page's.
bool holdstimecode(std::string_view row) {
    // Each ":" or ";" is tried as the separator of a timecode that starts two bytes before it.
    for (size_t at = row.find_first_of(":;"); at != std::string_view::npos;
         at = row.find_first_of(":;", at + 1))
        if (at >= 2 && istimecodeat(row, at - 2, static_cast<uint8_t>(row[at]))) return true;
    return false;
}

} // namespace

std::string furniturekey(std::string_view row) {
    std::string key;
    key.reserve(row.size());
    bool blank = false;
    for (const char c : trim(row)) {
        if (iswhite(c)) {
            blank = true;
            continue;
        }
        if (blank) key += ' ';
        blank = false;
        // Every digit becomes "#", so "Page 3 of 7" and "Page 4 of 7" both give "page # of #".
        key += isdigitchar(c) ? '#' : c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
    return key;
}

std::vector<uint32_t> findfurniture(const rowlist& rows) {
    std::vector<uint32_t> starts = pagestarts(rows);
    std::vector<uint32_t> found;
    if (starts.empty()) return found;
    // With no page starts found, the list has one page and no rows are returned; 0 is put in front
    // so that the first page starts at row 0.
    starts.insert(starts.begin(), 0);
    const size_t pages = starts.size();
    const auto pageend = [&](size_t p) {
        return p + 1 < pages ? starts[p + 1] : static_cast<uint32_t>(rows.size());
    };
    // Each place on a page: from the top (0, 1, 2) or from the bottom (-1, -2, -3).
    struct place {
        int slot;
        std::string key;
        auto operator<=>(const place&) const = default;
    };
    const auto eachedgerow = [&](auto&& f) {
        for (size_t p = 0; p < pages; ++p) {
            const uint32_t from = starts[p], to = pageend(p);
            const size_t n = to - from;
            for (size_t k = 0; k < edgerows && k < n; ++k) {
                f(from + static_cast<uint32_t>(k), static_cast<int>(k));
                // A bottom slot is used only for rows past the top three, so that no row is
                // counted twice: a four-row page gives top rows 0 to 2 and bottom row 3.
                if (n - 1 - k >= edgerows)
                    f(to - 1 - static_cast<uint32_t>(k), -1 - static_cast<int>(k));
            }
        }
    };
    std::map<place, size_t> count;
    eachedgerow([&](uint32_t r, int slot) {
        if (!holdstimecode(rows[r])) ++count[place{slot, furniturekey(rows[r])}];
    });
    // This needs more than half the pages and at least two: 3 pages need 2, and 6 pages need 4.
    const size_t most = std::max<size_t>(2, pages / 2 + 1);
    eachedgerow([&](uint32_t r, int slot) {
        const auto it = count.find(place{slot, furniturekey(rows[r])});
        if (it != count.end() && it->second >= most) found.push_back(r);
    });
    // Within a page, top and bottom rows come interleaved, and callers binary-search the result,
    // so it is sorted.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace tarvok
