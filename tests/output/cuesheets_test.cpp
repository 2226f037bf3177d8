/*
 * Tests Writecuesheets, which lays a cue list out as a PDF, by reading the PDF back with
 * sheetpages into textpage values (heading, page label, text lines) and searching those lines with
 * findlines and regexes. The fixture is parsed from sheets.vxl, and job() gives a sheetjob with
 * fixed header fields so the header line can be matched on each page. The cases cover both
 * layouts, paper sizes, text in several scripts, long cues that continue over pages or are
 * refused, control and direction characters, text that is not UTF-8, missing fonts, missing
 * libraries through a substituted libloader, and the paper chosen from locale variables.
 */
#include "output/cuesheets.hpp"

#include "cuelist/charfilter.hpp"
#include "cuelist/cuespan.hpp"
#include "output/vxlfile.hpp"

#include "support/cues.hpp"
#include "support/files.hpp"
#include "support/sheettext.hpp"
#include "support/tempdir.hpp"
#include "support/tools.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

using namespace tarvok;

namespace {

// Every timecode and duration in these tests is reckoned at 25 fps.
constexpr vxsr::tcstd pal = vxsr::tcstd::fps25;

// The fields set here appear on each page's header line, which EveryCueOnce matches in full.
sheetjob job(sheetlayout layout = sheetlayout::percharacter, papersize paper = papersize::a4) {
    sheetjob j;
    j.paper = paper;
    j.layout = layout;
    j.source = "reel 3.vxl";
    j.ratelabel = "25 fps";
    j.tcstart = "01:00:00:00";
    j.date = "14 March 2025";
    return j;
}

cuelist fixture() {
    return parsevxl(testsupport::slurp(testsupport::datafile("output/sheets.vxl")));
}

// EXPECT rather than ASSERT, so an error is reported and whatever was written is still returned
// for the caller to check.
std::string pdfof(const cuelist& list, const sheetjob& j) {
    std::ostringstream os;
    EXPECT_EQ(Writecuesheets(os, list, j, pal), std::nullopt);
    return std::move(os).str();
}

using testsupport::findlines;
using testsupport::literal;
using testsupport::rowpattern;
using testsupport::sheetpages;
using testsupport::textpage;

// findlines returns (page index, line index) pairs; hits[0].first picks the page whose heading
// must be the cue's character.
TEST(Cuesheets, EveryCueOnceUnderItsCharacterWithItsTimes) {
    const cuelist list = fixture();
    ASSERT_EQ(list.size(), 8u);
    const std::vector<textpage> pages = sheetpages(pdfof(list, job()));
    // The cover, then ELENI, IGOR, MARTA, YUKI and the cues without a character.
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_EQ(pages[0].heading, "Cue sheets");
    for (const textpage& page : pages) {
        // Each page is labelled "page 1 of 1": in the fixture every character's cues fit one page,
        // and the cover counts as its own.
        EXPECT_EQ(page.label, "page 1 of 1");
        EXPECT_FALSE(findlines({page}, std::regex("Source: reel 3\\.vxl +Frame rate: 25 fps +Start: "
                                             "01:00:00:00 +Date: 14 March 2025"))
                         .empty())
            << page.heading;
    }
    // A cue's number, in, out and duration must sit on one row, found exactly once across all
    // pages, so no cue is printed twice or under two characters.
    for (const cuedata& q : list) {
        SCOPED_TRACE(q.qnum);
        const auto hits = findlines(pages, rowpattern({q.qnum, q.qin, q.qout, durationtext(q, pal)}));
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(pages[hits[0].first].heading, charheading(charname(q)));
    }
    // The cover: each character with its count, and the whole list.
    for (const charcount& c : charactercounts(list))
        EXPECT_EQ(findlines({pages[0]}, rowpattern({charheading(c.name), std::to_string(c.cues)})).size(),
                  1u)
            << c.name;
    // The "All characters" count of 8 is the same number the list size was asserted to be above.
    EXPECT_EQ(findlines({pages[0]}, rowpattern({"MARTA", "3", "00:00:03:17"})).size(), 1u);
    EXPECT_EQ(findlines({pages[0]}, rowpattern({"All characters", "8", "00:00:14:07"})).size(), 1u);
}

// Each script must read back as its own text once; a missing font would show as hexadecimal digits
// and fail the match.
TEST(Cuesheets, TextInEveryScriptComesOutAsText) {
    // Pango draws a character no font has as a box of hexadecimal digits,
    // which reads back as those digits, not as the character.
    const std::vector<textpage> pages = sheetpages(pdfof(fixture(), job()));
    for (const char* text : {"Où est la clé ?", "Je ne sais pas.", "Привет, как дела?",
                             "Καλημέρα σας.", "こんにちは、元気ですか？", "- Hello?"})
        EXPECT_EQ(findlines(pages, std::regex(literal(text))).size(), 1u) << text;
    // A long line wraps within its column, its end kept, the second line below it.
    const auto first = findlines(pages, std::regex("A line long enough"));
    // The end of the long line must be on a different line from its start (it wrapped), and
    // "Second line." is indented and on the same page as the start, so it stayed in the text
    // column.
    const auto last = findlines(pages, std::regex("never cut\\.$"));
    const auto second = findlines(pages, std::regex("^ +Second line\\.$"));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(last.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(first[0].second, last[0].second);
    EXPECT_EQ(first[0].first, second[0].first);
}

// The MediaBox is in points: 612 by 792 is Letter, and 595.2756 by 841.8898 is A4, checked with
// the default job at the end.
TEST(Cuesheets, SingleTableOnLetterPaper) {
    const cuelist list = fixture();
    const std::string pdf = pdfof(list, job(sheetlayout::single, papersize::letter));
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 612 792 ]"), std::string::npos);
    const std::vector<textpage> pages = sheetpages(pdf);
    // The single layout gives the cover and one "All characters" page, and its rows carry the
    // character name as a column.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].heading, "All characters");
    for (const cuedata& q : list) {
        SCOPED_TRACE(q.qnum);
        EXPECT_EQ(findlines(pages, rowpattern({q.qnum, charname(q), q.qin, q.qout})).size(), 1u);
    }
    EXPECT_NE(pdfof(list, job()).find("/MediaBox [ 0 0 595.2756 841.8898 ]"),
              std::string::npos);
}

// For both layouts an empty list still gives the cover, with a "No cues" line.
TEST(Cuesheets, EmptyListGivesTheCoverAlone) {
    for (sheetlayout layout : {sheetlayout::percharacter, sheetlayout::single}) {
        const std::vector<textpage> pages = sheetpages(pdfof({}, job(layout)));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].heading, "Cue sheets");
        EXPECT_EQ(findlines(pages, std::regex("No cues")).size(), 1u);
    }
}

