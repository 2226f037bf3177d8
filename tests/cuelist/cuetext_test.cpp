#include "cuelist/cuetext.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace tarvok;

namespace {

TEST(Cuetext, KeepsEveryTextInEachForm) {
    // Around the in-place limit and the view length limit, assigned (a copy)
    // or set as a view of text that outlives the value.
    struct formcase {
        std::string text;
        bool asview;
        bool view;   ///< held as a view
        bool owned;  ///< held in a heap block
    };
    const formcase cases[] = {
        {"", false, false, false},
        {"", true, false, false},
        {"1234567", false, false, false},
        {"1234567", true, false, false},
        {"01:00:00", false, false, true},
        {"01:00:00", true, true, false},
        {std::string(cuetext::viewmax, 'v'), true, true, false},
        {std::string(cuetext::viewmax + 1, 'w'), true, false, true},
        {std::string(100000, 'z'), false, false, true},
        {std::string("a\0b\xC3\xA9xyz", 8), true, true, false},
    };
    for (const formcase& c : cases) {
        SCOPED_TRACE(std::to_string(c.text.size()) + (c.asview ? " as a view" : " assigned"));
        cuetext t;
        if (c.asview)
            t.setview(c.text);
        else
            t = c.text;
        EXPECT_EQ(t.view(), c.text);
        EXPECT_EQ(t.size(), c.text.size());
        EXPECT_EQ(t.isview(), c.view);
        EXPECT_EQ(t.viewbytes(), c.view ? c.text.size() : 0u);
        EXPECT_EQ(t.heapbytes(), c.owned ? sizeof(size_t) + c.text.size() : 0u);
        EXPECT_EQ(c.view, c.asview && t.data() == c.text.data()) << "a view reads the text itself";

        cuetext copy = t; // a copy holds its own text
        EXPECT_EQ(copy, c.text);
        EXPECT_FALSE(copy.isview());
        EXPECT_EQ(cuetext::sharedcopy(t).isview(), c.view);
        EXPECT_EQ(cuetext::sharedcopy(t), c.text);
        cuetext moved = std::move(t); // a move keeps the form
        EXPECT_EQ(moved, c.text);
        EXPECT_EQ(moved.isview(), c.view);
        EXPECT_TRUE(t.empty());
        t = moved; // a moved-from value takes a new text
        EXPECT_EQ(t, c.text);
    }
}

TEST(Cuetext, AssignmentFromItsOwnTextAndAppending) {
    const std::string held = std::string(40, 'h') + "held tail";
    struct owncase {
        const char* name;
        bool startview;
        bool toview;
    };
    const owncase cases[] = {{"owned, assigned", false, false},
                             {"owned, set as a view", false, true},
                             {"a view, assigned", true, false},
                             {"a view, set as a view", true, true}};
    for (const owncase& c : cases) {
        SCOPED_TRACE(c.name);
        cuetext t;
        if (c.startview)
            t.setview(held);
        else
            t = held;
        // A part of the value's own text, long enough not to go in place.
        const std::string_view part = t.substr(38);
        if (c.toview)
            t.setview(part);
        else
            t = part;
        EXPECT_EQ(t, "hhheld tail");
        t = t.substr(2, 4); // into place
        EXPECT_EQ(t, "held");
    }
    cuetext t("tail");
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
    const std::string longname(20, 'M');
    cuetext viewed;
    viewed.setview(longname);
    const cuetext a("JOHN"), b("JOHN"), c(longname);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    EXPECT_TRUE(c == viewed);
    EXPECT_TRUE(a == std::string("JOHN"));
    EXPECT_TRUE(std::string("JOHN") == a);
    EXPECT_FALSE(a == "JOHNNY");
    EXPECT_EQ(std::string(c), longname);
}

} // namespace
