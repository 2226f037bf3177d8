// Text as the cue sheets print it, and its blocks.
#include "output/printtext.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tarvok::printable;
using tarvok::textblocks;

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

/// The blocks put together again, with the line feeds cut at.
std::string joined(const std::string& text, size_t most) {
    std::string out;
    size_t at = 0;
    for (std::string_view b : textblocks(text, most)) {
        EXPECT_LE(b.size(), most);
        const size_t start = static_cast<size_t>(b.data() - text.data());
        if (start > at) out += text.substr(at, start - at);
        out += b;
        at = start + b.size();
    }
    return out + text.substr(at);
}

TEST(PrintText, BlocksHoldAllTheTextAndCutWhereTheyMay) {
    const struct {
        const char* name;
        std::string text;
        size_t most;
        std::vector<std::string> blocks;
    } cases[] = {
        {"short", "one two", 16, {"one two"}},
        {"at a line feed", "one two\nthree four five", 16, {"one two", "three four five"}},
        {"after a blank", "one two three four five", 10, {"one two ", "three ", "four five"}},
        // A word longer than the room goes in pieces of an eighth of it.
        {"a long word", std::string(40, 'x'), 32, {"xxxx", "xxxx", std::string(32, 'x')}},
        // Never inside a character, nor between a letter and its accent.
        {"characters whole",
         "\u00E9\u00E9\u00E9\u00E9\u00E9",
         8,
         {"\u00E9\u00E9", "\u00E9\u00E9\u00E9"}},
        {"accent kept", "aaa\u0301bbbbbb", 8, {"aa", "a\u0301b", "bbbbb"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string_view> got = textblocks(c.text, c.most);
        EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), c.blocks);
        EXPECT_EQ(joined(c.text, c.most), c.text);
    }
}

} // namespace
