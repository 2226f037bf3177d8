#include "import/parsetemplate.hpp"
#include "support/cues.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace tarvok;

using testsupport::cuewith;

namespace {

TEST(Splitline, Table) {
    struct {
        const char* text;
        const char* piece;
        const char* rest;
    } cases[] = {
        {"|JOHN|Hello", "", "JOHN|Hello"},
        {" JOHN |Hello", "JOHN", "Hello"},
        {"  Hello  ", "  Hello  ", ""},
        {"a||b", "a", "|b"},
        {"|", "", ""},
        {"", "", ""},
    };
    for (auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(Splitline(text), c.piece) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(TemplateLongText, OneHugeCueIsShownAndSplit) {
    // A list without timecodes builds into one cue holding every line.
    std::string text;
    for (int i = 0; i < 300000; ++i) text += "|piece" + std::to_string(i);
    parsegrid grid;
    showtemplate(grid, text);
    EXPECT_EQ(grid.text[39], "piece38");
    cuelist cues = {cuewith("1", text.c_str())};
    templateroles roles;
    roles.line1row = 1;
    splitcue(cues, 0, roles);
    EXPECT_EQ(cues[0].qline1, "piece0");
}

} // namespace
