/*
 * Checks the template helpers that turn bar-separated cue text into rows with roles. Splitline
 * takes pieces off the front of a string, showtemplate and splitcue lay a cue's pieces out on a
 * grid and into cue fields, lookslikecharacter judges whether a piece reads as a character name,
 * and proposetemplate ticks roles for grid rows from the first cues.
 */
#include "import/parsetemplate.hpp"
#include "import/templateguess.hpp"
#include "support/cues.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace tarvok;

using testsupport::cuewith;
using testsupport::listof;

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
    // Splitline returns the trimmed text before the first bar and leaves what follows it in text.
    // With no bar, the piece is the whole text untrimmed and the rest is empty.
    for (auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(Splitline(text), c.piece) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(TemplateLongText, OneHugeCueIsShownAndSplit) {
    // A list without timecodes builds into one cue holding every line.
    std::string text;
    // The leading bar gives an empty piece in row 0, so piece38 lands in row 39, and line1row 1
    // picks piece0.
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

TEST(TemplateGuess, NamesAsListsWriteThem) {
    for (const char* name : {"ANNA", "DR. OKAFOR", "VOICE (O.S.)", "MAN #2", "JOS\u00C9",
                             "O'BRIEN (V.O.)", "MARY-JANE", "R2-D2"})
        EXPECT_TRUE(lookslikecharacter(name)) << name;
    for (const char* text : {"", "Hi.", "Jos\u00E9", "JOS\u00E9", "I SAW HIM, I SAW HIM!",
                             "WHERE ARE YOU GOING NOW", "(O.S.)", "OK?", "123"})
        EXPECT_FALSE(lookslikecharacter(text)) << text;
}

TEST(TemplateGuess, ProposalFromTheFirstCues) {
    struct {
        const char* name;
        std::vector<cuedata> cues;
        std::vector<std::pair<int32_t, templaterole>> ticks;
    } cases[] = {
        {"name then dialogue, some of two lines",
         {cuewith("1", "|ANNA|Hi."), cuewith("2", "|DR. OKAFOR (O.S.)|Bye.|See you."),
          cuewith("3", "|MAN #2|Walla.")},
         {{1, role_char}, {2, role_line1}, {3, role_line2}}},
        {"a table: the name first, a note column left empty in most",
         {cuewith("1", "ANNA|Hello there.|"), cuewith("2", "BEN|Walla.|breaths"),
          cuewith("3", "CARL|Bye.|")},
         {{0, role_char}, {1, role_line1}, {2, role_line2}}},
        {"four lines of dialogue",
         {cuewith("1", "|ANNA|a|b|c|d"), cuewith("2", "|BEN|Walla.")},
         {{1, role_char}, {2, role_line1}, {3, role_line2}, {4, role_plus2}, {5, role_plus2}}},
        {"no name", {cuewith("1", "|Hi there|Bye"), cuewith("2", "|Walla|Yes")}, {}},
        {"split already", {cuewith("1", "Hi."), cuewith("2", "Bye.")}, {}},
        {"a name without dialogue", {cuewith("1", "|ANNA"), cuewith("2", "|BEN")}, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<int32_t, templaterole>> got;
        // Rows number a cue's pieces from 0, so in "|ANNA|Hi." row 1 is the name. Dialogue rows
        // past the second are all role_plus2, and no ticks come back without a name or dialogue.
        for (const gridtick& t : proposetemplate(listof(c.cues))) got.emplace_back(t.row, t.role);
        EXPECT_EQ(got, c.ticks) << c.name;
    }
}

} // namespace
