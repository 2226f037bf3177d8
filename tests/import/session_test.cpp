// Session text exports and marker lists into cues.
#include "import/sessionimport.hpp"
#include "support/cues.hpp"
#include "support/files.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

using namespace tarvok;
using testsupport::cuerows;
using testsupport::datafile;
using testsupport::slurp;

namespace {

// Reads a whole file from the "session/" folder of the test data, so each test below passes the
// text of a named export straight to parsesession or readsession.
std::string fixture(const std::string& name) {
    return slurp(datafile("session/" + name));
}

// Each format string is paired with the rate entry rateofformat must return; nullopt marks a
// format with no entry, which readsession reports as an error.
TEST(SessionImport, TimecodeFormats) {
    struct {
        const char* format;
        std::optional<rateentry> rate;
    } cases[] = {
        {"23.976 Frame", rateentry::fps2398},
        {"24 Frame", rateentry::fps24},
        {"25 Frame", rateentry::fps25},
        {"29.97 Frame", rateentry::fps2997},
        {"29.97 Drop Frame", rateentry::fps2997drop},
        {"30 Frame", rateentry::fps30},
        {"30 Drop Frame", rateentry::fps30drop},
        {"24.975 Frame", rateentry::fps2497},
        {" 29.97 drop frame ", rateentry::fps2997drop},
        {"29.97 Non-Drop Frame", rateentry::fps2997},
        {"25 fps", rateentry::fps25},
        {"23.976fps", rateentry::fps2398},
        {"29.97DF", rateentry::fps2997drop},
        {"29.97 NDF", rateentry::fps2997},
        {"30 fps DF", rateentry::fps30drop},
        {"23.976 Drop Frame", std::nullopt},
        {"25 Drop Frame", std::nullopt},
        {"50 Frame", std::nullopt},
        {"59.94 Drop Frame", std::nullopt},
        {"60 Frame", std::nullopt},
        {"", std::nullopt},
    };
    // Streaming c.format after the check names the failing row, since the loop itself reports only
    // the two compared values.
    for (auto& c : cases) EXPECT_EQ(rateofformat(c.format), c.rate) << c.format;
}

// A session export is known only by "SESSION NAME:" at the very start: a UTF-8 byte-order mark may
// come first and the line may end in CRLF, but a leading blank line, a spotting line or empty text
// is refused.
TEST(SessionImport, RecognisedByItsFirstLine) {
    EXPECT_TRUE(issessionexport("SESSION NAME:\tReel 2\n"));
    EXPECT_TRUE(issessionexport("\xEF\xBB\xBFSESSION NAME:\tReel 2\r\n"));
    EXPECT_FALSE(issessionexport("101 01:00:10:02 NORA Is the ferry in?\n"));
    EXPECT_FALSE(issessionexport("\nSESSION NAME:\tReel 2\n"));
    EXPECT_FALSE(issessionexport(""));
}

// With default options the rate and start come from the header and cues come from clips on the
// tracks defaulttracks picks; the rows are compared as cuerows joins them: number, in, out,
// character, text, tags.
TEST(SessionImport, ClipsOfTheSpottedTracks) {
    const sessionresult r = readsession(fixture("spotting_ndf.txt"), {});
    // ASSERT ends the test here, so the checks below never read the fields of a failed result; the
    // error text is printed with the failure.
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.rate, rateentry::fps2997);
    EXPECT_EQ(r.tcformat, "29.97 Frame");
    EXPECT_EQ(r.starttc, "01:00:00:00");
    // A non-drop rate writes every timecode with ":" before the frames, unlike the drop-frame
    // fixture below.
    EXPECT_EQ(r.source, sessionsource::clips);
    // The scene track, the music track and the markers give nothing; the
    // muted clip is left out and the next untagged clip numbered after the
    // clip taken before it. The cues go in time order.
    EXPECT_EQ(r.taken, (std::vector<std::string>{"NORA", "DAN", "NORA.dup1"}));
    // The DAN track's cue carries its own number and character rather than the track name, and the
    // NORA.dup1 cue is filed under NORA. The muted clip between N110 and the next one is skipped,
    // so "One more." takes N111; with muted clips kept it becomes N112.
    EXPECT_EQ(cuerows(r.cues),
              (std::vector<std::string>{
                  "N101|01:00:10:02|01:00:12:29|NORA|Is the ferry in yet?|{R=Noisy}",
                  "D7|01:00:13:00|01:00:14:15|OLD DAN|Not tonight, Nora.|"
                  "{Note=Softer, \"tired\"}",
                  "N102|01:00:15:00|01:00:16:10|NORA|Then we wait.|",
                  "N110|01:00:20:00|01:00:21:00|NORA|(breath)|[EFF]",
                  "N111|01:00:24:00|01:00:25:00|NORA|One more.|",
                  "N120|01:00:30:00|01:00:31:05|NORA|Behind you!|",
              }));
    // Only the count of muted clips that were left out is reported, not the clips themselves.
    EXPECT_EQ(r.warnings, (std::vector<std::string>{"1 muted clip left out"}));
}

