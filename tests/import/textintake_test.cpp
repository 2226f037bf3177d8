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

} // namespace
