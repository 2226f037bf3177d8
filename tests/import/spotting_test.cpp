// The pieces both spotting-list readers share: times as written, numbers for
// cues without one, and the tags in clip names.
#include "import/cliptags.hpp"
#include "import/cuenumber.hpp"
#include "import/timetext.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace tarvok;

namespace {

using vxsr::tcstd;
constexpr tcstd fps25 = tcstd::fps25;
constexpr tcstd fps30 = tcstd::fps30;
constexpr tcstd fps24 = tcstd::fps24;
constexpr tcstd fps30drop = tcstd::fps30drop;

TEST(TimeText, DawTimecodes) {
    struct {
        const char* text;
        tcstd std;
        const char* want; ///< nullptr: refused
    } cases[] = {
        {"   01:05:06:18", fps30, "01:05:06:18"},
        {"01:05:06;28", fps30drop, "01:05:06;28"}, // drop frame keeps its ";"
        {"01;05;06;29  ", fps30drop, "01;05;06;29"},
        {"01:00:00:00.45", fps25, "01:00:00:00"}, // subframes dropped
        {"01:00:00:24", fps25, "01:00:00:24"},
        {"01:00:00:25", fps25, nullptr}, // no frame 25 at 25 fps
        {"01:00:00:23", fps24, "01:00:00:23"},
        {"01:00:00:24", fps24, nullptr},
        {"01:60:00:00", fps25, nullptr},
        {"01:00:60:00", fps25, nullptr},
        {"1:00:00:00", fps25, nullptr}, // a DAW writes two-digit hours
        {"01:00:0", fps25, nullptr},    // cut short
        {"2880000", fps25, nullptr},    // samples
        {"01:00:00:00 x", fps25, nullptr},
        {"", fps25, nullptr},
    };
    for (auto& c : cases) {
        auto got = readtimecode(c.text, c.std);
        if (c.want)
            EXPECT_EQ(got, std::optional<std::string>(c.want)) << c.text;
        else
            EXPECT_FALSE(got) << c.text << " gave " << *got;
    }
}

TEST(TimeText, SpreadsheetTimes) {
    constexpr auto frames = numberunit::frames;
    constexpr auto seconds = numberunit::seconds;
    struct {
        const char* text;
        tcstd std;
        const char* want;
        std::optional<numberunit> numbers = std::nullopt;
    } cases[] = {
        {"01:00:10:02", fps25, "01:00:10:02"},
        {"01;00;10;02", fps30drop, "01;00;10;02"},
        {"01.00.10.02", fps25, "01:00:10:02"}, // "." separators written as ":"
        {"1:00:10:02", fps25, "01:00:10:02"},
        {"01:00:10.12", fps25, "01:00:10:12"},  // "." before two digits: frames
        {"01:00:10.500", fps25, "01:00:10:12"}, // three digits: milliseconds
        {"01:00:10.999", fps30, "01:00:10:29"},
        {"01:00:10,5", fps24, "01:00:10:12"}, // "," a fraction of a second
        {"01:00:10,040", fps25, "01:00:10:01"},
        {"01:00:10", fps25, "01:00:10:00"},
        {"7:07.500", fps25, "00:07:07:12"}, // minutes and seconds
        {"07:07", fps25, "00:07:07:00"},
        {"01:00", fps25, "00:01:00:00"},
        {"125:00.040", fps25, "02:05:00:01"},
        {"427.5", fps25, "00:07:07:12"}, // seconds with a fraction
        {"427,5", fps30, "00:07:07:15"},
        {"0.96", fps25, "00:00:00:24"},
        {"90000", fps25, "01:00:00:00", frames}, // a frame count
        {"107892", fps30drop, "01:00:00:00", frames},
        {"1800", fps30drop, "00:01:00:02", frames},
        {"0", fps24, "00:00:00:00", frames},
        {"427", fps25, "00:07:07:00", seconds}, // whole seconds
        {"3600", fps30drop, "01:00:00:00", seconds},
        {"427", fps25, nullptr},                // a number that counts nothing said
        {"2160000", fps25, nullptr, frames},    // a day or more
        {"86400", fps25, nullptr, seconds},
        {"86400.5", fps25, nullptr},
        {"01:00:10:25", fps25, nullptr},
        {"01:61:00:00", fps25, nullptr},
        {"01:00:10.1234", fps25, nullptr},
        {"7:60.000", fps25, nullptr},
        {"1234:00", fps25, nullptr},
        {"4.", fps25, nullptr},
        {"-5", fps25, nullptr},
        {"abc", fps25, nullptr},
        {"", fps25, nullptr},
    };
    for (auto& c : cases) {
        auto got = readtimetext(c.text, c.std, c.numbers);
        if (c.want)
            EXPECT_EQ(got, std::optional<std::string>(c.want))
                << c.text << " @" << static_cast<int>(c.std);
        else
            EXPECT_FALSE(got) << c.text << " gave " << *got;
    }
}

TEST(TimeText, ClockShapeWhateverTheRate) {
    struct {
        const char* text;
        bool clock;
    } cases[] = {
        {"01:00:12:29", true},  {"1:00:00", true},
        {"01.00.00.00", true},  {"01:00:10,5", true},
        {"01:00:10.500", true}, {"7:07.500", true},
        {"90000", false},       {"427.5", false},
        {"07:07", false},       {"01:61:00:00", false},
        {"Not tonight, Nora.", false}, {"01:00:10:", false},
        {"", false},
    };
    for (auto& c : cases) EXPECT_EQ(isclocktime(c.text), c.clock) << c.text;
}

TEST(CueNumber, AfterTheLast) {
    struct {
        const char* last;
        const char* next;
    } cases[] = {
        {"", "1"},        {"12", "13"},       {"R101", "R102"}, {"R109", "R110"},
        {"0099", "0100"}, {"99", "100"},      {"A9", "A10"},    {"A", "A1"},
        {"12.5", "12.6"}, {"GY116", "GY117"}, {"7b", "7b1"},
    };
    for (auto& c : cases) EXPECT_EQ(nextcuenumber(c.last), c.next) << c.last;
}

// A cue put in between others takes a number no cue has, in their order where it can.
TEST(CueNumber, FreeAfterTheOneBefore) {
    const std::set<std::string> used = {"1", "101", "102", "101A", "101B", "7", "Z"};
    const auto taken = [&](std::string_view n) { return used.count(std::string(n)) > 0; };
    struct {
        const char* prev;
        const char* free;
    } cases[] = {
        {"102", "103"}, {"101", "101C"}, {"101A", "101C"}, {"7", "8"},
        {"", "2"},      {"Z", "ZA"},     {"101Z", "101ZA"},
    };
    for (auto& c : cases) EXPECT_EQ(freecuenumber(c.prev, taken), c.free) << c.prev;
}

TEST(ClipTags, TagsLeaveTheText) {
    struct {
        const char* name;
        const char* text;
        const char* qn;
        const char* cn;
        const char* tags;
        bool tagged;
        bool quoted;
    } cases[] = {
        {"\"Is the ferry in?\" $QN=N101", "Is the ferry in?", "N101", "", "", true, true},
        {"\"Not tonight.\" {CN=OLD DAN} {qn=D7}", "Not tonight.", "D7", "OLD DAN", "", true, true},
        {"(breath) {R=Added} [EFF] $QN=N110", "(breath)", "N110", "", "{R=Added} [EFF]", true,
         false},
        // A value in braces may hold blanks and quotes; "$" values end at a blank.
        {"\"Hi.\" {Note=Say \"hi\", softly} $Mins=5 rest", "\"Hi.\" rest", "", "",
         "{Note=Say \"hi\", softly} $Mins=5", true, true},
        // Quotes stay when the text is more than one quotation.
        {"\"No!\" (pushed) \"Stop!\"", "\"No!\" (pushed) \"Stop!\"", "", "", "", false, true},
        {"\xE2\x80\x9C"
         "Curly.\xE2\x80\x9D",
         "Curly.", "", "", "", false, true},
        // Not tags: no "=", a blank in brackets, "$" inside a word, an open brace.
        {"{aside} [two words] cost$QN=5 {Key=open", "{aside} [two words] cost$QN=5 {Key=open", "",
         "", "", false, false},
        {"harbour.1-01.L", "harbour.1-01.L", "", "", "", false, false},
        {"  spaced    out  ", "spaced out", "", "", "", false, false},
        {"$QN=", "", "", "", "$QN=", true, false}, // an empty number is no number
    };
    for (auto& c : cases) {
        const taggedtext t = readtags(c.name);
        EXPECT_EQ(t.text, c.text) << c.name;
        EXPECT_EQ(t.qn, c.qn) << c.name;
        EXPECT_EQ(t.cn, c.cn) << c.name;
        EXPECT_EQ(t.tags, c.tags) << c.name;
        EXPECT_EQ(t.tagged, c.tagged) << c.name;
        EXPECT_EQ(t.quoted, c.quoted) << c.name;
    }
}

} // namespace