// 900 words in one cue need more than one page, so ANNA's sheets run to at least two pages after
// the cover.
TEST(Cuesheets, CueLongerThanAPageIsContinuedNotCut) {
    std::vector<cuedata> cues(2);
    cues[0].qnum = "301";
    cues[0].qchar = "ANNA";
    cues[0].qin = "01:00:00:00";
    cues[0].qout = "01:00:30:00";
    for (int w = 1; w <= 900; ++w) cues[0].qline1 += "word" + std::to_string(w) + " ";
    cues[1].qnum = "302";
    cues[1].qchar = "ANNA";
    cues[1].qin = "01:00:31:00";
    cues[1].qout = "01:00:32:00";
    cues[1].qline1 = "After the long one.";
    const cuelist list = testsupport::listof(cues);
    const std::vector<textpage> pages = sheetpages(pdfof(list, job()));
    ASSERT_GE(pages.size(), 3u);
    // Page labels count only the character's pages, not the cover: page p of the PDF is labelled
    // "page p of pages.size()-1".
    const size_t sheets = pages.size() - 1;
    for (size_t p = 1; p < pages.size(); ++p) {
        EXPECT_EQ(pages[p].heading, "ANNA");
        EXPECT_EQ(pages[p].label,
                  "page " + std::to_string(p) + " of " + std::to_string(sheets));
    }
    for (int w = 1; w <= 900; ++w) {
        // The \b stops "word1" from matching inside "word10" or "word100", so each word is checked
        // to appear exactly once.
        const std::string word = "word" + std::to_string(w) + "\\b";
        ASSERT_EQ(findlines(pages, std::regex(word)).size(), 1u) << word;
    }
    // The page after the first ANNA page must open with a "cont." line marking the continued cue.
    EXPECT_EQ(findlines({pages[2]}, std::regex(R"(^\s*cont\.)")).size(), 1u);
    EXPECT_EQ(findlines(pages, rowpattern({"302", "01:00:31:00", "01:00:32:00"})).size(), 1u);
}