// parsesession alone, with no options, gives each track's counts; spotted() and defaulttracks both
// work from this parsed result.
TEST(SessionImport, TracksForTheChoice) {
    const sessionfile f = parsesession(fixture("spotting_ndf.txt"));
    ASSERT_EQ(f.error, "");
    // One row per track in file order: clips is the number of clips, then the counts of tagged,
    // dialogue and scene clips, and whether spotted() marks the track.
    struct expect {
        std::string name;
        size_t clips;
        int32_t tagged, dialogue, scenes;
        bool spotted;
    };
    // Only the three tracks spotted() marks appear in defaulttracks, in the same order as in the
    // file.
    const std::vector<expect> want = {
        {"Scenes", 1, 0, 0, 1, false},      {"NORA", 5, 3, 4, 0, true}, {"DAN", 1, 1, 1, 0, true},
        {"MX (Stereo)", 1, 0, 0, 0, false}, // the clip on both channels counts once
        {"NORA.dup1", 1, 1, 1, 0, true},
    };
    ASSERT_EQ(f.tracks.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const sessiontrack& t = f.tracks[i];
        EXPECT_EQ(t.name, want[i].name);
        EXPECT_EQ(t.clips.size(), want[i].clips) << t.name;
        EXPECT_EQ(t.tagged, want[i].tagged) << t.name;
        EXPECT_EQ(t.dialogue, want[i].dialogue) << t.name;
        EXPECT_EQ(t.scenes, want[i].scenes) << t.name;
        EXPECT_EQ(t.spotted(), want[i].spotted) << t.name;
    }
    // defaulttracks gives the names readsession takes when no tracks are chosen, which matches
    // r.taken in the test above.
    EXPECT_EQ(defaulttracks(f), (std::vector<std::string>{"NORA", "DAN", "NORA.dup1"}));
    EXPECT_EQ(f.markers.size(), 1u);

    // The choice lists the tracks that hold clips, ticked as given.
    EXPECT_EQ(offertracks(f, defaulttracks(f)), (std::vector<trackoffer>{{"Scenes", 1, false},
                                                                         {"NORA", 5, true},
                                                                         {"DAN", 1, true},
                                                                         {"MX (Stereo)", 1, false},
                                                                         {"NORA.dup1", 1, true}}));
    // Remembered names match tracks regardless of case, so "dan" ticks "DAN". A name with no track
    // is dropped, and every track with clips is still offered.
    const auto remembered = offertracks(f, {"dan", "a track since deleted"});
    ASSERT_EQ(remembered.size(), 5u);
    for (const trackoffer& t : remembered) EXPECT_EQ(t.ticked, t.name == "DAN") << t.name;
    // A plain marker list has no tracks that hold clips, so there is nothing to offer.
    EXPECT_TRUE(offertracks(parsesession(fixture("markers_plain.txt")), {}).empty());
}

