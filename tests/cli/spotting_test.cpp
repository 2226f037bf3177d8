// tarvok-cli on spotting lists: session exports (by content, whatever their
// name), marker lists, CSV and TSV files with their column choices; the JSON
// says what the import took; bad files fail with one line.
#include "cli/clifixture.hpp"

#include <filesystem>
#include <fstream>

namespace {

class spotting : public clitestbase {
protected:
    // Paths are relative to the shared test-data folder, as the "session/", "csv/" and "markers/"
    // names show.
    static std::string fixture(const std::string& name) { return testsupport::datafile(name); }

    /// Runs "convert" expecting success with these warnings on standard
    /// error; the JSON it printed.
    nlohmann::json convertwarned(std::vector<std::string> args,
                                 const std::vector<std::string>& warnings) const {
        // "convert" is put first, so callers give only the input and its options.
        args.insert(args.begin(), "convert");
        const clitest::runresult r = run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        std::string err;
        // Each expected warning becomes one whole line, in order; with no warnings, standard error
        // must be empty.
        for (const std::string& w : warnings) err += "tarvok-cli: warning: " + w + "\n";
        EXPECT_EQ(r.err, err);
        // Parsing without exceptions returns a discarded value for output that is not JSON, so the
        // checks in the caller fail instead of this parse throwing.
        return nlohmann::json::parse(r.out, nullptr, false);
    }
};

TEST_F(spotting, SessionExportByContent) {
    // A session export named like a dialogue list, and forced to the text reader.
    const std::string reel = copyas("../session/spotting_ndf.txt", "reel2.txt");
    // The result is the same with no --as and with --as text: the content wins over the reader
    // that was asked for.
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{}, std::vector<std::string>{"--as", "text"}}) {
        std::vector<std::string> args = {reel};
        args.insert(args.end(), extra.begin(), extra.end());
        // The muted-clip warning is expected twice, on standard error and in the import's
        // "warnings".
        const nlohmann::json j = convertwarned(args, {"1 muted clip left out"});
        EXPECT_EQ(j.at("source"), "session");
        EXPECT_EQ(j.at("rate"), "29.97");
        EXPECT_EQ(j.at("start"), "01:00:00:00");
        EXPECT_TRUE(j.at("analysis").is_null());
        EXPECT_EQ(j.at("import"), nlohmann::json::parse(R"({"cues_from": "clips",
            "tracks": ["NORA", "DAN", "NORA.dup1"], "warnings": ["1 muted clip left out"]})"));
        ASSERT_EQ(j.at("cues").size(), 6u);
        // The six fields of a cue row run number, in, out, character, line1 and a last field,
        // which here holds the note in braces.
        EXPECT_EQ(cuerows(j)[1],
                  (std::vector<std::string>{"D7", "01:00:13:00", "01:00:14:15", "OLD DAN",
                                            "Not tonight, Nora.", "{Note=Softer, \"tired\"}"}));
    }
}

TEST_F(spotting, OlderSessionExportTakesTheStartGiven) {
    // The export names no start of its own, so the --start given is kept, and a warning says so.
    // Times written with subframes keep only the frame they fall in.
    const nlohmann::json j = convertwarned(
        {fixture("session/older_subframes.txt"), "--start", "00:59:00:00"},
        {"3 times were written with subframes: each keeps the frame it falls in, the subframes "
         "are dropped",
         "The session export names no start timecode: the start timecode chosen, 00:59:00:00, "
         "is kept"});
    EXPECT_EQ(j.at("start"), "00:59:00:00");
    EXPECT_EQ(j.at("rate"), "25");
    EXPECT_EQ(cuerows(j)[0], (std::vector<std::string>{"N101", "00:59:59:16", "01:00:01:02",
                                                       "NORA", "Is the ferry in?", ""}));
}

TEST_F(spotting, MarkerListsByContentOrAsAsked) {
    const std::string edl = "TITLE: Reel 2\n"
                            "001  AX  V  C  00:00:00:00 00:00:10:00 01:00:00:00 01:00:10:00\n"
                            "* LOC: 01:00:02:10 RED  Fix the boom\n"
                            "* LOC: 01:00:59:00 RED  Trouble in paradise\n";
    const std::string named = copytext(edl, "reel2.edl");
    const std::string astext = copytext(edl, "reel2.txt");
    // The same EDL text, under an .edl name, under a .txt name, and forced to text or to markers,
    // is read as a marker list every time.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{named}, {astext}, {astext, "--as", "text"},
          {astext, "--as", "markers"}}) {
        const nlohmann::json j = convertwarned(args, {});
        EXPECT_EQ(j.at("source"), "markers");
        EXPECT_EQ(j.at("start"), "01:00:00:00");
        EXPECT_EQ(j.at("import"), nlohmann::json::parse(R"({"format": "edl", "warnings": []})"));
        // A locator becomes a cue numbered by its place in the list, with no out time and no
        // character; its colour is kept in braces.
        EXPECT_EQ(cuerows(j)[1], (std::vector<std::string>{"2", "01:00:59:00", "", "",
                                                           "Trouble in paradise",
                                                           "{Colour=RED}"}));
    }
    // A CSV that holds only the headings Name,Start,Color is taken for a marker list and fails
    // with status 1, because it holds no marker.
    const clitest::runresult r = run({"convert", copytext("Name,Start,Color\n", "none.csv")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("The marker list holds no marker"), std::string::npos) << r.err;
}