// A cue of any length keeps every word, once each and in order: it goes on
// over as many pages as it takes. One that would take more than
// `mostcuepages` pages (a whole script taken in as one cue) is refused,
// naming it, and quickly.
TEST(Cuesheets, LongCuesKeepEveryWordOrAreRefused) {
    using namespace std::chrono_literals;
    // Each word gets a trailing space, which the read-back below reproduces for w-words.
    const auto words = [](int n) {
        std::string text;
        for (int w = 0; w < n; ++w) text += "w" + std::to_string(w) + " ";
        return text;
    };
    // Two cases must print in full; the two larger ones must be refused with the error naming cue
    // number and character.
    const struct {
        const char* name;
        std::string text;
        bool printed;
    } cases[] = {
        {"3,000 words", words(3000), true},
        {"a word of 20,000 letters", std::string(20000, 'q'), true},
        {"60,000 words", words(60000), false},
        {"a word of a million letters", std::string(1000000, 'q'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<cuedata> cues(1);
        cues[0].qnum = "301";
        cues[0].qchar = "ANNA";
        cues[0].qin = "01:00:00:00";
        cues[0].qout = "01:00:30:00";
        cues[0].qline1 = c.text;
        std::ostringstream os;
        const auto start = std::chrono::steady_clock::now();
        const cuelist list = testsupport::listof(cues);
        const std::optional<std::string> err = Writecuesheets(os, list, job(), pal);
        // The time limit is checked before the refusal branch, so a refusal must also come back
        // within 10 seconds.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
        if (!c.printed) {
            ASSERT_TRUE(err);
            EXPECT_EQ(*err, "cue 301 (ANNA) is too long for the cue sheets: it would take more "
                            "than 20 pages");
            continue;
        }
        ASSERT_FALSE(err) << *err;
        const std::vector<textpage> pages = sheetpages(std::move(os).str());
        ASSERT_GE(pages.size(), 4u);
        EXPECT_LE(pages.size(), 1 + mostcuepages);
        // Read back page by page, line by line: the words of the text, or
        // its letters, each once and in order.
        std::string read;
        // A w-word is read back with a space after it, to match words(); runs of q are joined
        // without one, so a 20,000-letter word split over many lines rejoins into one string. For
        // example "w0 w1 " reads back as "w0 " + "w1 ".
        static const std::regex word("w[0-9]+|q+");
        for (const textpage& page : pages)
            for (const std::string& line : page.lines)
                for (std::sregex_iterator m(line.begin(), line.end(), word), end; m != end; ++m)
                    read += m->str() + (m->str()[0] == 'w' ? " " : "");
        EXPECT_EQ(read, c.text);
    }
}

// U+202E and U+202C are direction overrides, \x01 is a control character, and the tab sits inside
// a line.
TEST(Cuesheets, ControlsAndDirectionOverridesPrintVisibly) {
    std::vector<cuedata> cues(1);
    cues[0].qnum = "1";
    cues[0].qchar = "ANNA\u202E";
    cues[0].qline1 = "Left\u202Eright\u202C then\x01"
                     "bell";
    cues[0].qline2 = "tab\there";
    const cuelist list = testsupport::listof(cues);
    const std::vector<textpage> pages = sheetpages(pdfof(list, job()));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].heading, "ANNA");
    // The overrides are dropped from both heading and text, the control character prints as
    // U+FFFD, and the tab prints as a space.
    EXPECT_EQ(findlines(pages, std::regex("Leftright then\uFFFDbell")).size(), 1u);
    EXPECT_EQ(findlines(pages, std::regex("tab here")).size(), 1u);
}