// The options keep the scene marker and the muted clip and choose tracks by name. "scenes" matches
// "Scenes", and r.taken uses the file's spelling.
TEST(SessionImport, ChosenTracksSceneMarkersAndMutedClips) {
    const std::string text = fixture("spotting_ndf.txt");

    sessionoptions all;
    all.scenemarkers = true;
    all.muted = true;
    all.tracks = std::vector<std::string>{"scenes", "NORA"};
    sessionresult r = readsession(text, all);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.taken, (std::vector<std::string>{"Scenes", "NORA"}));
    // The scene clip becomes cue 1 with empty text and its scene in a tag. The muted line takes
    // N111 and pushes "One more." to N112. DAN is absent because it was not chosen.
    EXPECT_EQ(cuerows(r.cues),
              (std::vector<std::string>{
                  "1|01:00:00:00|01:01:00:00|Scenes||{Sc=12 Ext. Quay - Night}",
                  "N101|01:00:10:02|01:00:12:29|NORA|Is the ferry in yet?|{R=Noisy}",
                  "N102|01:00:15:00|01:00:16:10|NORA|Then we wait.|",
                  "N110|01:00:20:00|01:00:21:00|NORA|(breath)|[EFF]",
                  "N111|01:00:22:00|01:00:23:00|NORA|Muted line.|",
                  "N112|01:00:24:00|01:00:25:00|NORA|One more.|",
              }));
    // Nothing was left out, so the muted-clip warning from the default run does not appear.
    EXPECT_TRUE(r.warnings.empty());

    // A track no default takes, named by hand; a duplicated track's character.
    sessionoptions some;
    // The stereo music track, which no default takes, gives its clip name as text and the number
    // 1. "nora.DUP1" is matched regardless of case, and its cue is credited to NORA.
    some.tracks = std::vector<std::string>{"MX (Stereo)", "nora.DUP1"};
    r = readsession(text, some);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(cuerows(r.cues), (std::vector<std::string>{
                                   "1|01:00:00:00|01:02:00:00|MX (Stereo)|harbour.1-01.L|",
                                   "N120|01:00:30:00|01:00:31:05|NORA|Behind you!|",
                               }));
}

// At 29.97 drop frame every timecode, including the start, uses ";" before the frames.
TEST(SessionImport, DropFrameAnd25Fps) {
    sessionresult r = readsession(fixture("spotting_df.txt"), {});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.rate, rateentry::fps2997drop);
    EXPECT_EQ(r.starttc, "00:59:59;28");
    EXPECT_EQ(r.taken, (std::vector<std::string>{"NORA"}));
    EXPECT_EQ(cuerows(r.cues), (std::vector<std::string>{
                                   "N101|01:00:59;29|01:01:00;02|NORA|Is the ferry in yet?|",
                                   "N102|01:09:59;29|01:10:00;00|NORA|Then we wait.|",
                               }));

    // Clips called regions, no STATE column, no tags: numbered from 1.
    r = readsession(fixture("spotting_25.txt"), {});
    // The 25 fps export has no cue numbers of its own, so the cues are counted 1 and 2.
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.rate, rateentry::fps25);
    EXPECT_EQ(r.starttc, "09:59:50:00");
    EXPECT_EQ(cuerows(r.cues), (std::vector<std::string>{
                                   "1|10:00:10:24|10:00:12:00|NORA|Is the ferry in yet?|",
                                   "2|10:00:15:00|10:00:16:10|NORA|Then we wait.|",
                               }));
}

