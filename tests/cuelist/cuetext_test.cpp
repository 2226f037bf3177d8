#include "cuelist/cuetext.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace tarvok;

namespace {

TEST(Cuetext, KeepsEveryTextAcrossTheInPlaceLimit) {
    // Empty, the longest text held in place, the shortest on the heap, a long
    // one, and one holding NUL and bytes above 127.
    const std::string cases[] = {"", "01:00:00:00", std::string(15, 'x'), std::string(16, 'y'),
                                 std::string(10000, 'z'), std::string("a\0b\xC3\xA9", 5)};
    for (const std::string& s : cases) {
        const cuetext t(s);
        EXPECT_EQ(t.size(), s.size());
        EXPECT_EQ(t.view(), s);
        EXPECT_EQ(t.heapbytes(), s.size() > cuetext::inlinemax ? s.size() : 0u) << s.size();
        cuetext copy = t;
        EXPECT_EQ(copy, s);
        cuetext moved = std::move(copy);
        EXPECT_EQ(moved, s);
        EXPECT_TRUE(copy.empty());
        copy = moved; // a moved-from value takes a new text
        EXPECT_EQ(copy, s);
    }
}

TEST(Cuetext, AssignmentFromItsOwnTextAndAppending) {
    cuetext t(std::string(40, 'a') + "tail");
    t = t.substr(40); // from the heap block being replaced, into place
    EXPECT_EQ(t, "tail");
    t += std::string(20, 'b'); // grows past the limit
    EXPECT_EQ(t.str(), "tail" + std::string(20, 'b'));
    t = t.substr(0, 3);
    EXPECT_EQ(t, "tai");
    t.clear();
    EXPECT_TRUE(t.empty());
    t += 'c';
    EXPECT_EQ(t, "c");
}

TEST(Cuetext, ComparesAsText) {
    const cuetext a("JOHN"), b("JOHN"), c(std::string(20, 'M'));
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    EXPECT_TRUE(a == std::string("JOHN"));
    EXPECT_TRUE(std::string("JOHN") == a);
    EXPECT_FALSE(a == "JOHNNY");
    EXPECT_EQ(std::string(c), std::string(20, 'M'));
}

} // namespace
