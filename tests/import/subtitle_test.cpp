/*
 * Checks the subtitle import helpers against inputs of the kinds real files contain. setqtc turns
 * a cue's raw in and out time text into timecode strings and frame counts, and splittimeline cuts
 * a time line at its arrow. cleansubtitle, tagsonly and plainsubtitle strip or detect markup in a
 * text line. Each test builds its input by hand, runs one helper and compares every field that
 * helper writes, so a failing row is named by its input text.
 */
#include "cuelist/cuelist.hpp"
#include "import/subtitletext.hpp"
#include "import/subtitletime.hpp"
#include "timecode/vxsr.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace tarvok;
using enum vxsr::tcstd;

namespace {

// Milliseconds become frames by truncation: 400 ms at fps25 is 0.4 × 25 = 10 frames, at fps30 12,
// and at fps24 9.6 drops to 9, while 999 ms at fps30drop drops to 29. A short fraction is read as
// decimal digits, so ,5 is 500 ms (12.5 → 12), ,08 is 80 ms (2 frames), and only the first three
// digits of ,0405 count (40 ms → 1). Fields are summed by value, so 99:99:99 comes to 100:40:39,
// which is past the last hour and is refused.
TEST(SubtitleTime, FormsWrittenInTheWild) {
    struct {
        const char* text;
        vxsr::tcstd std;
        std::optional<const char*> tc; ///< empty: the time cannot be read
    } cases[] = {
        {"00:00:24,400", fps25, "00:00:24:10"},
        {"00:00:24,400", fps30, "00:00:24:12"},
        {"00:00:24,400", fps24, "00:00:24:09"},
        {"00:00:24,999", fps30drop, "00:00:24:29"},
        {"0:55:40,920", fps25, "00:55:40:23"},    // one digit of hours
        {"00:00:20.000", fps25, "00:00:20:00"},   // dot before the milliseconds
        {"00:00:20:520", fps25, "00:00:20:13"},   // colon before the milliseconds
        {"01:02,345", fps25, "00:01:02:08"},      // no hours
        {"00:01:02", fps25, "00:01:02:00"},       // no milliseconds
        {"01:02", fps25, "00:01:02:00"},          // minutes and seconds only
        {"00:00:01,5", fps25, "00:00:01:12"},     // one digit: tenths
        {"00:00:01,08", fps25, "00:00:01:02"},    // two digits: hundredths
        {"00:00:01,0405", fps25, "00:00:01:01"},  // past three digits: dropped
        {"00:00:013,567", fps25, "00:00:13:14"},  // fields by value
        {"00:75:00,000", fps25, "01:15:00:00"},   // minutes past the hour carry over
        {"10:00:00,000", fps25, "10:00:00:00"},
        {"99:59:59,999", fps25, "99:59:59:24"},   // the last hour a timecode holds
        {"99:99:99,999", fps25, std::nullopt},    // past it, minutes and seconds carried over
        {"00:00:24,400 X1:100 X2:200", fps25, "00:00:24:10"},     // position values
        {"00:00:24.400\tline:90% align:start", fps25, "00:00:24:10"}, // cue settings
        {"00:00:01,", fps25, "00:00:01:00"},
        {"-0:00:04,567", fps25, std::nullopt},    // negative
        {"", fps25, std::nullopt},
        {"garbage", fps25, std::nullopt},
        {"24,400", fps25, std::nullopt},          // seconds alone
        {"00:0a:01,000", fps25, std::nullopt},
        {"00:00:01,000x", fps25, std::nullopt},
        {"00:00:01,2x", fps25, std::nullopt},
        {"00::01,000", fps25, std::nullopt},
        {"1:00:00:00:00", fps25, std::nullopt},
        {"00:00:01:", fps25, std::nullopt},
        {"100:00:00,000", fps25, std::nullopt},   // more hours than a timecode holds
        {"1234567890:00:00,000", fps25, std::nullopt},
    };
    // Text after a space or tab following the time is ignored, but a stray character stuck to the
    // digits, such as 01,000x, makes the time unreadable.
    for (const auto& c : cases) {
        cuedata raw;
        raw.rawin = c.text;
        // The out side is always a readable zero time, so only rawin decides whether setqtc
        // succeeds, because an unreadable side clears both.
        raw.rawout = "00:00:00,000";
        cuelist list = {raw};
        const bool read = setqtc(list, 0, c.std);
        const cuedata& q = list[0];
        EXPECT_EQ(read, c.tc.has_value()) << c.text;
        // A failed read must leave qin empty. The rate is printed as its integer, so a failing row
        // shows which standard it used.
        EXPECT_EQ(q.qin, c.tc.value_or("")) << c.text << " @" << static_cast<int>(c.std);
        if (c.tc) {
            // The frame count must equal what str2frms gives for the stored timecode text, so the
            // two fields cannot disagree.
            EXPECT_EQ(q.infrms, vxsr::str2frms(q.qin, c.std)) << c.text;
        }
    }
}

// A readable in time paired with an unreadable out time still fails the whole cue, and the qin and
// infrms set beforehand are cleared rather than kept.
TEST(SubtitleTime, EitherSideUnreadableLeavesBothEmpty) {
    cuedata raw;
    raw.qin = "old";
    raw.infrms = 7;
    raw.rawin = "00:00:01,000";
    raw.rawout = "-00:00:02,000";
    cuelist list = {raw};
    EXPECT_FALSE(setqtc(list, 0, fps25));
    const cuedata& q = list[0];
    EXPECT_EQ(q.qin, "");
    EXPECT_EQ(q.qout, "");
    EXPECT_EQ(q.infrms, 0);
    EXPECT_EQ(q.outfrms, 0);
}

// Only the first "-->" splits the line, and white space where the sides meet is trimmed while the
// out side keeps its settings. "--->" matches at its second byte and leaves "-" as the in side.
// The fourteen- and fifteen-byte cases put the arrow across the sixteen-byte boundary.
TEST(SubtitleTime, TimeLineSides) {
    struct {
        const char* line;
        const char* in;
        const char* out;
    } cases[] = {
        {"00:00:01,000 --> 00:00:02,000", "00:00:01,000", "00:00:02,000"},
        {"00:00:01,000-->00:00:02,000", "00:00:01,000", "00:00:02,000"},
        {"00:00:01,000  \t-->   00:00:02,000  X1:10", "00:00:01,000", "00:00:02,000  X1:10"},
        {" --> 00:00:02,000", "", "00:00:02,000"},
        {"-->", "", ""},
        {"--->", "-", ""},
        {"a > b -> c --> d --> e", "a > b -> c", "d --> e"},
        {"0123456789abcd-->x", "0123456789abcd", "x"},   // the arrow across sixteen bytes
        {"0123456789abcde-->x", "0123456789abcde", "x"},
        {"0123456789abcdefghijklmnopqrstuvwxyz > -> -- > -->",
         "0123456789abcdefghijklmnopqrstuvwxyz > -> -- >", ""},
    };
    for (const auto& c : cases) {
        auto sides = splittimeline(c.line);
        ASSERT_TRUE(sides) << c.line;
        EXPECT_EQ(sides->in, c.in);
        EXPECT_EQ(sides->out, c.out);
    }
    // With no whole "-->" anywhere, even when its characters are split by spaces, no sides come
    // back at all, unlike "-->" alone, which gives two empty sides.
    for (const char* line : {"00:00:01,000 -> 00:00:02,000", "", ">", "->", "- ->",
                             "0123456789abcdef -> -- > >> <-- ---", "-- >-- >-- >-- >-- >-- >-- >"})
        EXPECT_FALSE(splittimeline(line)) << line;
}

// Markup is removed before entities are decoded, so &lt;i&gt; becomes a literal <i> that stays.
// <sigh>, <3, an unclosed <i and a brace block without a backslash or without its closing brace
// are kept. Entities that name nothing or a bad code point, such as &#0; and &#xD800;, stay as
// written, and the result is trimmed.
TEST(SubtitleText, FormattingRemovedEntitiesDecoded) {
    struct {
        const char* line;
        const char* text;
    } cases[] = {
        {"<i>Hello</i>", "Hello"},
        {"<I>Upper</I> and <b>bold</b>, <u>under</u>, <s>gone</s>", "Upper and bold, under, gone"},
        {"<font color=\"#ff0000\">Red</font> <font face=Arial size=2>small</font>", "Red small"},
        {"{\\an8}Top of the screen", "Top of the screen"},
        {"{\\pos(10,20)}{\\an8}<i> both </i>", "both"},
        {"<c.yellow.bg_blue>Hi</c> <v Anna>there</v> <00:00:01.500>now", "Hi there now"},
        {"<lang en-GB>colour</lang> <ruby>Kan<rt>kan</rt></ruby>", "colour Kankan"},
        {"<i>slanted</ i> and < /i>gone", "slanted and gone"},
        {"</ font>end", "end"},
        {"Tom &amp; Jerry &lt;3 &quot;hi&quot; &apos;yo&apos; &gt;", "Tom & Jerry <3 \"hi\" 'yo' >"},
        {"caf&#233; &#xE9;t&#XE9;", "caf\u00E9 \u00E9t\u00E9"},
        {"a&nbsp;b", "a\u00A0b"},
        // Written out as text: they stay.
        {"&lt;i&gt;literal&lt;/i&gt;", "<i>literal</i>"},
        {"a < b > c", "a < b > c"},
        {"<3 you", "<3 you"},
        {"<sigh> fine", "<sigh> fine"},
        {"<i unclosed", "<i unclosed"},
        {"R&D; rock & roll &copy; &#0; &#xD800; &#;", "R&D; rock & roll &copy; &#0; &#xD800; &#;"},
        {"{no backslash}", "{no backslash}"},
        {"{\\an8 unclosed", "{\\an8 unclosed"},
        {"  plain  ", "plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(cleansubtitle(c.line), c.text) << c.line;
}

// True only when a line holds at least one angle-bracket tag and nothing else but blanks. A brace
// block, an entity or a tag like <sigh> makes it false, and so does an empty or all-blank line.
TEST(SubtitleText, LinesOfTagsAlone) {
    struct {
        const char* line;
        bool tagsonly;
    } cases[] = {
        {"<i>", true},         {" <font color=\"red\"> ", true}, {"</i></b>", true},
        {"< /i>", true},       {"{\\an8}", false},                {"<i>a", false},
        {"", false},           {"   ", false},                    {"<sigh>", false},
        {"{\\an8}<i>", false}, {"&nbsp;", false},
    };
    for (const auto& c : cases) EXPECT_EQ(tagsonly(c.line), c.tagsonly) << c.line;
}

TEST(SubtitleText, AMarkAnywhereInTheLineIsSeen) {
    // Each byte that can start a tag, a block or an entity, at every place
    // of lines around the sixteen bytes looked at together.
    for (size_t n = 0; n < 40; ++n) {
        // Lengths 0 to 39 cover lines shorter than one sixteen-byte block and lines of one or two
        // whole blocks with a tail, and the mark is put at every offset of each.
        const std::string plain(n, 'a');
        EXPECT_TRUE(plainsubtitle(plain)) << n;
        for (size_t at = 0; at < n; ++at) {
            for (const char mark : {'<', '{', '&'}) {
                std::string line = plain;
                line[at] = mark;
                EXPECT_FALSE(plainsubtitle(line)) << n << " " << at << " " << mark;
            }
        }
    }
    // The tag starts at byte 20, past a first block with no marks, so removal must go on after
    // that block.
    const std::string tagged = std::string(20, 'a') + "<i>b</i>";
    EXPECT_EQ(cleansubtitle(tagged), std::string(20, 'a') + "b");
}

} // namespace
