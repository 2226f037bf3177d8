#include "timecode/splittc.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace vxsr;

namespace {

TEST(Splittc, Table) {
    struct {
        const char* line;
        char sep;
        const char* tc;
        const char* rest;
    } cases[] = {
        {"101 01:00:10;05 JOHN", ':', "01:00:10;05", "101  JOHN"},
        {"10;00;05;12 text", ';', "10;00;05;12", "text"},
        {"10:00:05:12 text", ';', "10:00:05:12", "text"},
        {"123:00:00:00 x", ':', "", "123:00:00:00 x"},
        {"01 00 10 05 x", ':', "", "01 00 10 05 x"},
        {"01 00 10 05 x", ' ', "01 00 10 05", "x"},
        {"01:00:10:05 x", ' ', "", "01:00:10:05 x"},
        {"01:00:10:0", ':', "", "01:00:10:0"},
        {" a 10:00:00:00", ':', "10:00:00:00", "a"},
        // A one-digit hour never matches; the scan goes on to the next timecode.
        {"x 1:00:00:00 10:00:01:00 y", ':', "10:00:01:00", "x 1:00:00:00  y"},
        {"10:00:00:0010:00:01:00", ':', "10:00:00:00", "10:00:01:00"},
        // The digit that breaks a candidate does not start the next one.
        {"1210:00:00:00 x", ':', "", "1210:00:00:00 x"},
        {"", ':', "", ""},
    };
    for (auto& c : cases) {
        std::string line = c.line;
        EXPECT_EQ(splittc(line, static_cast<uint8_t>(c.sep)), c.tc) << c.line;
        EXPECT_EQ(line, c.rest) << c.line;
        // Where the timecode stood: the line before the cut holds it there.
        std::string again = c.line;
        size_t at = std::string::npos;
        const std::string tc = splittc(again, static_cast<uint8_t>(c.sep), at);
        if (!tc.empty()) {
            EXPECT_EQ(std::string_view(c.line).substr(at, tc.size()), tc) << c.line;
        }
    }
}

} // namespace
