/*
 * Each splitter returns the field it takes and leaves the rest of the line in its argument, so
 * every case checks both the returned field and what the line holds afterwards; chartype is
 * checked byte by byte against a table of classes.
 */
#include "text/splitters.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vxsr;

namespace {

TEST(Splitters, ChartypeClasses) {
    // The classes keep their numbers 0 to 6.
    using enum charclass;
    // Each range lists bytes that share one class, with the number that class's enum value must
    // keep; bytes 58 and 59 are ':' and ';', which both count as colon.
    struct {
        int from, to;
        charclass cls;
        int number;
    } ranges[] = {
        {0, 8, other, 0},     {9, 9, tab, 2},       {10, 31, other, 0},  {32, 32, blank, 5},
        {33, 45, other, 0},   {46, 46, dot, 6},     {47, 47, other, 0},  {48, 57, digit, 3},
        {58, 59, colon, 4},   {60, 64, other, 0},   {65, 90, letter, 1}, {91, 96, other, 0},
        {97, 122, letter, 1}, {123, 255, other, 0},
    };
    for (auto& r : ranges) {
        EXPECT_EQ(static_cast<int>(r.cls), r.number) << "bytes " << r.from << " to " << r.to;
        // The ranges run from 0 to 255 without gap or overlap, so every byte value is checked
        // once.
        for (int b = r.from; b <= r.to; ++b)
            EXPECT_EQ(chartype(static_cast<uint8_t>(b)), r.cls) << "byte " << b;
    }
}

TEST(Splitters, SplitspaceTakesFieldsUpToEachBlank) {
    std::string line = "00:01:02,500 --> 00:01:04,000";
    EXPECT_EQ(splitspace(line), "00:01:02,500");
    EXPECT_EQ(splitspace(line), "-->");
    // The field and the one blank after it leave the front of the line.
    EXPECT_EQ(line, "00:01:04,000");
    EXPECT_EQ(splitspace(line), "");
    EXPECT_EQ(line, "00:01:04,000") << "a line without a blank stays unchanged";

    std::string twice = "a  b";
    EXPECT_EQ(splitspace(twice), "a");
    EXPECT_EQ(splitspace(twice), "") << "two blanks give an empty field";
    EXPECT_EQ(twice, "b");
}

TEST(Splitters, SplittabTrimsAllButTheLastField) {
    std::string line = " one \t two\t three ";
    EXPECT_EQ(splittab(line), "one");
    EXPECT_EQ(splittab(line), "two");
    // Taken fields are trimmed, but what stays in the line keeps its blanks, as the leading blank
    // of ' three ' shows.
    EXPECT_EQ(line, " three ");
    EXPECT_EQ(splittab(line), " three ") << "the last field keeps its blanks";
    EXPECT_EQ(line, "");
    EXPECT_EQ(splittab(line), "");
    EXPECT_EQ(line, "");

    std::string leading = "\tx";
    EXPECT_EQ(splittab(leading), "");
    EXPECT_EQ(leading, "x");
}

// With cuelen 0 only plain digits are taken, with 1 a one-letter prefix such as 'A101' too, with 2
// a two-letter prefix or a dotted number; -1 and 3 find nothing. The number is cut out and the
// line trimmed at both ends, so the blanks on each side of it stay doubled inside.
TEST(Splitters, SplitqnumTable) {
    struct {
        const char* line;
        int32_t cuelen;
        const char* qnum;
        const char* rest;
    } cases[] = {
        {"10:00:00:00 101 JOHN", 0, "101", "10:00:00:00  JOHN"},
        {"10:00:00:00 A101 JOHN", 1, "A101", "10:00:00:00  JOHN"},
        {"10:00:00:00 A101 JOHN", 0, "", "10:00:00:00 A101 JOHN"},
        {"12.50 MARY", 2, "12.50", "MARY"},
        {"12.50 MARY", 0, "", "12.50 MARY"},
        {"12.50 MARY", 1, "", "12.50 MARY"},
        {"12 JOHN 34", 0, "", "12 JOHN 34"},
        {"1234 JOHN 567", 0, "", "1234 JOHN 567"},
        {"JOHN 101", 0, "101", "JOHN"},
        {"  101  ", 0, "101", ""},
        {"101\tJOHN", 0, "101", "JOHN"},
        {"101|JOHN", 0, "", "101|JOHN"},
        {"101A X", 0, "101", "A X"},
        {".101 X", 0, "101", ". X"},
        {"AB1234 X", 2, "AB1234", "X"},
        {"101 JOHN", -1, "", "101 JOHN"},
        {"101 JOHN", 3, "", "101 JOHN"},
        {"  no number  ", 0, "", "no number"},
    };
    for (auto& c : cases) {
        std::string line = c.line;
        EXPECT_EQ(splitqnum(line, c.cuelen), c.qnum) << c.line << " / " << c.cuelen;
        EXPECT_EQ(line, c.rest) << c.line << " / " << c.cuelen;
    }
}

TEST(Splitters, NonAsciiBytesAreOtherClass) {
    // "É101" in UTF-8: the letter's bytes break nothing but start no candidate.
    std::string line = "\xC3\x89"
                       "101 X";
    // The two bytes of the letter count as other, so the number after them is still found.
    EXPECT_EQ(splitqnum(line, 0), "101");
    EXPECT_EQ(line, "\xC3\x89 X");
}

} // namespace
