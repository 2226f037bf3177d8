#include "text/rowlist.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarvok;

namespace {

TEST(Rowlist, RowsOfTheHeldTextOutliveItsFirstOwner) {
    rowlist copy;
    {
        std::string bytes = "\xEF\xBB\xBF"
                            "first line\r\nsecond\n\nlast";
        const std::string_view text = std::string_view(bytes).substr(3); // without the mark
        const rowlist rows = splitrows(kepttext::keep(std::move(bytes), text));
        EXPECT_EQ(rows, (std::vector<std::string>{"first line", "second", "", "last"}));
        copy = rows;
    } // the bytes' first owner and the first list are gone: the copy keeps the text
    EXPECT_EQ(copy, (std::vector<std::string>{"first line", "second", "", "last"}));
    EXPECT_EQ(copy.at(3), "last");
    EXPECT_THROW((void)copy.at(4), std::out_of_range);
}

TEST(Rowlist, RowsFromElsewhereAreCopiedAndTakenBack) {
    const kepttext held = kepttext::copy("alpha\nbeta");
    rowlist rows = splitrows(held);
    std::string outside = " ";
    rows.push_back(outside); // not in the held text: copied
    outside = "changed";
    rows.push_back("x");
    EXPECT_EQ(rows, (std::vector<std::string>{"alpha", "beta", " ", "x"}));
    rows.pop_back();
    rows.pop_back();
    rows.push_back("again");
    EXPECT_EQ(rows, (std::vector<std::string>{"alpha", "beta", "again"}));
    EXPECT_EQ(rows, (rowlist{"alpha", "beta", "again"}));
    EXPECT_FALSE(rows == (rowlist{"alpha", "beta"}));
}

TEST(Rowlist, EachRowEndsWhereItDidWhateverFollowsIt) {
    // A row keeps only where it starts while the next row is the next line
    // of the held text; other sequences must read back the same.
    const kepttext held = kepttext::copy("one\r\ntwo\rthree\n\nfive \r\n\r\nseven");
    const rowlist lines = splitrows(held);
    ASSERT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "", "five ", "", "seven"}));
    constexpr int copy = -1, part = -2, pop = -3; // a row from elsewhere, a part of line 1, pop_back
    struct sequence {
        const char* name;
        std::vector<int> steps; ///< a line's index, or one of the above
    };
    const sequence cases[] = {
        {"every line in order", {0, 1, 2, 3, 4, 5, 6}},
        {"lines skipped", {0, 2, 3, 6}},
        {"lines out of order and twice", {3, 1, 1, 0, 6, 5, 4}},
        {"copies between lines", {0, copy, 1, copy, copy, 2}},
        {"a part of a line, then the line after it", {part, 2, part, part, 3}},
        {"rows taken back and others added", {0, 1, 2, pop, pop, 2, 3, copy, pop, 4, pop, pop, 5, 6}},
    };
    for (const sequence& c : cases) {
        SCOPED_TRACE(c.name);
        rowlist rows(held);
        std::vector<std::string> want;
        for (int step : c.steps) {
            if (step == pop) {
                rows.pop_back();
                want.pop_back();
            } else {
                const std::string_view row = step == copy   ? std::string_view("copied")
                                             : step == part ? lines[1].substr(0, 2)
                                                            : lines[static_cast<size_t>(step)];
                rows.push_back(row);
                want.emplace_back(row);
            }
            ASSERT_EQ(rows, want);
        }
    }
}

TEST(Rowlist, LineEndsFoundAtEveryPlace) {
    // Lines of every length around the sixteen bytes looked at together,
    // with each kind of line end, a CR LF split across two such pieces too.
    for (const char* end : {"\n", "\r", "\r\n"}) {
        for (size_t n = 0; n < 40; ++n) {
            const std::string a(n, 'a'), b(n + 1, 'b'), c(n % 7 + 1, 'c');
            const std::vector<std::string> want{a, b, "", c};
            const std::string text = a + end + b + end + end + c;
            EXPECT_EQ(splitrows(kepttext::copy(text)), want) << n << " " << int(end[0]);
            // A final line end starts no further row.
            EXPECT_EQ(splitrows(kepttext::copy(text + end)), want) << n << " " << int(end[0]);
        }
    }
}

TEST(Rowlist, HeldTextIsTheDecodedCopyWhenThereIsOne) {
    std::string bytes = "caf\xE9";
    std::string decoded = "caf\xC3\xA9";
    const std::string_view text = decoded;
    const kepttext held = kepttext::keep(std::move(bytes), std::move(decoded), text);
    EXPECT_EQ(held.text, "caf\xC3\xA9");
    EXPECT_EQ(*held.owner, "caf\xC3\xA9");
}

} // namespace
