#include "output/vxlfile.hpp"

#include "support/tempdir.hpp"

#include <gtest/gtest.h>

using namespace tarvok;

namespace {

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
    qarray_t list = {cue("101", "01:00:10:00", "01:00:12:00", "JOHN", "Hello", "there"), cuedata{}};
    list[1].qnum.clear();
    EXPECT_EQ(vxltext(list), "101\t01:00:10:00\t01:00:12:00\tJOHN\tHello\tthere\n\t\t\t\t\t\n");
    EXPECT_EQ(vxltext({}), "");
}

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
        qarray_t list = parsevxl(c.line);
        ASSERT_EQ(list.size(), 1u) << c.line;
        EXPECT_EQ(list[0], c.want) << c.line;
    }
}

TEST(Vxl, LineEndsAndEmptyLines) {
    qarray_t list = parsevxl("1\ta\r\n\r\n2\tb\r3\tc\n");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].qin, "a");
    EXPECT_EQ(list[1], cuedata{});
    EXPECT_EQ(list[2].qnum, "2");
    EXPECT_EQ(list[3].qin, "c");
}

TEST(Vxl, RoundTripTrimsAllButLastField) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/list.vxl";
    qarray_t list = {cue(" 7 ", "01:00:00:00 ", "", " Zoë", "Ça va ?", " end ")};
    list[0].gpoenab = 5;
    list[0].infrms = 99;
    ASSERT_FALSE(writevxl(path, list));
    qarray_t back;
    std::string encoding;
    ASSERT_FALSE(readvxl(path, textenc::automatic, back, encoding));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0], cue("7", "01:00:00:00", "", "Zoë", "Ça va ?", " end "));
    EXPECT_EQ(encoding, "UTF-8");
}

TEST(Vxl, EightBitFileIsDecodedInTheEncodingChosen) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/ansi.vxl";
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
        qarray_t back;
        std::string encoding;
        ASSERT_FALSE(readvxl(path, c.choice, back, encoding));
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].qchar, c.qchar);
        EXPECT_EQ(back[0].qline1, c.qline1);
        EXPECT_EQ(back[0].qline2, c.qline2);
        EXPECT_EQ(encoding, encodingof(c.choice).name);
    }
}

} // namespace