TEST_F(spotting, DubbingScriptByEndingOrContent) {
    const std::string script = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<detx><roles><role id=\"n\" name=\"Nora\"/></roles><body>\n"
                               "<line role=\"n\"><lipsync timecode=\"10:00:01:00\" type=\"in_open\"/>"
                               "<text>Hi.</text><lipsync timecode=\"10:00:02:00\" "
                               "type=\"out_open\"/></line>\n<loop timecode=\"10:00:00:00\"/>\n"
                               "</body></detx>\n";
    // The .detx ending and a plain .xml name both give the detx reader, and the one line gives one
    // cue with role "n" shown as "Nora". The loop is only reported.
    for (const char* name : {"reel2.detx", "reel2.xml"}) {
        const nlohmann::json j = convertwarned({copytext(script, name)},
                                               {"Not kept in the cues: 1 loop"});
        EXPECT_EQ(j.at("source"), "detx");
        EXPECT_EQ(j.at("start"), "10:00:00:00");
        EXPECT_EQ(j.at("import"),
                  nlohmann::json::parse(R"({"warnings": ["Not kept in the cues: 1 loop"]})"));
        EXPECT_EQ(cuerows(j), (std::vector<std::vector<std::string>>{
                                  {"1", "10:00:01:00", "10:00:02:00", "Nora", "Hi.", ""}}));
    }
}

TEST_F(spotting, TracksSceneMarkersMutedClips) {
    // Track names match without regard to case, so "dan" finds DAN, and the import lists the
    // tracks in an order other than the one given.
    const nlohmann::json j = convertjson({fixture("session/spotting_ndf.txt"), "--tracks",
                                          "Scenes,dan,NORA", "--scene-markers", "--muted"});
    EXPECT_EQ(j.at("import").at("tracks"), nlohmann::json::parse(R"(["Scenes", "NORA", "DAN"])"));
    std::vector<std::string> numbers;
    for (const auto& row : cuerows(j)) numbers.push_back(row[0]);
    // The cue "1", which has no letter prefix, comes first among the numbers.
    EXPECT_EQ(numbers,
              (std::vector<std::string>{"1", "N101", "D7", "N102", "N110", "N111", "N112"}));
}

TEST_F(spotting, DropFrameMarkerListAndMidi) {
    nlohmann::json j = convertjson({fixture("session/spotting_df.txt")});
    EXPECT_EQ(j.at("rate"), "29.97df");
    EXPECT_EQ(j.at("start"), "00:59:59:28");
    // In drop-frame, times are written with ';' before the frames, while "start" keeps ':'.
    EXPECT_EQ(cuerows(j)[0][1], "01:00:59;29");

    // Here the cues come from markers, and a marker that ends no loop is left out with a warning.
    j = convertwarned({fixture("session/markers_ruler.txt")},
                      {"The marker \"x\" on line 18 ends no loop; left out"});
    EXPECT_EQ(j.at("source"), "session");
    EXPECT_EQ(j.at("rate"), "23.98");
    EXPECT_EQ(j.at("import").at("cues_from"), "markers");
    EXPECT_EQ(j.at("cues").size(), 5u);

    // The returned bytes are the written MIDI file: it starts with the "MThd" header chunk, and
    // the cue numbers appear in it as text.
    const std::string midi = convertfile({fixture("session/spotting_ndf.txt")}, "reel.mid");
    EXPECT_TRUE(midi.starts_with("MThd"));
    for (const char* number : {"N101", "D7", "N120"})
        EXPECT_NE(midi.find(number), std::string::npos) << number;
}