// A marker list is read as loops: a marker opens a cue, and a later end marker supplies that cue's
// out time.
TEST(SessionImport, MarkerListLoops) {
    sessionresult r = readsession(fixture("markers_ruler.txt"), {});
    ASSERT_TRUE(r.ok()) << r.error;
    // Cues come from the markers, and the marker rulers "Loops" and "Notes" are what r.taken
    // reports.
    EXPECT_EQ(r.source, sessionsource::markers);
    EXPECT_EQ(r.rate, rateentry::fps2398);
    EXPECT_EQ(r.starttc, "00:59:57:00");
    EXPECT_EQ(r.taken, (std::vector<std::string>{"Loops", "Notes"}));
    // "x", "2 end" and "END" close the loop before them; loop 3 stays open;
    // the "x" after an end closes nothing and is reported.
    EXPECT_EQ(cuerows(r.cues), (std::vector<std::string>{
                                   "1|01:00:01:00|01:00:03:12||wide shot|",
                                   "2|01:00:05:00|01:00:07:23|||",
                                   "3|01:00:09:00||NORA|breathing|",
                                   "4|01:00:11:00|01:00:12:00|||",
                                   "5|01:00:20:00|||Door slam - off screen|{R=Added}",
                               }));
    // The warning gives the marker's text and its line in the export, and the marker adds no cue.
    EXPECT_EQ(r.warnings,
              (std::vector<std::string>{"The marker \"x\" on line 18 ends no loop; left out"}));

    // With only "Notes" chosen, its one marker is renumbered 1 and the loops are left out.
    sessionoptions notes;
    notes.tracks = std::vector<std::string>{"Notes"};
    r = readsession(fixture("markers_ruler.txt"), notes);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(cuerows(r.cues),
              (std::vector<std::string>{"1|01:00:20:00|||Door slam - off screen|{R=Added}"}));

    // Markers on no ruler leave r.taken empty, yet they still give cues, here numbered 101 and
    // 101A.
    r = readsession(fixture("markers_plain.txt"), {});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.rate, rateentry::fps24);
    EXPECT_TRUE(r.taken.empty());
    EXPECT_EQ(cuerows(r.cues), (std::vector<std::string>{
                                   "101|01:00:01:00|01:00:02:23||Nora calls out|",
                                   "101A|01:00:04:00||||",
                               }));
    // Choosing any track is an error when the markers lie on no tracks.
    r = readsession(fixture("markers_plain.txt"), notes);
    EXPECT_EQ(r.error, "The session's markers are on no tracks to choose from");
}

// Every case must fail as a whole: there must be an error, no cues and no tracks taken. The
// timecode errors quote the bad text, the line and the rate, and some add a hint on how to export
// again.
TEST(SessionImport, BadInputIsAnErrorWithNoCues) {
    struct {
        const char* file;
        std::vector<std::string> tracks; ///< empty: the default choice
        const char* error;
    } cases[] = {
        {"rate_50.txt",
         {},
         "The session's timecode format \"50 Frame\" has no entry in the "
         "frame-rate choice"},
        {"truncated_row.txt",
         {},
         "\"01:1\" on line 23 of the session export is not a timecode at "
         "29.97 Drop Frame: the export is cut short or damaged"},
        {"truncated_heading.txt",
         {},
         "The track \"NORA\" ends before its clip heading: the "
         "session export is cut short"},
        {"no_tracks.txt", {}, "The session export holds no tracks and no markers"},
        {"no_format.txt", {}, "The session export's header has no TIMECODE FORMAT line"},
        {"samples_times.txt",
         {},
         "\"2880000\" on line 16 of the session export is not a "
         "timecode at 25 Frame: export the session with times as timecode"},
        {"frame_25.txt",
         {},
         "\"01:00:01:25\" on line 16 of the session export is not a timecode "
         "at 25 Frame"},
        {"spotting_df.txt", {"DIA"}, "The chosen tracks hold no clips to import"},
        {"spotting_df.txt",
         {"NORA", "Music"},
         "The session has no track named \"Music\"; its "
         "tracks are \"DIA\", \"NORA\""},
    };
    // Text not opening with "SESSION NAME:" is refused before any header is read.
    EXPECT_EQ(readsession("101 NORA 01:00:10:02 Is the ferry in?\n", {}).error,
              "The file is not a session text export: its first line is not \"SESSION NAME:\"");
    for (auto& c : cases) {
        sessionoptions opt;
        // opt.tracks is set only for a non-empty list, so an empty row leaves the option unset and
        // the default choice applies.
        if (!c.tracks.empty()) opt.tracks = c.tracks;
        const sessionresult r = readsession(fixture(c.file), opt);
        EXPECT_EQ(r.error, c.error) << c.file;
        EXPECT_TRUE(r.cues.empty()) << c.file;
        EXPECT_TRUE(r.taken.empty()) << c.file;
    }
}

