/*
 * A list split from a held text shares ownership of it, so its rows stay readable after the source
 * string and the first list are gone; rows from outside the text are stored as copies.
 */
#include "timecode/rowlist.hpp"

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
        // take keeps the moved bytes alive while the rows point into the view, which starts past
        // the three-byte mark.
        const rowlist rows = splitrows(heldtext::take(std::move(bytes), text));
        EXPECT_EQ(rows, (std::vector<std::string>{"first line", "second", "", "last"}));
        copy = rows;
    } // the bytes' first owner and the first list are gone: the copy keeps the text
    EXPECT_EQ(copy, (std::vector<std::string>{"first line", "second", "", "last"}));
    EXPECT_EQ(copy.at(3), "last");
    EXPECT_THROW((void)copy.at(4), std::out_of_range);
}

TEST(Rowlist, RowsFromElsewhereAreCopiedAndTakenBack) {
    const heldtext held = heldtext::copy("alpha\nbeta");
    rowlist rows = splitrows(held);
    std::string outside = " ";
    rows.push_back(outside); // not in the held text: copied
    // Changing the source string afterwards must leave the stored row as it was.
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

TEST(Rowlist, HeldTextIsTheDecodedCopyWhenThereIsOne) {
    std::string bytes = "caf\xE9";
    std::string decoded = "caf\xC3\xA9";
    const std::string_view text = decoded;
    // When a decoded copy is given, both the held text and the owner refer to the decoded bytes,
    // not the raw ones.
    const heldtext held = heldtext::take(std::move(bytes), std::move(decoded), text);
    EXPECT_EQ(held.text, "caf\xC3\xA9");
    EXPECT_EQ(*held.owner, "caf\xC3\xA9");
}

} // namespace
