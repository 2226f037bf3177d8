/*
 * Checks the cue-list text format. vxltext and writevxl put each cue on one line as six
 * tab-separated fields, and parsevxl and readvxl read such lines back. Reading trims spaces from
 * every field but the last, drops fields past six and accepts three line endings. It decodes by
 * byte-order mark or by the chosen 8-bit encoding and reports the encoding's name. readvxl and
 * writevxl return an empty result on success; a readvxl error carries the path and a reason and
 * leaves the list's size unchanged.
 */
#include "output/vxlfile.hpp"

#include "support/files.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace tarvok;

namespace {

// Fills only the six text fields, in file order; every other field keeps cuedata's defaults.
cuedata cue(std::string n, std::string in, std::string out, std::string ch, std::string l1,
            std::string l2) {
    cuedata q;
    q.qnum = std::move(n);
    q.qin = std::move(in);
    q.qout = std::move(out);
    q.qchar = std::move(ch);
    q.qline1 = std::move(l1);
    q.qline2 = std::move(l2);
    return q;
}

TEST(Vxl, WriterBytes) {
    cuelist list = {cue("101", "01:00:10:00", "01:00:12:00", "JOHN", "Hello", "there"), cuedata{}};
    list.set(1, &cuedata::qnum, {});
    // An empty cue still writes all six fields as five tabs, and an empty list writes nothing.
    EXPECT_EQ(vxltext(list), "101\t01:00:10:00\t01:00:12:00\tJOHN\tHello\tthere\n\t\t\t\t\t\n");
    EXPECT_EQ(vxltext({}), "");
}

TEST(Vxl, WriterBytesPastItsBlocks) {
    // Enough lines to fill the writer's blocks many times, lines of changing
    // length, empty fields, and a field longer than a block, all in order:
    // in a string, and in a regular file.
    const struct {
        const char* name;
        int count;
        int longat;
    } cases[] = {{"long field in the middle", 6000, 3000},
                 {"long field before the middle", 5001, 2499}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cuelist list;
        std::string want;
        for (int i = 0; i < c.count; ++i) {
            // Lengths cycle from 0 to 89 characters, and one line carries a 200000-character
            // field.
            const std::string line2 = i == c.longat ? std::string(200000, 'y')
                                                    : std::string(static_cast<size_t>(i % 90), 'z');
            list.append(cue(std::to_string(i), "01:00:00:00", "01:00:01:00",
                               i % 3 ? "" : "ANNA", "line", line2));
            want += std::to_string(i) + "\t01:00:00:00\t01:00:01:00\t" + (i % 3 ? "" : "ANNA") +
                    "\tline\t" + line2 + "\n";
        }
        EXPECT_EQ(vxltext(list), want);

        testsupport::tempdir dir;
        const std::string path = dir.path() + "/list.vxl";
        // The file must hold exactly the bytes vxltext gives in memory.
        ASSERT_FALSE(writevxl(path, list, protectedfile::keep));
        EXPECT_EQ(testsupport::slurp(path), want);
    }
}

// Missing fields are empty, fields after the sixth are dropped, and spaces are trimmed from the
// first five but kept in the sixth.
TEST(Vxl, ReaderFieldRules) {
    struct {
        const char* line;
        cuedata want;
    } cases[] = {
        {"101\t01:00:10:00", cue("101", "01:00:10:00", "", "", "", "")},
        {"\t\t\t\t\t", cue("", "", "", "", "", "")},
        {" 1 \t a \tb\tc\td\t e \tseven\teight", cue("1", "a", "b", "c", "d", "e")},
        {"1\t2\t3\t4\t5\t six ", cue("1", "2", "3", "4", "5", " six ")},
    };
    for (const auto& c : cases) {
        cuelist list = parsevxl(c.line);
        ASSERT_EQ(list.size(), 1u) << c.line;
        EXPECT_EQ(list[0], c.want) << c.line;
    }
}

TEST(Vxl, LineEndsAndEmptyLines) {
    // CR LF, lone CR and LF each end a line; the blank line becomes an empty cue and the final LF
    // adds none, giving four cues.
    cuelist list = parsevxl("1\ta\r\n\r\n2\tb\r3\tc\n");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].qin, "a");
    EXPECT_EQ(list[1], cuedata{});
    EXPECT_EQ(list[2].qnum, "2");
    EXPECT_EQ(list[3].qin, "c");
}