// The test needs these three code points to have no installed font, so it skips if any has one.
TEST(Cuesheets, CharactersNoFontHasAreNamed) {
    for (char32_t cp : {char32_t{0x0F40}, char32_t{0x0F41}, char32_t{0x1200}})
        if (testsupport::fonthas(cp))
            GTEST_SKIP() << "an installed font has U+" << std::hex << static_cast<unsigned>(cp);
    std::vector<cuedata> cues(2);
    cues[0].qnum = "1";
    cues[0].qline1 = "Tibetan \u0F41\u0F40";
    cues[1].qnum = "2";
    cues[1].qline1 = "Ethiopic \u1200, Tibetan \u0F40 again";
    std::ostringstream os;
    sheetwarnings warnings;
    const cuelist list = testsupport::listof(cues);
    ASSERT_EQ(Writecuesheets(os, list, job(), pal, &warnings), std::nullopt);
    // The warning names each code point once, in ascending order, though U+0F40 appears twice and
    // U+0F41 comes first in the text.
    EXPECT_EQ(warnings, sheetwarnings{"No installed font has these characters, which print as "
                                      "boxes: U+0F40 (\u0F40), U+0F41 (\u0F41), U+1200 (\u1200)"});
    // Every script of the fixture has a font: nothing to say.
    warnings.clear();
    // The same stream is reused; only the warnings matter for this call.
    ASSERT_EQ(Writecuesheets(os, fixture(), job(), pal, &warnings), std::nullopt);
    EXPECT_TRUE(warnings.empty());
}

// The cue and character columns fit what they hold: cue numbers of up to
// eight characters and long character names stand on one line, in both layouts.
TEST(Cuesheets, CueNumbersAndCharactersFitOnOneLine) {
    // Numbers of up to eight characters, the widest made of M and W. Names alternate between two
    // long ones, and in and out times differ by 12 frames.
    const char* numbers[] = {"GC101", "R2-101", "ABCD1234", "MMMWWW99"};
    std::vector<cuedata> cues;
    for (size_t i = 0; i < std::size(numbers); ++i) {
        cuedata q;
        q.qnum = numbers[i];
        q.qchar = i % 2 ? "HARBOUR MASTER" : "OLD SAILOR (V.O)";
        q.qin = "01:00:0" + std::to_string(i) + ":00";
        q.qout = "01:00:0" + std::to_string(i) + ":12";
        q.qline1 = "Hello.";
        cues.push_back(std::move(q));
    }
    const cuelist list = testsupport::listof(cues);
    for (sheetlayout layout : {sheetlayout::percharacter, sheetlayout::single}) {
        const std::vector<textpage> pages = sheetpages(pdfof(list, job(layout)));
        for (const cuedata& q : list) {
            SCOPED_TRACE(q.qnum.str());
            // Only the single layout has a character column; in the per-character layout the name
            // is the page heading, so the row pattern passes an empty field.
            const std::string_view who = layout == sheetlayout::single ? q.qchar.view() : "";
            EXPECT_EQ(findlines(pages, rowpattern({q.qnum, who, q.qin, q.qout})).size(), 1u);
        }
    }
}

// \xFF and \xE9 are lone bytes that are not valid UTF-8; the explicit 13 is the whole literal.
TEST(Cuesheets, TextThatIsNotUtf8IsShownNotDropped) {
    std::vector<cuedata> cues(1);
    cues[0].qnum = "1";
    cues[0].qchar = "BAD\xFF";
    cues[0].qline1 = std::string("caf\xE9 and more", 13);
    const cuelist list = testsupport::listof(cues);
    const std::vector<textpage> pages = sheetpages(pdfof(list, job()));
    ASSERT_EQ(pages.size(), 2u);
    // Each invalid byte prints as U+FFFD instead of being dropped or cutting the text.
    EXPECT_EQ(pages[1].heading, "BAD\uFFFD");
    EXPECT_EQ(findlines(pages, std::regex("caf\uFFFD and more")).size(), 1u);
}