TEST_F(spotting, CsvAndTsvWithTheirChoices) {
    struct {
        std::vector<std::string> args;
        std::string source;
        std::string importjson;
        std::vector<std::string> first;
        // It is empty for every case but the last, where the warnings must appear both on standard
        // error and in the import JSON.
        std::vector<std::string> warnings = {}; ///< also on standard error
    } cases[] = {
        // Detected: comma, header, columns from the headings.
        {{fixture("csv/spotting_comma.csv"), "--rate", "29.97"},
         "csv",
         R"({"delimiter": ",", "header": true, "columns": {"number": 1, "character": 2,
             "in": 3, "out": 4, "line1": 5}, "warnings": []})",
         {"N101", "01:00:10:02", "01:00:12:29", "NORA", "Wait, is the ferry in?", ""}},
        // A TSV by its ending; the header row taken as data with columns given.
        {{fixture("csv/spotting_tab.tsv"), "--rate", "29.97", "--header", "no", "--columns",
          "line1=4,in=2"},
         "tsv",
         R"({"delimiter": "\t", "header": false, "columns": {"in": 2, "line1": 4},
             "warnings": []})",
         {"1", "01:00:10:02", "", "", "NORA", ""}},
        // A text file read as CSV, its delimiter given.
        {{copyas("../csv/spotting_semicolon.csv", "sheet.txt"), "--as", "csv", "--delimiter",
          "semicolon", "--rate", "29.97"},
         "csv",
         R"({"delimiter": ";", "header": true, "columns": {"number": 1, "character": 2,
             "in": 3, "out": 4, "line1": 5, "line2": 6}, "warnings": []})",
         {"101", "01:00:10:02", "01:00:12:29", "NORA", "Ja, die Fähre kommt.", "leise"}},
        // Bad times: the row kept, the warnings in the JSON.
        {{fixture("csv/times.csv")},
         "csv",
         R"({"delimiter": ",", "header": true, "columns": {"number": 1, "in": 2, "out": 3,
             "line1": 4}, "warnings": [
             "Row 5: \"01:61:00:00\" is not a time; the in time is left empty",
             "Row 5: \"abc\" is not a time; the out time is left empty"]})",
         {"1", "01:00:00:00", "01:00:02:00", "", "frame counts", ""},
         {"Row 5: \"01:61:00:00\" is not a time; the in time is left empty",
          "Row 5: \"abc\" is not a time; the out time is left empty"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const nlohmann::json j = convertwarned(c.args, c.warnings);
        EXPECT_EQ(j.at("source"), c.source);
        // Both sides are compared as parsed JSON, so the spacing and line breaks in the raw
        // strings do not matter.
        EXPECT_EQ(j.at("import"), nlohmann::json::parse(c.importjson));
        // ASSERT comes before the indexing below, which needs at least one cue.
        ASSERT_FALSE(j.at("cues").empty());
        EXPECT_EQ(cuerows(j)[0], c.first);
    }
}

// A file that cannot be imported fails with status 1, and an option value that cannot be used
// fails with status 2; either way the message names the cause.
TEST_F(spotting, BadInputFailsWithOneLine) {
    {
        // A workbook's bytes under its own ending.
        std::ofstream f(tmp("real.xlsx"), std::ios::binary | std::ios::trunc);
        // The length is given because the bytes include zeros, which would end a C string early.
        f << std::string("PK\x03\x04\x14\x00\x06\x00", 8);
    }
    struct {
        std::vector<std::string> args;
        std::string names;
    } failures[] = {
        {{fixture("session/truncated_row.txt")}, "cut short"},
        {{fixture("session/truncated_heading.txt")}, "ends before its clip heading"},
        {{fixture("session/no_tracks.txt")}, "holds no tracks and no markers"},
        {{fixture("session/rate_50.txt")}, "\"50 Frame\" has no entry in the frame-rate choice"},
        {{fixture("session/spotting_df.txt"), "--tracks", "Music"},
         "no track named \"Music\"; its tracks are \"DIA\", \"NORA\""},
        {{fixture("csv/spotting_tab.tsv"), "--as", "session"}, "not a session text export"},
        {{tmp("real.xlsx")}, "save it from the spreadsheet as CSV"},
        {{fixture("csv/times.csv"), "--columns", "line1=9"},
         "takes line1 from column 9, but the file has 4 columns"},
    };
    for (auto& c : failures) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::vector<std::string> args = {"convert"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back("-o");
        args.push_back(tmp("never.mid"));
        // "-o never.mid" was added to every case, so the check after this also shows that a failed
        // import writes nothing.
        expectfailure(run(args), 1, c.names);
        EXPECT_FALSE(std::filesystem::exists(tmp("never.mid")));
    }
    // These values are refused as options: a column name "start", column 0 where columns count
    // from 1 as the import JSON shows, an unknown delimiter word, a header value of "maybe", an
    // empty track list and an unknown reader.
    const std::string csv = fixture("csv/times.csv");
    struct {
        std::vector<std::string> args;
        std::string names;
    } usage[] = {
        {{"convert", csv, "--columns", "start=1"}, "--columns"},
        {{"convert", csv, "--columns", "in=0"}, "--columns"},
        {{"convert", csv, "--delimiter", "pipe"}, "--delimiter"},
        {{"convert", csv, "--header", "maybe"}, "--header"},
        {{"convert", csv, "--tracks", ""}, "--tracks"},
        {{"convert", csv, "--as", "xlsx"}, "--as"},
    };
    for (auto& c : usage) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // A refused option ends with status 2, and its message names the option.
        expectfailure(run(c.args), 2, c.names);
    }
}

} // namespace
