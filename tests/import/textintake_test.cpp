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

// The line ends are looked for 64 bytes at a time: every kind of line end,
// with white space before it, at every place across two blocks and at the
// end of the text, gives the same rows.
TEST(TextIntake, LineEndsAtEveryPlaceAcrossBlocks) {
    const char* ends[] = {"\n", "\r\n", "\r", "\n\r", " \t\n", "\r\r\n\n"};
    for (const char* end : ends) {
        for (size_t at = 0; at <= 130; ++at) {
            const std::string first = at == 0 ? "" : "a" + std::string(at - 1, 'x');
            const rows expect = at == 0 ? rows{"b c"} : rows{first, "b c"};
            EXPECT_EQ(rawlines(first + end + "b c"), expect) << at << " " << end;
            EXPECT_EQ(rawlines(first + end + "b c" + end), expect) << at << " " << end;
        }
    }
}

// What the scan tells of the bytes, with the one byte that matters at every
// place across two blocks and in the tail.
TEST(TextIntake, HighBytesAndNulFoundAtEveryPlace) {
    struct {
        char byte;
        bool high;
        bool nul;
        bool escape = false;
    } cases[] = {{'\x80', true, false},  {'\xFF', true, false}, {'\0', false, true},
                 {'\x7F', false, false}, {'\n', false, false}, {'\x1B', false, false, true}};
    for (const auto& c : cases) {
        for (size_t at = 0; at < 150; ++at) {
            std::string text(150, 'a');
            text[at] = c.byte;
            textbytes seen;
            const rowlist rows = rawlines(kepttext::copy(text), seen);
            EXPECT_EQ(seen.highbyte, c.high) << at << " " << int(c.byte);
            EXPECT_EQ(seen.nul, c.nul) << at << " " << int(c.byte);
            EXPECT_EQ(seen.escape, c.escape) << at << " " << int(c.byte);
            EXPECT_EQ(rows.size(), c.byte == '\n' && at > 0 && at < 149 ? 2u : 1u) << at;
        }
    }
}

// A file's bytes taken in: ASCII is cut into rows where it stands; other
// text is decoded first, and what cannot be a text file is refused.
TEST(TextIntake, BytesAreDecodedAndCutIntoRows) {
    struct {
        const char* name;
        std::string bytes;
        textenc choice;
        rows expect;
        const char* encoding;
        const char* problem;
    } cases[] = {
        {"ASCII", " 101\r\nJOHN \n", textenc::automatic, {"101", "JOHN"}, "UTF-8", ""},
        {"ASCII as Windows ANSI", "a\nb", textenc::windows1252, {"a", "b"}, "windows-1252", ""},
        {"ASCII as UTF-16", std::string("a\0\n\0b\0", 6), textenc::utf16le, {"a", "b"},
         "UTF-16LE", ""},
        {"UTF-8", "caf\xC3\xA9\nb", textenc::automatic, {"caf\u00E9", "b"}, "UTF-8", ""},
        {"UTF-8 mark", "\xEF\xBB\xBF"
                       "a\nb",
         textenc::automatic, {"a", "b"}, "UTF-8", ""},
        {"Windows ANSI", "caf\xE9\nb", textenc::windows1252, {"caf\u00E9", "b"},
         "windows-1252", ""},
        {"UTF-16 without a mark", std::string("a\0\n\0b\0\n\0", 8), textenc::automatic,
         {"a", "b"}, "UTF-16LE", ""},
        {"ISO-2022-JP", "\x1B$B$3$s$K$A$O\x1B(B\nb", textenc::automatic,
         {"\u3053\u3093\u306B\u3061\u306F", "b"}, "ISO-2022-JP", ""},
        {"empty", "", textenc::automatic, {}, "UTF-8", "the file is empty"},
        {"NUL", std::string("abc\ndef\0ghi\n", 12), textenc::automatic, {}, "UTF-8",
         "the file holds NUL bytes: it is not a plain text file"},
        {"NUL in Windows ANSI", std::string("\xE9\0", 2), textenc::windows1252, {},
         "windows-1252", "the file holds NUL bytes: it is not a plain text file"},
    };
    for (auto& c : cases) {
        const textintake in = intaketext(std::string(c.bytes), c.choice);
        EXPECT_EQ(in.rows, c.expect) << c.name;
        EXPECT_EQ(in.encoding, c.encoding) << c.name;
        EXPECT_EQ(in.problem.value_or(""), c.problem) << c.name;
    }
}

} // namespace