TEST(Vxl, RoundTripTrimsAllButLastField) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/list.vxl";
    cuelist list = {cue(" 7 ", "01:00:00:00 ", "", " Zoë", "Ça va ?", " end ")};
    // Only the six text fields appear in the file; the cue read back is compared with one built
    // from the trimmed text fields.
    list.setgpo(0, 5);
    list.setframes(0, 99, 0);
    ASSERT_FALSE(writevxl(path, list, protectedfile::keep));
    cuelist back;
    std::string encoding;
    ASSERT_FALSE(readvxl(path, {}, textenc::automatic, back, encoding));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0], cue("7", "01:00:00:00", "", "Zoë", "Ça va ?", " end "));
    // A file with no byte-order mark, read with textenc::automatic, is reported as UTF-8.
    EXPECT_EQ(encoding, "UTF-8");
}

TEST(Vxl, EightBitFileIsDecodedInTheEncodingChosen) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/ansi.vxl";
    // The same bytes give different characters under each chosen 8-bit encoding, and the name
    // reported is that encoding's.
    testsupport::writebytes(path, "1\t\t\tZo\xEB\t\x93Hi\x94\t\x81\n");
    struct {
        textenc choice;
        const char* qchar;
        const char* qline1;
        const char* qline2;
    } cases[] = {
        {textenc::windows1252, "Zoë", "\u201cHi\u201d", "\u0081"},
        {textenc::macroman, "ZoÎ", "ìHiî", "Å"},
    };
    for (const auto& c : cases) {
        cuelist back;
        std::string encoding;
        ASSERT_FALSE(readvxl(path, {}, c.choice, back, encoding));
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].qchar, c.qchar);
        EXPECT_EQ(back[0].qline1, c.qline1);
        EXPECT_EQ(back[0].qline2, c.qline2);
        EXPECT_EQ(encoding, encodingof(c.choice).name);
    }
}

/// ASCII text as UTF-16LE with its byte-order mark.
std::string utf16le(std::string_view ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) out += std::string{c, '\0'};
    return out;
}

// A cue-list file is read like every text input: the byte-order mark decides
// the encoding and is not part of the first cue number.
TEST(Vxl, ByteOrderMarksDecide) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/marked.vxl";
    // Swapping every byte pair of the UTF-16LE text, mark included, gives UTF-16BE.
    auto swapped = [](std::string s) {
        for (size_t i = 0; i + 1 < s.size(); i += 2) std::swap(s[i], s[i + 1]);
        return s;
    };
    auto utf32le = [](std::string_view ascii) {
        std::string out("\xFF\xFE\0\0", 4);
        for (char c : ascii) out += std::string{c, '\0', '\0', '\0'};
        return out;
    };
    const std::string text = "7\t01:00:00:00\t\tZOE\tHi\n";
    struct row {
        const char* name;
        std::string bytes;
    };
    for (const row& c : {row{"UTF-8", "\xEF\xBB\xBF" + text}, row{"UTF-16LE", utf16le(text)},
                         row{"UTF-16BE", swapped(utf16le(text))}, row{"UTF-32LE", utf32le(text)}}) {
        SCOPED_TRACE(c.name);
        testsupport::writebytes(path, c.bytes);
        cuelist back;
        std::string encoding;
        ASSERT_FALSE(readvxl(path, {}, textenc::automatic, back, encoding));
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0], cue("7", "01:00:00:00", "", "ZOE", "Hi", ""));
        EXPECT_EQ(encoding, c.name);
    }
}

TEST(Vxl, FilesThatAreNotTextAreRefused) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/in.vxl";
    struct row {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The string_view length of 4 keeps the NUL character, which only shows after UTF-16 decoding;
    // 2000 line feeds exceed the 1000-byte limit passed in.
    const std::vector<row> cases = {
        {"NUL bytes", std::string("101\t01:00:00:00\tA\0B\n", 19), "NUL bytes"},
        {"larger than the limit", std::string(2000, '\n'), "input limit of 1000 bytes"},
        {"UTF-16 holding a NUL character", utf16le(std::string_view("1\t\0\n", 4)), "NUL bytes"},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::writebytes(path, c.bytes);
        // The list starts with one cue so the test can see that a refused file leaves it at that
        // size.
        cuelist back = {cuedata{}};
        std::string encoding;
        auto err = readvxl(path, {.maxbytes = 1000}, textenc::automatic, back, encoding);
        ASSERT_TRUE(err);
        EXPECT_EQ(err->path, path);
        EXPECT_NE(err->reason.find(c.reason), std::string::npos) << err->reason;
        EXPECT_EQ(back.size(), 1u);
    }
}

} // namespace
