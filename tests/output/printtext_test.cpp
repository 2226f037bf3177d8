// Text as the cue sheets print it.
#include "output/printtext.hpp"

#include <gtest/gtest.h>

#include <string>

using tarvok::printable;

namespace {

TEST(PrintText, WhatACueHoldsPrintsVisiblyInItsOwnOrder) {
    const struct {
        std::string text;
        std::string printed;
    } cases[] = {
        {"Plain text, caf\u00E9 \u65E5\u672C", "Plain text, caf\u00E9 \u65E5\u672C"},
        {"two\nlines", "two\nlines"},
        {"tab\there\r", "tab here "},
        {std::string("nul\0bell\aesc\x1B"
                     "del\x7F",
                     17),
         "nul\uFFFDbell\uFFFDesc\uFFFDdel\uFFFD"},
        {"c1 \u0085 \u009F", "c1 \uFFFD \uFFFD"},
        {"bad \xFF\xC3 bytes", "bad \uFFFD\uFFFD bytes"},
        // Overrides, embeddings and isolates would turn the rest of the line around.
        {"abc\u202Edef\u202C ghi", "abcdef ghi"},
        {"\u202A\u202B\u202D\u2066\u2067\u2068x\u2069", "x"},
        // Marks that only say which way a neutral character goes stay.
        {"a\u200Fb\u200E\u061Cc", "a\u200Fb\u200E\u061Cc"},
    };
    for (const auto& c : cases) EXPECT_EQ(printable(c.text), c.printed) << c.text;
}

} // namespace
