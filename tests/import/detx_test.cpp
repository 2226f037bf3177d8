// Dubbing scripts (".detx") into cues.
#include "import/detx.hpp"
#include "support/cues.hpp"

#include <gtest/gtest.h>

using namespace tarvok;
using testsupport::cuerows;

namespace {

// The body holds four line elements around one loop and one shot; the first line carries a third,
// "mpb" lip-sync mark between its two text pieces, and the third line ("reac") has no mark at all,
// which the expected rows and warnings below depend on.
const std::string script = R"(<?xml version="1.0" encoding="UTF-8" standalone="no" ?>
<detx copyright="Harbour Lights dubbing">
  <header>
    <title>Harbour Lights 102</title>
    <last_position timecode="01:00:30:00" track="0"/>
  </header>
  <roles>
    <role color="#FF0000" description="" id="nora" name="Nora"/>
    <role color="#0000FF" description="" id="dan" name=""/>
  </roles>
  <body>
    <loop timecode="01:00:00:00"/>
    <line role="nora" track="0">
      <lipsync timecode="01:00:08:19" type="in_open"/>
      <text>Restez o&#249; vous </text>
      <lipsync timecode="01:00:09:14" type="mpb"/>
      <text>&#234;tes !</text>
      <lipsync timecode="01:00:09:21" type="out_open"/>
    </line>
    <shot timecode="01:00:10:00"/>
    <line role="dan" track="1">
      <lipsync timecode="01:00:11:00" type="in_close"/>
      <text>Pas ce soir,
Nora.</text>
      <lipsync timecode="01:00:12:10" type="out_close"/>
    </line>
    <line role="extra" track="2" type="reac">
      <text>(breath)</text>
    </line>
    <line role="nora" track="0">
      <lipsync timecode="01:00:14:00" type="neutral"/>
      <text>Bien.</text>
    </line>
  </body>
</detx>
)";

// As the expected rows show, a line's first and last lip-sync marks give the cue's in and out, and
// its text pieces are joined. A role with an empty name ("dan") keeps its id, and an id missing
// from the roles ("extra") stands as written. A line whose only mark is "neutral" gets an in time
// but no out.
TEST(Detx, EachLineIsOneCue) {
    EXPECT_TRUE(isdetx(script));
    const timedlist r = readdetx(script, rateentry::fps25);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.rate, rateentry::fps25);
    // Every frame count in the script (19, 14, 21, 10) is below 25, so the 25 fps passed in stays
    // in force.
    EXPECT_FALSE(r.ratechanged);
    EXPECT_EQ(cuerows(r.cues),
              (std::vector<std::string>{
                  "1|01:00:08:19|01:00:09:21|Nora|Restez o\u00F9 vous \u00EAtes !|",
                  "2|01:00:11:00|01:00:12:10|dan|Pas ce soir,|Nora.",
                  "3|||extra|(breath)|",
                  "4|01:00:14:00||Nora|Bien.|",
              }));
    EXPECT_EQ(r.warnings,
              (std::vector<std::string>{"Not kept in the cues: 1 loop, 1 shot, 1 lip-sync mark "
                                        "inside a line, the roles' colours and the lines' tracks",
                                        "1 line has no lip-sync mark: its cue has no times (line "
                                        "27)"}));
}

// Each body holds one line with one mark, so each case yields one cue. A rate named in the header
// is taken without a warning. A frame of 29 does not fit 25 fps, so 30 fps is chosen with one
// warning. A ";" before the frames picks 29.97 drop frame, also with one warning. A frame of 24
// still fits 25 fps.
TEST(Detx, RateNamedOrAskedFor) {
    const auto withbody = [](const std::string& header, const std::string& tc) {
        return "<detx><header>" + header + "</header><roles/><body><line role=\"a\">"
               "<lipsync timecode=\"" + tc + "\" type=\"in_open\"/><text>Hi</text></line>"
               "</body></detx>";
    };
    struct {
        const char* name;
        std::string text;
        rateentry rate;
        size_t warnings;
    } cases[] = {
        {"named in the header", withbody("<video framerate=\"24\"/>", "01:00:00:23"),
         rateentry::fps24, 0},
        {"frames past the rate in force", withbody("", "01:00:00:29"), rateentry::fps30, 1},
        {"drop frame by its separator", withbody("", "01:00:00;29"), rateentry::fps2997drop, 1},
        {"fits the rate in force", withbody("", "01:00:00:24"), rateentry::fps25, 0},
    };
    for (const auto& c : cases) {
        const timedlist r = readdetx(c.text, rateentry::fps25);
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error;
        EXPECT_EQ(r.rate, c.rate) << c.name;
        EXPECT_EQ(r.warnings.size(), c.warnings) << c.name;
        EXPECT_EQ(r.cues.size(), 1u) << c.name;
    }
}

// Each refusal gives an exact error text and no cues. isdetx goes by the root element only, so it
// accepts the cut-short, line-less and bad-timecode texts that readdetx then refuses.
// "01:00:61:00" fails because its seconds field is 61.
TEST(Detx, WhatIsNoScriptIsRefused) {
    struct {
        const char* name;
        const char* text;
        bool detx;
        const char* error;
    } cases[] = {
        {"cut short", "<detx><roles>\n<role id=\"a\"", true,
         "The dubbing script is not well-formed XML: Error parsing start element tag on line 2"},
        {"another XML", "<?xml version=\"1.0\"?>\n<!-- notes -->\n<tt><body/></tt>", false,
         "The file is not a dubbing script: its XML root element is not \"detx\""},
        {"no lines", "<detx><body><loop timecode=\"01:00:00:00\"/></body></detx>", true,
         "The dubbing script holds no line"},
        {"a bad timecode",
         "<detx><body>\n<line><lipsync timecode=\"01:00:61:00\"/></line></body></detx>", true,
         "\"01:00:61:00\" on line 2 of the dubbing script is not a timecode at 25 fps"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isdetx(c.text), c.detx) << c.name;
        const timedlist r = readdetx(c.text, rateentry::fps25);
        EXPECT_EQ(r.error, c.error) << c.name;
        EXPECT_TRUE(r.cues.empty()) << c.name;
    }
    EXPECT_TRUE(isdetx("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<detx copyright=\"x\">"));
    // The root name must match whole, and the word inside a subtitle's tag does not count.
    EXPECT_FALSE(isdetx("<detxx>"));
    EXPECT_FALSE(isdetx("1\n00:00:01,000 --> 00:00:02,000\n<i>detx</i>\n"));
}

} // namespace
