/*
 * Checks breakpages, which lays rows of given heights on pages of a given height and returns, per
 * page, pieces naming a row and a from/to span within it. A row that fits stays whole and moves to
 * the next page when it doesn't fit. Only a row taller than a page is divided, at the last cut
 * that fits, or at the page height when none does. expectsound checks these rules on any result,
 * so it also covers a large generated list.
 */
#include "output/pagebreak.hpp"

#include <gtest/gtest.h>

#include <cstdint>

using namespace tarvok;

namespace {

using pages = std::vector<pagerows>;

/// Rows of the heights given, none with a place to divide it.
std::vector<rowheight> plain(std::initializer_list<double> heights) {
    std::vector<rowheight> rows;
    for (double h : heights) rows.push_back({h, {}});
    return rows;
}

/// A row of `lines` lines of `line` each: it may be divided after every line.
rowheight lined(int lines, double line) {
    // Four lines of 25 give height 100 and cuts at 25, 50 and 75; no cut is put at the row's end.
    rowheight r{lines * line, {}};
    for (int i = 1; i < lines; ++i) r.cuts.push_back(i * line);
    return r;
}

/// What holds for every result: each row once, whole or in parts that follow
/// on from each other; no page over its height unless a part could not be
/// shorter; a row divided only when it is taller than a page.
void expectsound(const std::vector<rowheight>& rows, double pageheight, const pages& got) {
    // next is the row expected next, and reached is the offset in it where the following piece
    // must start.
    size_t next = 0;
    double reached = 0;
    for (const pagerows& page : got) {
        ASSERT_FALSE(page.empty());
        double used = 0;
        for (const rowpiece& p : page) {
            ASSERT_EQ(p.row, next) << "rows in order, a divided one ending before the next";
            EXPECT_DOUBLE_EQ(p.from, reached);
            EXPECT_GT(p.to, p.from);
            used += p.to - p.from;
            reached = p.to;
            // A piece reaching the row's height finishes it, so the next piece must start the next
            // row at 0.
            if (p.to >= rows[p.row].height) {
                EXPECT_DOUBLE_EQ(p.to, rows[p.row].height);
                ++next, reached = 0;
            } else {
                EXPECT_GT(rows[p.row].height, pageheight) << "row " << p.row << " divided";
            }
        }
        // A page with one piece may exceed the height, as when a single line is taller than a
        // page.
        if (page.size() > 1) {
            EXPECT_LE(used, pageheight + 1e-6);
        }
    }
    EXPECT_EQ(next, rows.size());
}

TEST(Pagebreak, Cases) {
    struct {
        const char* what;
        std::vector<rowheight> rows;
        double pageheight;
        pages want;
    } cases[] = {
        {"no rows, no pages", {}, 100, {}},
        {"all on one page", plain({10, 20, 30}), 100, {{{0, 0, 10}, {1, 0, 20}, {2, 0, 30}}}},
        {"exactly full", plain({50, 50}), 100, {{{0, 0, 50}, {1, 0, 50}}}},
        {"a row that does not fit goes whole to the next page",
         plain({50, 50.5, 40}),
         100,
         {{{0, 0, 50}}, {{1, 0, 50.5}, {2, 0, 40}}}},
        {"a row exactly a page tall is not divided", plain({100, 100}), 100,
         {{{0, 0, 100}}, {{1, 0, 100}}}},
        {"a taller row is divided at its lines and the next rows follow its end",
         {lined(10, 25), {10, {}}},
         100,
         {{{0, 0, 100}}, {{0, 100, 200}}, {{0, 200, 250}, {1, 0, 10}}}},
        {"divided at the last line end that fits",
         {lined(7, 30)},
         100,
         {{{0, 0, 90}}, {{0, 90, 180}}, {{0, 180, 210}}}},
        {"a taller row starts a page of its own",
         {{30, {}}, lined(5, 30)},
         100,
         {{{0, 0, 30}}, {{1, 0, 90}}, {{1, 90, 150}}}},
        {"a row with no place to divide it is divided at the page's height",
         plain({250}),
         100,
         {{{0, 0, 100}}, {{0, 100, 200}}, {{0, 200, 250}}}},
        {"a single line taller than a page",
         {{180, {150}}},
         100,
         {{{0, 0, 100}}, {{0, 100, 180}}}},
        {"no page height: a page per row", plain({10, 20}), 0, {{{0, 0, 10}}, {{1, 0, 20}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const pages got = breakpages(c.rows, c.pageheight);
        EXPECT_EQ(got, c.want);
        // With page height 0 each row gets its own page, so the height rules do not apply.
        if (c.pageheight > 0) {
            expectsound(c.rows, c.pageheight, got);
        }
    }
}

TEST(Pagebreak, ManyRowsOfMixedHeights) {
    std::vector<rowheight> rows;
    uint32_t seed = 17;
    for (int i = 0; i < 500; ++i) {
        // The fixed generator gives the same heights on every run. Every 97th row gets eight times
        // the lines, up to 1408 high, so some rows must be divided across pages of 700.
        seed = seed * 1664525u + 1013904223u;
        const int lines = 1 + static_cast<int>(seed >> 28); // 1 to 16 lines
        rows.push_back(i % 97 == 0 ? lined(lines * 8, 11) : lined(lines, 11));
    }
    const pages got = breakpages(rows, 700);
    expectsound(rows, 700, got);
}

} // namespace
