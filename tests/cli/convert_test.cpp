// tarvok-cli end to end: each importer, each option where it changes the
// result, and the bytes of every kind of output.
#include "cli/clifixture.hpp"

#include <algorithm>
#include <cstdint>

namespace {

using json = nlohmann::json;
using rows = std::vector<std::vector<std::string>>;

/// Bytes from hex digits (blanks ignored) and quoted text pieces.
class bytes {
public:
    // Blanks are removed first, then the digits are read in pairs; a last unpaired digit is
    // dropped because the loop needs i + 1 < size.
    bytes& hex(std::string_view digits) {
        std::string d;
        for (char c : digits)
            if (c != ' ') d += c;
        for (size_t i = 0; i + 1 < d.size(); i += 2)
            s_ += static_cast<char>(std::stoi(d.substr(i, 2), nullptr, 16));
        return *this;
    }
    bytes& text(std::string_view t) {
        s_ += t;
        return *this;
    }
    const std::string& str() const { return s_; }

private:
    std::string s_;
};

// No members of its own: each TEST_F gets a fresh temporary folder from clitestbase.
class convert : public clitestbase {};

// The whole document is compared, so a key added to or missing from the JSON fails this test.
TEST_F(convert, TextListToJson) {
    json j = convertjson({data("two_cues.txt")});
    json expected = {{"format", "tarvok-cuelist"},
                     {"version", 1},
                     {"source", "text"},
                     {"encoding", "UTF-8"},
                     {"rate", "25"},
                     {"start", "01:00:00:00"},
                     {"analysis",
                      {{"layout", "number-first"},
                       {"first_row", 0},
                       {"last_row", 1},
                       {"outpoint_on_new_line", false},
                       {"separator", ":"}}},
                     {"cues",
                      {{{"number", "101"},
                        {"in", "01:00:10:00"},
                        {"out", "01:00:11:00"},
                        {"character", ""},
                        {"line1", "|JOHN|Hello there"},
                        {"line2", ""}},
                       {{"number", "102"},
                        {"in", "01:00:12:05"},
                        {"out", "01:00:14:00"},
                        {"character", ""},
                        {"line1", "|MARY|How are you"},
                        {"line2", ""}}}}};
    EXPECT_EQ(j, expected);
}

// The two-cue example of the MIDI cue file, byte for byte.
TEST_F(convert, TextListToMidiFile) {
    std::string expected = clitest::slurp(data("two_cues.mid"));
    // Checks the fixture itself, so a changed fixture fails here rather than as a byte mismatch
    // below.
    ASSERT_EQ(expected.size(), 214u);
    EXPECT_EQ(convertfile({data("two_cues.txt")}, "out.mid"), expected);
}

TEST_F(convert, TextListToCueListFile) {
    // One line per cue: number, in, out, an empty character, line1 and an empty line2, separated
    // by tabs.
    EXPECT_EQ(convertfile({data("two_cues.txt")}, "out.vxl"),
              "101\t01:00:10:00\t01:00:11:00\t\t|JOHN|Hello there\t\n"
              "102\t01:00:12:05\t01:00:14:00\t\t|MARY|How are you\t\n");
}

TEST_F(convert, OutputsAreWrittenInOrderAndJsonMayGoToStandardOutput) {
    // Four outputs in one run; "-" is standard output, and endings in mixed case still pick the
    // kind.
    auto r = run({"convert", data("two_cues.txt"), "-o", tmp("a.JSON"), "-o", "-", "-o",
                  tmp("b.VXL"), "-o", tmp("c.Mid")});
    ASSERT_EQ(r.status, 0) << r.err;
    // The JSON file and standard output must hold the same bytes.
    EXPECT_EQ(clitest::slurp(tmp("a.JSON")), r.out);
    EXPECT_EQ(json::parse(r.out).at("cues").size(), 2u);
    EXPECT_EQ(clitest::slurp(tmp("c.Mid")), clitest::slurp(data("two_cues.mid")));
    EXPECT_FALSE(clitest::slurp(tmp("b.VXL")).empty());
}

TEST_F(convert, PdfGoesThroughTheConverterAndTheTextIntake) {
    // A name with blanks and shell characters reaches the converter as one argument.
    std::string pdf = copyas("two_cues.pdf", "reel 1 $(x);.pdf");
    // A text file of the converter's name beside the PDF is the user's and stays.
    testsupport::writebytes(tmp("reel 1 $(x);.txt"), "my notes\n");
    json j = convertjson({pdf});
    EXPECT_EQ(clitest::slurp(tmp("reel 1 $(x);.txt")), "my notes\n");
    // Only the PDF and the user's text file remain: nothing else is left behind, and the existing
    // .txt is not overwritten.
    EXPECT_EQ(filesintmp().size(), 2u);
    EXPECT_EQ(j.at("source"), "pdf");
    EXPECT_EQ(j.at("analysis").at("layout"), "number-first");
    EXPECT_EQ(cuerows(j),
              (rows{{"101", "01:00:10:00", "01:00:11:00", "", "|JOHN|Hello there", ""},
                    {"102", "01:00:12:05", "01:00:14:00", "", "|MARY|How are you", ""}}));
    // The PDF gives the same MIDI bytes as the text list it was made from.
    EXPECT_EQ(convertfile({pdf}, "pdf.mid"), clitest::slurp(data("two_cues.mid")));
}

// The rate is chosen before the import, so the milliseconds become frames at it.
TEST_F(convert, SrtFileAtEachCountingStandard) {
    // Extra arguments, then the rate and the three timecodes that depend on it.
    struct row {
        std::vector<std::string> args;
        std::string rate, out1, in2, out2;
    };
    for (const row& c : std::vector<row>{
             {{}, "25", "00:00:24:10", "00:01:00:01", "00:01:02:24"},
             {{"--rate", "30"}, "30", "00:00:24:12", "00:01:00:01", "00:01:02:29"},
             {{"--rate", "24"}, "24", "00:00:24:09", "00:01:00:00", "00:01:02:23"},
             {{"--rate", "29.97df"}, "29.97df", "00:00:24:12", "00:01:00:01", "00:01:02:29"}}) {
        std::vector<std::string> args = {data("subs.srt")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        json j = convertjson(args);
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(j.at("source"), "srt");
        EXPECT_EQ(j.at("rate"), c.rate);
        // Subtitle imports report no analysis.
        EXPECT_TRUE(j.at("analysis").is_null());
        EXPECT_EQ(cuerows(j), (rows{{"1", "00:00:20:00", c.out1, "", "Hello", "there"},
                                    {"2", c.in2, c.out2, "", "Caf\xC3\xA9", ""}}));
    }
}

TEST_F(convert, EncodingOption) {
    // legacy.srt: "Caf" 0xE9, then a line of the byte 0x81; no byte-order mark, not UTF-8.
    // The older names still work; any name of the list, in any case.
    struct row {
        std::vector<std::string> args;
        std::string line1, line2, encoding;
    };
    for (const row& c : std::vector<row>{
             {{"--encoding", "auto"}, "Caf\xC3\xA9", "\xC2\x81", ""}, // an 8-bit Latin one
             {{"--encoding", "macroman"}, "Caf\xC3\x88", "\xC3\x85", "MacRoman"},     // È, Å
             {{"--encoding", "cp1252"}, "Caf\xC3\xA9", "\xC2\x81", "windows-1252"},   // é, U+0081
             {{"--encoding", "macce"}, "Caf\xC5\xA5", "\xC4\x80", "MacCentralEurope"}, // ť, Ā
             {{"--encoding", "Windows-1250"}, "Caf\xC3\xA9", "\xEF\xBF\xBD", "windows-1250"},
             {{"--encoding", "iso-8859-5"}, "Caf\xD1\x89", "\xC2\x81", "ISO-8859-5"}, // щ
         }) {
        std::vector<std::string> args = {data("legacy.srt")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        json j = convertjson(args);
        ASSERT_EQ(j.at("cues").size(), 1u);
        EXPECT_EQ(j["cues"][0].at("line1"), c.line1);
        EXPECT_EQ(j["cues"][0].at("line2"), c.line2);
        // Only rows that name an encoding check the reported one; the name "auto" reports is not
        // fixed here.
        if (!c.encoding.empty()) {
            EXPECT_EQ(j.at("encoding"), c.encoding);
        }
    }
    // A byte-order mark decides, whatever the choice.
    std::string wide = "\xFF\xFE";
    // Each ASCII character followed by a zero byte, after the mark.
    for (char ch : std::string("1\n00:00:01,000 --> 00:00:02,000\nWide\n")) wide += {ch, '\0'};
    testsupport::writebytes(tmp("wide.srt"), wide);
    // macroman is asked for, but the mark makes it UTF-16LE.
    json j = convertjson({tmp("wide.srt"), "--encoding", "macroman"});
    EXPECT_EQ(j.at("encoding"), "UTF-16LE");
    EXPECT_EQ(j.at("cues").at(0).at("line1"), "Wide");
}

TEST_F(convert, WebVttByEndingOrOption) {
    // The cue identifier 12 becomes the number, the setting after the times is ignored, and the
    // voice tag gives the character "Ann".
    const std::string vtt = "WEBVTT\n\n12\n00:01.000 --> 00:02.000 align:start\n<v Ann>Hi</v>\n";
    testsupport::writebytes(tmp("talk.vtt"), vtt);
    testsupport::writebytes(tmp("talk.txt"), vtt);
    // The same content, picked once by its ending and once by --as on a .txt.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{tmp("talk.vtt")}, {tmp("talk.txt"), "--as", "vtt"}}) {
        json j = convertjson(args);
        EXPECT_EQ(j.at("source"), "vtt");
        EXPECT_EQ(j.at("untimed_subtitles"), 0);
        EXPECT_EQ(cuerows(j), (rows{{"12", "00:00:01:00", "00:00:02:00", "Ann", "Hi", ""}}));
    }
}

TEST_F(convert, WarningsForLeftOutCuesAndEmptyOrUntimedImports) {
    // Cue 2 is out of time order; cues 4 to 7 follow cue 3 one frame apart.
    std::string srt;
    // Cue 2 comes before cue 1 in time; cues 3 to 7 are 40 ms apart, one frame each at the default
    // 25.
    const char* ins[] = {"00:00:10,000", "00:00:05,000", "00:00:12,000", "00:00:12,040",
                         "00:00:12,080", "00:00:12,120", "00:00:12,160"};
    for (size_t i = 0; i < std::size(ins); ++i)
        srt += std::to_string(i + 1) + "\n" + ins[i] + " --> 00:00:20,000\nLine\n\n";
    testsupport::writebytes(tmp("order.srt"), srt);
    auto r = run({"convert", tmp("order.srt"), "-o", tmp("o.mid"), "-o", tmp("o.json")});
    ASSERT_EQ(r.status, 0) << r.err;
    // Markers: all but cue 2, so 6. Notes: cue 1 at 10:00 and cue 3 at 12:00; cues 4 to 7 fall at
    // 12:01 to 12:04, each less than 5 frames after the note at 12:00, so 2.
    EXPECT_EQ(r.err,
              "tarvok-cli: warning: The MIDI file has markers for 6 and notes for 2 of the 7 "
              "cues with an in time; left out:\n"
              "tarvok-cli: warning: cue 2 (00:00:05:00): no marker and no note, out of time "
              "order\n"
              "tarvok-cli: warning: cue 4 (00:00:12:01): no note, less than 5 frames after the "
              "previous note\n"
              "tarvok-cli: warning: cue 5 (00:00:12:02): no note, less than 5 frames after the "
              "previous note\n"
              "tarvok-cli: warning: cue 6 (00:00:12:03): no note, less than 5 frames after the "
              "previous note\n"
              "tarvok-cli: warning: cue 7 (00:00:12:04): no note, less than 5 frames after the "
              "previous note\n");
    const json j = json::parse(clitest::slurp(tmp("o.json")));
    EXPECT_EQ(j.at("midi").at("markers"), 6);
    EXPECT_EQ(j.at("midi").at("notes"), 2);
    ASSERT_EQ(j.at("midi").at("left_out").size(), 6u);
    // "cue" counts from 0: entry 0 is the second cue, number "2".
    EXPECT_EQ(j.at("midi").at("left_out").at(0),
              json({{"cue", 1},
                    {"number", "2"},
                    {"in", "00:00:05:00"},
                    {"track", "markers"},
                    {"reason", "out of time order"}}));
    // Six entries against the five cues warned about, as each entry names one track; the last is a
    // notes entry.
    EXPECT_EQ(j.at("midi").at("left_out").at(5).at("track"), "notes");
    // Without a MIDI file there is nothing to say about one.
    EXPECT_FALSE(convertjson({tmp("order.srt")}).contains("midi"));

    // Ten left-out cues are named; the rest are counted.
    std::string close;
    // The milliseconds run from 100 to 620, always three digits, so each time line stays well
    // formed.
    for (int i = 0; i < 14; ++i)
        close += std::to_string(i + 1) + "\n00:00:01," + std::to_string(100 + 40 * i) +
                 " --> 00:00:09,000\nLine\n\n";
    testsupport::writebytes(tmp("close.srt"), close);
    r = run({"convert", tmp("close.srt"), "-o", tmp("c.mid")});
    ASSERT_EQ(r.status, 0) << r.err;
    // 12 lines: the summary, ten named cues and the count line, so eleven cues were left out.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 12);
    EXPECT_TRUE(r.err.ends_with("tarvok-cli: warning: and 1 more\n")) << r.err;

    // An SRT of blank lines, and one whose time line cannot be read.
    testsupport::writebytes(tmp("blank.srt"), "\n\n \n");
    // "later" cannot be read as a time, so the subtitle has no times.
    testsupport::writebytes(tmp("bad.srt"), "1\n00:00:01,000 --> later\nA\n");
    struct {
        std::string input;
        std::string err;
    } said[] = {
        {tmp("blank.srt"), "tarvok-cli: warning: The file holds no subtitle: no cue was made.\n"},
        {tmp("bad.srt"), "tarvok-cli: warning: 1 subtitle has no times: the time line could not "
                         "be read or is missing (line 2).\n"},
    };
    for (const auto& c : said) {
        r = run({"convert", c.input});
        // Warnings leave the exit status at 0.
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, c.err);
    }
    // The JSON counts the untimed subtitle as well.
    EXPECT_EQ(json::parse(run({"convert", tmp("bad.srt")}).out).at("untimed_subtitles"), 1);
}

TEST_F(convert, CueListFileThenSortAndRenumber) {
    // The expected start and the order of numbers and characters after the options.
    struct row {
        std::vector<std::string> args;
        std::string start;
        std::vector<std::string> numbers, characters;
    };
    for (const row& c : std::vector<row>{
             {{}, "11:00:00:00", {"7", "3"}, {"MARY", "JOHN"}},
             {{"--sort", "in"}, "10:00:00:00", {"3", "7"}, {"JOHN", "MARY"}},
             {{"--sort", "character"}, "11:00:00:00", {"3", "7"}, {"JOHN", "MARY"}},
             {{"--sort", "out"}, "11:00:00:00", {"3", "7"}, {"JOHN", "MARY"}},
             {{"--renumber"}, "11:00:00:00", {"1", "2"}, {"MARY", "JOHN"}},
             // Sorting comes before renumbering.
             {{"--renumber", "--sort", "number"}, "11:00:00:00", {"1", "2"}, {"JOHN", "MARY"}}}) {
        std::vector<std::string> args = {data("list.vxl")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        json j = convertjson(args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(j.at("source"), "vxl");
        EXPECT_TRUE(j.at("analysis").is_null());
        EXPECT_EQ(j.at("start"), c.start);
        std::vector<std::string> numbers, characters;
        for (const auto& q : j.at("cues")) {
            numbers.push_back(q.at("number"));
            characters.push_back(q.at("character"));
        }
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(characters, c.characters);
    }
}

TEST_F(convert, CueListFileRoundTrip) {
    // Reading and writing a cue list file gives back the same bytes.
    EXPECT_EQ(convertfile({data("list.vxl")}, "again.vxl"), clitest::slurp(data("list.vxl")));
}

TEST_F(convert, ImporterByNameIgnoringCaseOrByOption) {
    // Endings are matched in any case.
    EXPECT_EQ(convertjson({copyas("list.vxl", "LIST.VXL")}).at("source"), "vxl");
    EXPECT_EQ(convertjson({copyas("subs.srt", "SUBS.Srt")}).at("source"), "srt");
    // A dialogue list under a name that would pick another importer.
    json j = convertjson({copyas("two_cues.txt", "script.srt"), "--as", "text"});
    EXPECT_EQ(j.at("source"), "text");
    EXPECT_EQ(j.at("cues").size(), 2u);
    // Any other ending is a text dialogue list.
    EXPECT_EQ(convertjson({copyas("two_cues.txt", "script.list")}).at("source"), "text");
}

// Subtitles saved as text: by their content without --as; read as a list
// when asked, with the subtitle import suggested.
TEST_F(convert, SubtitlesSavedAsText) {
    struct {
        const char* name;
        const char* text;
        const char* source;
        const char* hint;
    } cases[] = {
        {"subs.txt", "1\n00:00:01,000 --> 00:00:02,000\nHi\n", "srt", "SRT subtitles"},
        {"talk.txt", "WEBVTT\n\n00:01.000 --> 00:02.000\nHi\n", "vtt", "WebVTT subtitles"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = copytext(c.text, c.name);
        EXPECT_EQ(convertjson({path}).at("source"), c.source);
        // --as text overrides the content, but warns and suggests the subtitle import.
        const clitest::runresult r = run({"convert", path, "--as", "text"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(json::parse(r.out).at("source"), "text");
        EXPECT_TRUE(r.err.starts_with(std::string("tarvok-cli: warning: The file holds ") + c.hint +
                                      ", read here as a dialogue list: import it as subtitles"))
            << r.err;
    }
}

// The import page's options, each where it changes the cues.
TEST_F(convert, TextImportOptions) {
    struct row {
        std::string fixture;
        std::vector<std::string> args;
        std::vector<std::string> numbers;
        std::string firstline1;
        // Empty: no warning is expected.
        std::string left = {}; ///< what the Build's warning says it left out
    };
    for (const row& c : std::vector<row>{
             {"four_digit.txt", {}, {"1", "2"}, "|1001 JOHN|Hi"},
             {"four_digit.txt", {"--cue-len", "4"}, {"1001", "1002"}, "|JOHN|Hi"},
             {"four_digit.txt", {"--cue-len=5+"}, {"1", "2"}, "|1001 JOHN|Hi"},
             {"outpoint.txt", {}, {"101", "102"}, "|JOHN"},
             {"outpoint.txt", {"--outpoint-new-line", "auto"}, {"101", "102"}, "|JOHN"},
             {"outpoint.txt", {"--outpoint-new-line", "off"}, {"101", "102", "3"}, ""},
             {"includes.txt",
              {"--year", "2024"},
              {"101", "102"},
              "|JOHN|Hello",
              "3 lines (1 holding \"date\", 1 holding \"2024\", 1 holding \"page\")"},
             {"includes.txt",
              {"--year", "2024", "--include", "page"},
              {"101", "102"},
              "|JOHN|Hello|Page 2",
              "2 lines (1 holding \"date\", 1 holding \"2024\")"},
             {"includes.txt",
              {"--include=date,year", "--year=2024"},
              {"101", "102"},
              "|JOHN|Hello|Date: 12 May|Draft 2024",
              "1 line (1 holding \"page\")"},
             {"includes.txt",
              {"--include=date,year,page"},
              {"101", "102"},
              "|JOHN|Hello|Page 2|Date: 12 May|Draft 2024"},
             {"two_cues.txt", {"--start-row", "2"}, {"102"}, "|MARY|How are you"},
             // Rows above the clicked one are not read; the rows below it all are.
             {"two_cues.txt", {"--start-row", "1"}, {"102"}, "|Hello there|MARY|How are you"},
         }) {
        std::vector<std::string> args = {data(c.fixture)};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.fixture + " " + testing::PrintToString(c.args));
        // "convert" goes in front, after the trace was made from the other arguments.
        args.insert(args.begin(), "convert");
        const clitest::runresult r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        // The expected warning is built only when the row names what was left out.
        EXPECT_EQ(r.err, c.left.empty() ? std::string()
                                        : "tarvok-cli: warning: The Build left out " + c.left +
                                              "; the boxes under \"Include\" (--include) keep "
                                              "such lines.\n");
        const json j = json::parse(r.out);
        std::vector<std::string> numbers;
        for (const auto& q : j.at("cues")) numbers.push_back(q.at("number"));
        EXPECT_EQ(numbers, c.numbers);
        // Asserted first, so the [0] below is never reached on an empty list.
        ASSERT_FALSE(j.at("cues").empty());
        EXPECT_EQ(j["cues"][0].at("line1"), c.firstline1);
    }
}

TEST_F(convert, AnalysisReportsWhatTheBuildUsed) {
    // Rows count from 0; this list runs from row 0 to row 3.
    json a = convertjson({data("outpoint.txt")}).at("analysis");
    EXPECT_EQ(a, (json{{"layout", "number-first"},
                       {"first_row", 0},
                       {"last_row", 3},
                       {"outpoint_on_new_line", true},
                       {"separator", ":"}}));
    EXPECT_EQ(convertjson({data("outpoint.txt"), "--outpoint-new-line", "off"})
                  .at("analysis")
                  .at("outpoint_on_new_line"),
              false);
    // "on" forces true on a list whose default is false (see TextListToJson).
    EXPECT_EQ(convertjson({data("two_cues.txt"), "--outpoint-new-line", "on"})
                  .at("analysis")
                  .at("outpoint_on_new_line"),
              true);
    // Per the --raw list, row 2 is the "102 MARY" row.
    json fromrow2 = convertjson({data("two_cues.txt"), "--start-row", "2"}).at("analysis");
    EXPECT_EQ(fromrow2.at("first_row"), 2);
    EXPECT_EQ(fromrow2.at("last_row"), 3);
}

// A list laid out as a table: its columns in the analysis and in what -v
// says, the page headers it repeats left out.
TEST_F(convert, TableColumns) {
    const clitest::runresult plain = run({"convert", data("table.txt")});
    EXPECT_EQ(plain.status, 0);
    // A warning alone leaves the status 0, and the JSON still goes to standard output.
    EXPECT_EQ(plain.err, "tarvok-cli: warning: 2 rows of page headers and footers were left out\n");
    const json j = json::parse(plain.out, nullptr, false);
    // The character column has kind "text", and the names appear in line1 rather than in the
    // character field.
    EXPECT_EQ(j.at("analysis").at("columns"), (json{{{"heading", "Cue"}, {"kind", "number"}},
                                                    {{"heading", "Character"}, {"kind", "text"}},
                                                    {{"heading", "TC In"}, {"kind", "timecodes"}},
                                                    {{"heading", "TC Out"}, {"kind", "timecodes"}},
                                                    {{"heading", "Dialogue"}, {"kind", "text"}}}));
    EXPECT_EQ(j.at("analysis").at("page_furniture"), 2);
    EXPECT_EQ(cuerows(j), (rows{{"101", "01:00:01:00", "01:00:02:00", "",
                                 "|ANNA|Hello there, this is a long line.", ""},
                                {"102", "01:00:03:00", "01:00:04:00", "", "|BEN|Walla.", ""},
                                {"103", "01:00:05:00", "01:00:06:00", "", "|CARL|Bye.", ""}}));
    // With -v and an output file, the columns line is checked on standard error.
    const clitest::runresult r = run({"convert", data("table.txt"), "-v", "-o", tmp("t.vxl")});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find(": columns found: 5 (Cue, Character, TC In, TC Out, Dialogue)\n"),
              std::string::npos)
        << r.err;
}

// A rate the list names is taken and told, unless --rate chose one.
TEST_F(convert, RateTheListNames) {
    // Timecodes written with ";" separators.
    testsupport::writebytes(tmp("df.txt"), "101 ANNA 01;00;01;00 01;00;02;00\nHi.\n");
    const clitest::runresult named = run({"convert", tmp("df.txt")});
    EXPECT_EQ(named.status, 0);
    EXPECT_EQ(named.err, "tarvok-cli: warning: frame rate set to 29.97fps Drop, as the list "
                         "names it: timecodes written with \";\"\n");
    EXPECT_EQ(json::parse(named.out, nullptr, false).at("rate"), "29.97df");
    // An explicit --rate wins over the rate the list names.
    const json chosen = convertjson({tmp("df.txt"), "--rate", "29.97"});
    EXPECT_EQ(chosen.at("rate"), "29.97");
}

// --template auto takes the template the first cues suggest; without a
// template, -v names it.
TEST_F(convert, TemplateAuto) {
    // auto applies character=1,line1=2 here, so the names move into the character field.
    EXPECT_EQ(cuerows(convertjson({data("two_cues.txt"), "--template", "auto"})),
              (rows{{"101", "01:00:10:00", "01:00:11:00", "JOHN", "Hello there", ""},
                    {"102", "01:00:12:05", "01:00:14:00", "MARY", "How are you", ""}}));
    // -v without a template suggests the one auto would take.
    const clitest::runresult told = run({"convert", data("two_cues.txt"), "-v", "-o", tmp("a.csv")});
    EXPECT_EQ(told.status, 0);
    EXPECT_NE(told.err.find("warning: all lines are in one piece: see --template "
                            "(--template auto takes character=1,line1=2)\n"),
              std::string::npos)
        << told.err;
    testsupport::writebytes(tmp("plain.txt"), "101 01:00:01:00 01:00:02:00\nhello there\n");
    // No piece looks like a character: auto tells so, and the run still succeeds.
    const clitest::runresult none = run({"convert", tmp("plain.txt"), "--template", "auto"});
    EXPECT_EQ(none.status, 0);
    EXPECT_NE(none.err.find("--template auto: no piece of the first cues looks like"),
              std::string::npos)
        << none.err;
    const clitest::runresult both =
        run({"convert", data("two_cues.txt"), "--template", "auto,character=1"});
    // auto together with an explicit role is refused with status 2.
    EXPECT_EQ(both.status, 2) << both.err;
}

TEST_F(convert, StartTimecodeOptions) {
    EXPECT_EQ(convertjson({data("two_cues.txt"), "--default-zero"}).at("start"), "00:00:00:00");
    // Taken as given, unchecked.
    EXPECT_EQ(convertjson({data("two_cues.txt"), "--start", "00:59:59:00"}).at("start"),
              "00:59:59:00");
    // The given start appears after the same three bytes that come before the start text in
    // twocuemidi's marker track.
    std::string mid = convertfile({data("two_cues.txt"), "--start", "00:59:59:00"}, "s.mid");
    EXPECT_NE(mid.find("\xFF\x06\x0B"
                       "00:59:59:00"),
              std::string::npos);
}

TEST_F(convert, TemplateSplitsEveryCue) {
    json j = convertjson({data("two_cues.txt"), "--template", "character=1,line1=2"});
    EXPECT_EQ(cuerows(j), (rows{{"101", "01:00:10:00", "01:00:11:00", "JOHN", "Hello there", ""},
                                {"102", "01:00:12:05", "01:00:14:00", "MARY", "How are you", ""}}));
    // Repeated options accumulate; the grid's own rules settle a role given twice.
    json k = convertjson(
        {data("two_cues.txt"), "--template", "line1=1", "--template", "line1=2,plus2=1"});
    EXPECT_EQ(k["cues"][0].at("line1"), "Hello there");
    EXPECT_EQ(k["cues"][0].at("line2"), "|JOHN");
    // Ten "+Line2" rows are allowed.
    auto r =
        run({"convert", data("two_cues.txt"), "--template",
             "plus2=0,plus2=1,plus2=2,plus2=3,plus2=4,plus2=5,plus2=6,plus2=7,plus2=8,plus2=19"});
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(convert, RawLineListOnRequest) {
    EXPECT_FALSE(convertjson({data("two_cues.txt")}).contains("raw"));
    json j = convertjson({data("two_cues.txt"), "--raw"});
    // The lines as read, ending with a line of one blank.
    EXPECT_EQ(j.at("raw"), (json{"101 JOHN 01:00:10:00 01:00:11:00", "Hello there",
                                 "102 MARY 01:00:12:05 01:00:14:00", "How are you", " "}));
}

TEST_F(convert, SingleValueOptionGivenTwiceTakesTheLast) {
    // The "=" form counts as a repeat too.
    EXPECT_EQ(convertjson({data("two_cues.txt"), "--rate", "30", "--rate=24"}).at("rate"), "24");
}

// The header, the marker track and the cue note track of the two-cue example,
// with the cues from `first` on.
std::string twocuemidi(bool notes, int first) {
    bytes b;
    // Only one header field depends on `notes`, matching the extra track appended below.
    b.hex("4D546864 00000006 0001").hex(notes ? "0002" : "0001").hex("2580");
    // Marker track: 35 bytes of fixed events, 23 per cue.
    int cues = first == 0 ? 2 : first == 1 ? 1 : 0;
    // Track length 35 + 23 per cue: two cues give 81 (0x51), one gives 58 (0x3A), none 35 (0x23).
    b.hex("4D54726B 000000").hex(cues == 2 ? "51" : cues == 1 ? "3A" : "23");
    b.hex("00FF5405 2100000000 00FF5103 07A120 00FF060B").text("01:00:00:00");
    // With both cues, cue 102's delta below is counted from cue 101.
    if (cues == 2) b.hex("8BDC00 FF0611").text("101 - 01:00:10:00").hex("82CA00 FF0611");
    if (cues == 1) b.hex("8EA600 FF0611"); // 305 frames from the start timecode
    if (cues > 0) b.text("102 - 01:00:12:05");
    b.hex("00FF2F00");
    // Without notes the file ends after the marker track.
    if (!notes) return b.str();
    // Cue note track: 51 bytes of fixed events, 26 per cue.
    b.hex("4D54726B 000000").hex(cues == 2 ? "67" : cues == 1 ? "4D" : "33");
    b.hex("00FF030F").text("ZV-63 Cue track").hex("00FF010F").text("ZV-63 Cue track");
    b.hex("00FF0405").text("ZV-63");
    if (cues == 2)
        b.hex("8BDC00 FF050B").text("01:00:10:00").hex("00907C7F 9E00907C00").hex("82AC00 FF050B");
    if (cues == 1) b.hex("8EA600 FF050B");
    if (cues > 0) b.text("01:00:12:05").hex("00907C7F 9E00907C00");
    b.hex("00FF2F00");
    return b.str();
}

TEST_F(convert, MidiFileOptions) {
    // The helper is first checked against the fixture, so the cases below rest on it.
    ASSERT_EQ(twocuemidi(true, 0), clitest::slurp(data("two_cues.mid")));
    EXPECT_EQ(convertfile({data("two_cues.txt"), "--no-notes"}, "a.mid"), twocuemidi(false, 0));
    EXPECT_EQ(convertfile({data("two_cues.txt"), "--from", "1"}, "b.mid"), twocuemidi(true, 1));
    // --from given twice: the last, 1, counts.
    EXPECT_EQ(
        convertfile({data("two_cues.txt"), "--from", "0", "--no-notes", "--from", "1"}, "d.mid"),
        twocuemidi(false, 1));
    // 30 frames non-drop: the SMPTE offset carries the rate code 0x60 with the hours.
    std::string mid30 = convertfile({data("two_cues.txt"), "--rate", "30"}, "e.mid");
    ASSERT_GT(mid30.size(), 27u);
    // The start hour is 1, so the byte is 0x60 + 1.
    EXPECT_EQ(static_cast<uint8_t>(mid30[26]), 0x61);
}

TEST_F(convert, HelpListsEveryOptionOnOneLine) {
    auto r = run({"--help"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Each option must start exactly one line of the help, alone or after a comma.
    for (std::string opt : {"--as",       "--cue-len", "--start-row",    "--outpoint-new-line",
                            "--include",  "--year",    "--default-zero", "--encoding",
                            "--template", "--sort",    "--renumber",     "--rate",
                            "--start",    "--from",    "--no-notes",     "-o",
                            "--raw",      "--version", "--help",         "INPUT",
                            "--character", "--sheets", "--paper"}) {
        int found = 0;
        for (const std::string& line : lines) {
            std::istringstream words(line);
            std::string first, second, third;
            // Three words: the option, its argument or first description word, and at least one
            // more.
            words >> first >> second >> third;
            // The comma form matches a line that gives a short and a long name together.
            bool named = first == opt || first.ends_with("," + opt);
            if (!named) continue;
            ++found;
            EXPECT_FALSE(third.empty()) << "no description for " << opt << ": " << line;
        }
        EXPECT_EQ(found, 1) << opt;
    }
    EXPECT_NE(r.out.find("convert"), std::string::npos);
    // Help for the subcommand also exits with 0.
    EXPECT_EQ(run({"convert", "--help"}).status, 0);
}

TEST_F(convert, Version) {
    auto r = run({"--version"});
    EXPECT_EQ(r.status, 0);
    // The version line is built from the TARVOK_VERSION macro.
    EXPECT_EQ(r.out, std::string("tarvok-cli ") + TARVOK_VERSION + "\n");
}

} // namespace
