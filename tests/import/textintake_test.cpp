#include "import/textintake.hpp"
#include "io/fileio.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarvok;
using rows = std::vector<std::string>;

namespace {

TEST(TextIntake, LinesAreTrimmedAndBlankLinesDropped) {
    struct {
        const char* name;
        std::string bytes;
        rows expect;
    } cases[] = {
        {"blanks around", "  Hello  \n\nWorld", {"Hello", "World"}},
        {"blank lines only", " \n\t\n\r\n\f\v\n", {}},
        {"empty file", "", {}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"lone CR", "a\rb\r\rc", {"a", "b", "c"}},
        {"mixed ends", "a\n\rb\r\n\nc\r", {"a", "b", "c"}},
        {"tab inside stays", "\t101\tJOHN\t\n", {"101\tJOHN"}},
        {"no final line end", "last", {"last"}},
    };
    for (auto& c : cases) EXPECT_EQ(rawlines(c.bytes), c.expect) << c.name;
}

TEST(TextIntake, EncodingsOfTheFixtures) {
    const rows expect = {
        "101 10:00:01:00 10:00:02:10", "REN\u00C9E", "\u00C7a va, Zo\u00EB?",
        "102 10:00:03:00 10:00:04:00", "JOS\u00C9",  "\u201CS\u00ED\u201D \u2013 claro"};
    for (const char* name : {"text/ansi_names.txt", "text/utf8_bom.txt", "text/utf8_nobom.txt"}) {
        std::string bytes;
        ASSERT_FALSE(readfile(testsupport::datafile(name), bytes)) << name;
        EXPECT_EQ(rawlines(bytes), expect) << name;
    }
}

TEST(TextIntake, WindowsAnsiUndefinedBytesKeepTheirNumber) {
    EXPECT_EQ(rawlines("a\x81\x8D\x8F\x90\x9D"), rows{"a\u0081\u008D\u008F\u0090\u009D"});
}

} // namespace