// Each case loads through the system loader except for one library or one function, which comes
// back null, and expects the error to name it.
TEST(Cuesheets, MissingLibraryOrFunctionIsNamedAndNothingWritten) {
    // The system's loader with one library, or one function, taken away.
    struct {
        std::string_view library;
        std::string_view function;
        std::string want;
    } cases[] = {
        {"libcairo.so.2", {}, "the library libcairo.so.2, which cannot be loaded: not here"},
        {"libglib-2.0.so.0", {}, "the library libglib-2.0.so.0, which cannot be loaded"},
        {"libpangocairo-1.0.so.0", {}, "the library libpangocairo-1.0.so.0"},
        {{},
         "pango_cairo_show_layout_line",
         "the function pango_cairo_show_layout_line of the library libpangocairo-1.0.so.0"},
        {{}, "g_object_unref", "the function g_object_unref of the library libgobject-2.0.so.0"},
        {{},
         "cairo_surface_status",
         "the function cairo_surface_status of the library libcairo.so.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        libloader loader;
        // A refused library sets why to "not here", which the first case's message must include.
        loader.open = [&](const char* soname, std::string& why) -> void* {
            if (soname == c.library) {
                why = "not here";
                return nullptr;
            }
            return systemloader().open(soname, why);
        };
        loader.find = [&](void* library, const char* name) -> void* {
            return name == c.function ? nullptr : systemloader().find(library, name);
        };
        std::ostringstream os;
        const std::optional<std::string> err = Writecuesheets(os, fixture(), job(), pal, loader);
        ASSERT_TRUE(err);
        EXPECT_NE(err->find(c.want), std::string::npos) << *err;
        // On failure nothing reaches the stream, not even a partial PDF.
        EXPECT_TRUE(os.str().empty());
    }
    // The same loader with nothing taken away lays the sheets out.
    std::ostringstream os;
    ASSERT_EQ(Writecuesheets(os, fixture(), job(), pal, systemloader()), std::nullopt);
    const std::vector<textpage> pages = sheetpages(std::move(os).str());
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_EQ(pages[0].heading, "Cue sheets");
}

// paperlocale picks one locale string from LC_ALL, LC_PAPER and LANG, and paperoflocale maps it to
// a paper size. The cases show LC_ALL over LC_PAPER over LANG, with an empty value skipped like an
// unset one.
TEST(Cuesheets, PaperOfTheLocale) {
    struct {
        const char* lcall;
        const char* lcpaper;
        const char* lang;
        papersize want;
    } cases[] = {
        {nullptr, nullptr, nullptr, papersize::a4},
        {nullptr, nullptr, "C", papersize::a4},
        {nullptr, nullptr, "C.UTF-8", papersize::a4},
        {nullptr, nullptr, "POSIX", papersize::a4},
        {nullptr, nullptr, "en_US.UTF-8", papersize::letter},
        {nullptr, nullptr, "fr_CA", papersize::letter},
        {nullptr, nullptr, "es_MX.UTF-8@euro", papersize::letter},
        {nullptr, nullptr, "en_GB.UTF-8", papersize::a4},
        {nullptr, nullptr, "de_DE", papersize::a4},
        {nullptr, nullptr, "en_USX", papersize::a4},
        {nullptr, "en_US.UTF-8", "de_DE.UTF-8", papersize::letter},
        {nullptr, "", "en_US.UTF-8", papersize::letter},
        {"de_DE.UTF-8", "en_US.UTF-8", "en_US.UTF-8", papersize::a4},
        {"", "de_DE.UTF-8", "en_US.UTF-8", papersize::a4},
    };
    // US, Canadian and Mexican territories give Letter, even with an encoding or @modifier, while
    // "en_USX" does not match; unset, C, C.UTF-8 and POSIX give A4.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lcall ? c.lcall : "-") + " " + (c.lcpaper ? c.lcpaper : "-") +
                     " " + (c.lang ? c.lang : "-"));
        EXPECT_EQ(paperoflocale(paperlocale(c.lcall, c.lcpaper, c.lang)), c.want);
    }
}

} // namespace