// A session shown with subframes: each time keeps the frame it falls in.
TEST(SessionImport, SubframesDropped) {
    // The start and both marker times keep only the whole frame they fall in, and the warning
    // counts the times that were cut rather than the markers.
    const sessionresult r = readsession(fixture("subframes_markers.txt"), {});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.starttc, "00:59:59:00");
    EXPECT_EQ(cuerows(r.cues), (std::vector<std::string>{
                                   "101|01:00:01:00|01:00:02:23||Nora calls out|",
                                   "102|01:00:04:24||||",
                               }));
    EXPECT_EQ(r.warnings, (std::vector<std::string>{"2 times were written with subframes: each "
                                                    "keeps the frame it falls in, the subframes "
                                                    "are dropped"}));
}

// Exports of older versions: "TIME CODE FORMAT", no session start,
// regions, subframes; the stereo track's second channel repeats its clips.
TEST(SessionImport, OlderExportWithSubframes) {
    // Each case pairs the start given in the options with the start timecode expected and the
    // warning about the missing start.
    struct {
        const char* name;
        const char* start;
        const char* starttc;
        const char* startwarning;
    } cases[] = {
        {"no start chosen", "", "00:00:00:00",
         "The session export names no start timecode: the start timecode is 00:00:00:00, the "
         "hour of the first clip"},
        {"a start chosen", "00:59:00:00", "00:59:00:00",
         "The session export names no start timecode: the start timecode chosen, 00:59:00:00, "
         "is kept"},
    };
    // Only opt.start differs between the runs. The cues are identical either way, but the start
    // timecode and its warning follow the option.
    for (const auto& c : cases) {
        sessionoptions opt;
        opt.start = c.start;
        const sessionresult r = readsession(fixture("older_subframes.txt"), opt);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.rate, rateentry::fps25) << c.name;
        EXPECT_EQ(r.starttc, c.starttc) << c.name;
        // The frame a time falls in is kept: 16.14 is frame 16, 24.99 frame 24.
        EXPECT_EQ(cuerows(r.cues), (std::vector<std::string>{
                                       "N101|00:59:59:16|01:00:01:02|NORA|Is the ferry in?|",
                                       "D102|01:00:02:10|01:00:03:00|DAN|Aye.|",
                                       "N102|01:00:04:00|01:00:05:24|NORA|Then we wait.|",
                                   }))
            << c.name;
        // The subframe warning comes first, and the start warning follows it.
        EXPECT_EQ(r.warnings,
                  (std::vector<std::string>{"3 times were written with subframes: each keeps the "
                                            "frame it falls in, the subframes are dropped",
                                            c.startwarning}))
            << c.name;
    }
    // Minutes and seconds cannot be made frames exactly: refused with the hint.
    EXPECT_EQ(readsession(fixture("older_minsecs.txt"), {}).error,
              "\"1:00:05.250\" on line 10 of the session export is not a timecode at 24 Frame: "
              "export the session with times as timecode");
}

// trackcharacter trims blanks and drops a ".dup" suffix followed by one or more digits. The suffix
// stays when it has no digits, has letters after it, or is the whole name.
TEST(SessionImport, CharacterOfATrack) {
    struct {
        const char* track;
        const char* character;
    } cases[] = {
        {"Group.dup1", "Group"},    {"Group.dup12", "Group"},     {" NORA ", "NORA"},
        {"Group.dup", "Group.dup"}, {"Group.dupe", "Group.dupe"}, {".dup1", ".dup1"},
    };
    // Each track name is checked against the character trackcharacter must return, and a failure
    // prints the track name.
    for (auto& c : cases) EXPECT_EQ(trackcharacter(c.track), c.character) << c.track;
}

} // namespace
