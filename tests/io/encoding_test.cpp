/*
 * Checks the text-encoding helpers: single-byte tables to UTF-8, the UTF-8 checks and the repair.
 */
#include "io/encoding.hpp"

#include <gtest/gtest.h>

using namespace tarvok;

namespace {

TEST(Encoding, SingleByteTables) {
    struct {
        const char* bytes;
        encoding enc;
        const char* utf8;
    } cases[] = {
        {"\x80\x93\x94\xE9", encoding::cp1252, "\u20AC\u201C\u201D\u00E9"},
        {"\x81\x8D\x8F\x90\x9D", encoding::cp1252, "\u0081\u008D\u008F\u0090\u009D"},
        {"\xC6\xF0\x8E\xA5", encoding::macroman, "\u2206\uF8FF\u00E9\u2022"},
        {"plain", encoding::macroman, "plain"},
    };
    for (auto& c : cases) EXPECT_EQ(singlebytetoutf8(c.bytes, c.enc), c.utf8) << c.utf8;
}

TEST(Encoding, Utf8Checks) {
    EXPECT_TRUE(isplainutf8("ascii only"));
    EXPECT_TRUE(isplainutf8("caf\xC3\xA9"));
    EXPECT_FALSE(isplainutf8("caf\xE9"));
    EXPECT_FALSE(isplainutf8("\xEF\xBB\xBF" "caf\xC3\xA9")); // the mark is to be dropped
    // Each invalid byte, and a sequence cut off at the end, becomes one U+FFFD.
    EXPECT_EQ(repairutf8("a\xFF" "b\xC3"), "a\uFFFDb\uFFFD");
    // Overlong and surrogate forms are not UTF-8.
    EXPECT_FALSE(isutf8("\xC0\xAF"));
    EXPECT_FALSE(isutf8("\xED\xA0\x80"));
    EXPECT_TRUE(isutf8("\xF0\x9F\x8E\xAC"));
}

} // namespace
