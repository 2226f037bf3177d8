// Marker lists from picture editors and grading tools into cues.
#include "import/markerlist.hpp"
#include "support/cues.hpp"

#include <gtest/gtest.h>

using namespace tarvok;
using testsupport::cuerows;

namespace {

// Fields are tab-separated: user, timecode, track, colour, note and duration. As the expected cues
// show, a duration of 1 leaves the cue without an out time, while 25 at 25 fps gives an out one
// second after the in (01:00:09:00 to 01:00:10:00). The extra trailing fields on the second row do
// not show up in the cue.
const std::string editorlist = "Ida\t01:00:05:12\tV1\tred\tRemove BOOM (UPDATED TC)\t1\n"
                               "Ida\t01:00:09:00\tA2\tgreen\tLouder here\t25\t\tgreen\n"
                               "Per\t01:00:12:03\tV1\tblue\t\t1\n";

// CRLF endings. The locator without a timecode takes its event's record in, 01:00:00:00. The
// double space in "then  the" comes out as one. "*LOC:" with no space after the star is still
// read.
const std::string locatoredl = "TITLE: Reel 2 markers\r\n"
                               "FCM: NON-DROP FRAME\r\n"
                               "\r\n"
                               "001  AX       V     C        00:00:00:00 00:00:10:00 01:00:00:00 "
                               "01:00:10:00\r\n"
                               "* FROM CLIP NAME: reel2.mov\r\n"
                               "* LOC: 01:00:02:10 RED     Fix the boom, then  the hiss\r\n"
                               "* LOC: YELLOW  no timecode here\r\n"
                               "002  AX       V     C        00:00:10:00 00:00:20:00 01:00:10:00 "
                               "01:00:20:00\r\n"
                               "*LOC: 01:00:12:00 green\r\n";

// The C, M and D fields after the bars become colour, name and duration. The "ResolveColor" prefix
// is cut, so the colour is "Blue". D:1 gives no out, while D:50 at 25 fps is two seconds,
// 01:00:10:00 to 01:00:12:00. Text before the first bar is the cue text, and without it the M name
// is.
const std::string notesedl = "TITLE: Timeline 1\n"
                             "FCM: NON-DROP FRAME\n"
                             "\n"
                             "001  001      V     C        01:00:05:00 01:00:05:01 01:00:05:00 "
                             "01:00:05:01  \n"
                             " |C:ResolveColorBlue |M:Intro |D:1\n"
                             "\n"
                             "002  001      V     C        01:00:10:00 01:00:12:00 01:00:10:00 "
                             "01:00:12:00  \n"
                             "Check the line |C:ResolveColorRed |M:Marker 2 |D:50\n";

// The rows name no rate but write ";" between fields, so the reader switches to 29.97 drop frame
// and warns. The timecodes keep their ";" in the cues. An empty Marker Name falls back to the
// Description, and the Chapter row with In different from Out gets an out.
const std::string clipmarkers = "Marker Name\tDescription\tIn\tOut\tDuration\tMarker Type\n"
                                "\tFix lip sync\t00;00;05;12\t00;00;05;12\t00;00;00;00\tComment\n"
                                "Act 2\t\t00;01;00;00\t00;01;10;00\t00;00;10;00\tChapter\n";

// Minutes:seconds times are turned into frames at 25 fps. 0:05.120 is 5 s plus 0.12 × 25 = 3
// frames, giving 00:00:05:03. 1:02.500 is 62 s plus 12.5 frames, taken as 12, giving 00:01:02:12.
// Its one-second duration makes the out 00:01:03:12, and its empty Description leaves the Name as
// the text.
const std::string audiomarkers = "Name\tStart\tDuration\tTime Format\tType\tDescription\n"
                                 "Marker 01\t0:05.120\t0:00.000\tdecimal\tCue\tBreath\n"
                                 "Marker 02\t1:02.500\t0:01.000\tdecimal\tCue\t\n";

// The FPS column names 24, so the rate changes to 24 without a warning. Notes become the text and
// the Name goes into a {Name=} tag; where Notes is empty, the Name ("12A") is the text instead.
const std::string gradingmarkers = "#,Name,Record In,Record Out,Color,Notes,FPS\n"
                                   "1,Sky,01:00:00:20,01:00:00:21,Cyan,Grade the sky,24\n"
                                   "2,12A,01:00:03:00,01:00:04:00,Yellow,,24\n";

// Every case is read with 25 fps passed in, so ratechanged must be true exactly where the expected
// rate differs from 25.
TEST(MarkerList, EachFormatGivesOneCuePerMarker) {
    struct {
        const char* name;
        const std::string& text;
        markerformat format;
        rateentry rate;
        std::vector<std::string> cues;
        std::vector<std::string> warnings;
    } cases[] = {
        {"an editor's marker export",
         editorlist,
         markerformat::editor,
         rateentry::fps25,
         {"1|01:00:05:12|||Remove BOOM (UPDATED TC)|{Colour=red} {Track=V1} {User=Ida}",
          "2|01:00:09:00|01:00:10:00||Louder here|{Colour=green} {Track=A2} {User=Ida}",
          "3|01:00:12:03||||{Colour=blue} {Track=V1} {User=Per}"},
         {}},
        {"EDL locators, one without a timecode at its event's record in",
         locatoredl,
         markerformat::edl,
         rateentry::fps25,
         {"1|01:00:02:10|||Fix the boom, then the hiss|{Colour=RED}",
          "2|01:00:00:00|||no timecode here|{Colour=YELLOW}", "3|01:00:12:00||||{Colour=green}"},
         {}},
        {"an EDL of marker events with notes",
         notesedl,
         markerformat::edl,
         rateentry::fps25,
         {"1|01:00:05:00|||Intro|{Colour=Blue}",
          "2|01:00:10:00|01:00:12:00||Check the line|{Colour=Red}"},
         {}},
        {"a marker CSV at drop frame, as its timecodes are written",
         clipmarkers,
         markerformat::csv,
         rateentry::fps2997drop,
         {"1|00;00;05;12|||Fix lip sync|{Type=Comment}",
          "2|00;01;00;00|00;01;10;00||Act 2|{Type=Chapter}"},
         {"The marker list names no frame rate and its timecodes are written with \";\" for "
          "drop frame: they are read at 29.97 fps drop frame"}},
        {"a marker CSV in minutes and seconds",
         audiomarkers,
         markerformat::csv,
         rateentry::fps25,
         {"1|00:00:05:03|||Breath|{Type=Cue}", "2|00:01:02:12|00:01:03:12||Marker 02|{Type=Cue}"},
         {}},
        {"a marker CSV that names its rate and numbers its markers",
         gradingmarkers,
         markerformat::csv,
         rateentry::fps24,
         {"1|01:00:00:20|01:00:00:21||Grade the sky|{Colour=Cyan} {Name=Sky}",
          "2|01:00:03:00|01:00:04:00||12A|{Colour=Yellow}"},
         {}},
    };
    // markerformatof on the text alone must agree with the format readmarkers reports.
    for (const auto& c : cases) {
        EXPECT_EQ(markerformatof(c.text), c.format) << c.name;
        const markerresult r = readmarkers(c.text, rateentry::fps25);
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error;
        EXPECT_EQ(r.format, c.format) << c.name;
        EXPECT_EQ(r.rate, c.rate) << c.name;
        EXPECT_EQ(r.ratechanged, c.rate != rateentry::fps25) << c.name;
        EXPECT_EQ(cuerows(r.cues), c.cues) << c.name;
        EXPECT_EQ(r.warnings, c.warnings) << c.name;
    }
}

// No rate is named and the first marker's frame 29 exceeds 25 fps, so all markers are read at 30
// fps. The notes line is dropped with a warning that names its line, 2, while the markers around
// it are still read.
TEST(MarkerList, FramesPastTheRateAndLinesThatAreNoMarkers) {
    const markerresult r = readmarkers("Ida\t01:00:05:29\tV1\tred\tLate\t1\n"
                                       "a line of notes\n"
                                       "Ida\t01:00:06:00\tV1\tred\tOn time\t1\n",
                                       rateentry::fps25);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.rate, rateentry::fps30);
    EXPECT_EQ(cuerows(r.cues),
              (std::vector<std::string>{"1|01:00:05:29|||Late|{Colour=red} {Track=V1} {User=Ida}",
                                        "2|01:00:06:00|||On time|{Colour=red} {Track=V1} {User=Ida}"}));
    EXPECT_EQ(r.warnings,
              (std::vector<std::string>{
                  "The marker list names no frame rate and its timecodes count frames past 25 "
                  "fps: they are read at 30 fps",
                  "1 line is no marker and was left out (line 2)"}));
}

