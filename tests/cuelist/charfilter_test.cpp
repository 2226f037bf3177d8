/*
 * Checks the character filter over a cue list: how many cues each name has, the indices of one
 * name's cues, a copy holding only those cues, and the entries of the popup menu.
 */
#include "cuelist/charfilter.hpp"

#include <gtest/gtest.h>

using namespace tarvok;

namespace {

// Eight cues numbered 1 to 8, whose names differ by surrounding blanks, by case, by a non-ASCII
// letter, or are empty or all blanks.
cuelist castlist() {
    cuelist list;
    for (const char* name : {"NORA", "Zed", " NORA ", "", "nora", "ÉLISE", "adam", "  "}) {
        cuedata q;
        q.qnum = std::to_string(list.size() + 1);
        q.qchar = name;
        list.append(q);
    }
    return list;
}

// " NORA " adds to NORA, making 2, and "  " adds to the empty name, making 2.
TEST(Charfilter, CharactersOnceEachWithCountsNoCharacterLast) {
    // Blanks around a name do not make another character; case does, but
    // names that differ only in case sit together.
    const std::vector<charcount> want = {{"adam", 1}, {"NORA", 2}, {"nora", 1},
                                         {"Zed", 1},  {"ÉLISE", 1}, {"", 2}};
    EXPECT_EQ(charactercounts(castlist()), want);
    EXPECT_TRUE(charactercounts({}).empty());
}

TEST(Charfilter, CuesOfOneCharacterInListOrderListUnchanged) {
    const cuelist list = castlist();
    const cuelist before = list;
    // Names in the list are trimmed before comparing, so index 2 matches NORA and index 7 matches
    // the empty name. The query is compared as given, so "NORA " finds nothing.
    EXPECT_EQ(cuesof(list, "NORA"), (std::vector<size_t>{0, 2}));
    EXPECT_EQ(cuesof(list, ""), (std::vector<size_t>{3, 7}));
    EXPECT_TRUE(cuesof(list, "Nobody").empty());
    EXPECT_TRUE(cuesof(list, "NORA ").empty());

    // The filtered list holds copies of the matching cues in list order, and the source list is
    // left equal to before.
    const cuelist nora = onlycharacter(list, "NORA");
    ASSERT_EQ(nora.size(), 2u);
    EXPECT_EQ(nora[0], list[0]);
    EXPECT_EQ(nora[1], list[2]);
    EXPECT_EQ(list, before);
}

// "All characters" comes first, then each name with its count; the empty name shows as "No
// character".
TEST(Charfilter, PopupEntries) {
    EXPECT_EQ(charmenu(charactercounts(castlist())),
              (std::vector<std::string>{"All characters", "adam (1)", "NORA (2)", "nora (1)",
                                        "Zed (1)", "ÉLISE (1)", "No character (2)"}));
    EXPECT_EQ(charmenu({}), std::vector<std::string>{"All characters"});
}

} // namespace