// Text with no recognisable marker shape gets one general error. A marker CSV heading that is
// found but followed by no rows, or by a time that cannot be read, gets its own error, which names
// the line.
TEST(MarkerList, OtherTextIsNoMarkerList) {
    struct {
        const char* name;
        const char* text;
        const char* error;
    } cases[] = {
        {"a cue-list file", "101\t01:00:00:00\t01:00:02:00\tNORA\tHello\t\n",
         "The file is not a marker list: no marker export, EDL locator or marker CSV heading "
         "was found"},
        {"an SRT file", "1\n00:00:01,000 --> 00:00:02,000\nHi\n",
         "The file is not a marker list: no marker export, EDL locator or marker CSV heading "
         "was found"},
        {"a spotting CSV", "Cue,In,Out,Text\n101,01:00:00:00,01:00:02:00,Hello\n",
         "The file is not a marker list: no marker export, EDL locator or marker CSV heading "
         "was found"},
        {"an EDL without locators",
         "TITLE: cut\n001  AX V C 00:00:00:00 00:00:10:00 01:00:00:00 01:00:10:00\n",
         "The file is not a marker list: no marker export, EDL locator or marker CSV heading "
         "was found"},
        {"a marker CSV without markers", "Name,Start,Color\n",
         "The marker list holds no marker"},
        {"a time that is none", "Name,Start,Color\nA,soon,Red\n",
         "\"soon\" on line 2 of the marker list is not a time at 25 fps"},
    };
    for (const auto& c : cases) {
        const markerresult r = readmarkers(c.text, rateentry::fps25);
        EXPECT_EQ(r.error, c.error) << c.name;
        EXPECT_TRUE(r.cues.empty()) << c.name;
    }
}

} // namespace
