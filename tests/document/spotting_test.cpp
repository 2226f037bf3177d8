// The document's spotting lists: session exports through the text import, the
// track choice remembered per file name, CSV mappings remembered per layout,
// and nothing changed by a failed import.
#include "config/config.hpp"
#include "document/document.hpp"
#include "support/cues.hpp"
#include "support/files.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

using namespace tarvok;
using testsupport::cuenumbers;
using testsupport::datafile;
using testsupport::slurp;
using testsupport::tempdir;
using testsupport::writebytes;

namespace {

// The frmrate values the document uses for 29.97 frames per second, non-drop and drop frame as the
// names give. The tests compare doc.frmrate against them after a session export has set the rate.
constexpr int32_t rate2997 = 5;
constexpr int32_t rate2997drop = 7;

// Gives the names of the offered tracks whose ticked flag is set, in offer order, so a test can
// compare the preselected choice with a plain list.
std::vector<std::string> ticked(const std::vector<trackoffer>& offer) {
    std::vector<std::string> out;
    for (const trackoffer& t : offer)
        if (t.ticked) out.push_back(t.name);
    return out;
}

// Each test gets a fresh temporary directory, a default config and a document built on it. doc is
// declared after cfg because members are initialised in declaration order, so cfg already exists
// when the document is constructed from it.
class Spotting : public ::testing::Test {
protected:
    tempdir dir;
    config cfg;
    document doc{cfg};

    /// A fixture copied under another name, as a user's file would be named.
    std::string copy(const std::string& fixture, const std::string& name) {
        // Copies the fixture's bytes into dir under the given name, so the test controls the file
        // name the document sees. The title, the MIDI file name and the remembered track choice
        // all follow that name, not the fixture's.
        const std::string path = dir.path() + "/" + name;
        writebytes(path, slurp(datafile(fixture)));
        return path;
    }
};

// The text import looks at the content: an existing session export is sent on to the session
// importer, while a path that cannot be read keeps the kind that was asked for.
TEST_F(Spotting, SessionExportThroughTheTextImport) {
    const std::string path = copy("session/spotting_ndf.txt", "reel2.txt");
    EXPECT_EQ(doc.importerof(path, doctype::text), doctype::session);
    EXPECT_EQ(doc.importerof(dir.path() + "/missing.txt", doctype::text), doctype::text);

    // On success importfile returns nullopt. The six cue numbers are checked in the order the list
    // holds them.
    ASSERT_EQ(doc.importfile(path, doctype::text), std::nullopt);
    EXPECT_EQ(cuenumbers(doc.qarray),
              (std::vector<std::string>{"N101", "D7", "N102", "N110", "N111", "N120"}));
    EXPECT_EQ(doc.frmrate, rate2997);
    EXPECT_EQ(doc.mathstd, vxsr::tcstd::fps30);
    EXPECT_EQ(doc.tcstart, "01:00:00:00");
    // fname and title come from the copied name, reel2.txt. The MIDI file sits beside the import,
    // with the extension changed to .mid.
    EXPECT_EQ(doc.fname, "reel2.txt");
    EXPECT_EQ(doc.title, "Cue List - reel2.txt");
    EXPECT_EQ(doc.midifilename(), dir.path() + "/reel2.mid");
    EXPECT_EQ(doc.source, "reel2.txt") << "the cue sheets name it";
    // rawrows keeps the export's lines as read, tab included, so the first row is the session-name
    // header.
    EXPECT_EQ(doc.rawrows.front(), "SESSION NAME:\tHarbour Lights Reel 2");
    EXPECT_EQ(doc.lastspot.kind, doctype::session);
    // markers stays false for a list built from tracks; markers_ruler.txt sets it true in the next
    // test. NORA.dup1 is listed as its own track name beside NORA.
    EXPECT_FALSE(doc.lastspot.markers);
    EXPECT_EQ(doc.lastspot.tracks, (std::vector<std::string>{"NORA", "DAN", "NORA.dup1"}));
    // The muted clip is dropped from the cues and reported as a warning, not as an import error.
    EXPECT_EQ(doc.lastspot.warnings, (std::vector<std::string>{"1 muted clip left out"}));
}

TEST_F(Spotting, SessionStartAndRate) {
    // Drop frame: the start in colons, as the system writes timecodes; with
    // "Default Zero" the start is zero. A marker list starts where it says.
    ASSERT_EQ(doc.importsession(datafile("session/spotting_df.txt"), {}), std::nullopt);
    EXPECT_EQ(doc.frmrate, rate2997drop);
    EXPECT_EQ(doc.tcstart, "00:59:59:28");
    // Cue times keep a semicolon before the frames for drop frame; only tcstart is written with
    // colons throughout.
    EXPECT_EQ(doc.qarray[1].qin, "01:09:59;29");

    doc.fzero = true;
    ASSERT_EQ(doc.importsession(datafile("session/spotting_df.txt"), {}), std::nullopt);
    EXPECT_EQ(doc.tcstart, "00:00:00:00");

    // fzero is cleared again so the marker list's own start, 00:59:57:00, is not replaced by zero.
    doc.fzero = false;
    ASSERT_EQ(doc.importsession(datafile("session/markers_ruler.txt"), {}), std::nullopt);
    EXPECT_EQ(doc.tcstart, "00:59:57:00");
    EXPECT_TRUE(doc.lastspot.markers);
    // Five markers give five cues, and lastspot.markers records that the list came from a marker
    // ruler.
    EXPECT_EQ(doc.qarray.size(), 5u);
}

TEST_F(Spotting, OlderSessionExportWithoutAStart) {
    // The start set on the key is kept once; after an import the next export
    // without a start takes the hour of its first clip again.
    struct keyed : cueeditors {
        std::optional<std::string> keypad(const std::string&, vxsr::tcstd) override {
            return "00:58:00:00";
        }
        std::optional<std::string> textedit(const std::string&) override { return {}; }
        bool Chk4conform() override { return false; }
    } ed;
    // The start is chosen on the key before the import; only then can the first import keep it.
    doc.ktcstart_action(ed);
    ASSERT_EQ(doc.importsession(datafile("session/older_subframes.txt"), {}), std::nullopt);
    EXPECT_EQ(doc.tcstart, "00:58:00:00");
    // importwarnings(doctype::session) returns the last session import's warnings; the last of
    // them reports the start that was kept.
    EXPECT_EQ(doc.importwarnings(doctype::session).back(),
              "The session export names no start timecode: the start timecode chosen, "
              "00:58:00:00, is kept");
    // The same file is imported again, and the key's start has been used up. The first clip, at
    // 00:59:59:16, lies in hour 0, so tcstart falls back to 00:00:00:00.
    ASSERT_EQ(doc.importsession(datafile("session/older_subframes.txt"), {}), std::nullopt);
    EXPECT_EQ(doc.tcstart, "00:00:00:00");
    EXPECT_EQ(doc.qarray.front().qin, "00:59:59:16");
}

TEST_F(Spotting, MarkerListThroughTheTextImport) {
    // An editor's marker export saved as text, at a rate of 24 frames: its
    // frames reach 23, which 25 fps holds, so the rate in force stays; a
    // marker CSV that names its rate sets it.
    const std::string path = dir.path() + "/markers.txt";
    // The tab-separated columns are user, timecode, track, colour, comment and a trailing 1. User,
    // track and colour end up as {Key=value} tags, listed in alphabetical key order.
    writebytes(path, "Ida\t10:00:05:23\tV1\tred\tRemove BOOM (UPDATED TC)\t1\n"
                     "Ida\t10:01:00:00\tV1\tred\tDate on the sign\t1\n");
    EXPECT_EQ(doc.importerof(path, doctype::text), doctype::markers);
    ASSERT_EQ(doc.importfile(path, doctype::text), std::nullopt);
    EXPECT_EQ(testsupport::cuerows(doc.qarray),
              (std::vector<std::string>{
                  "1|10:00:05:23|||Remove BOOM (UPDATED TC)|{Colour=red} {Track=V1} {User=Ida}",
                  "2|10:01:00:00|||Date on the sign|{Colour=red} {Track=V1} {User=Ida}"}));
    // The start is the hour of the first marker: 10:00:05:23 gives 10:00:00:00. frmrate stays at
    // the 0 already in force.
    EXPECT_EQ(doc.tcstart, "10:00:00:00");
    EXPECT_EQ(doc.frmrate, 0);
    EXPECT_EQ(doc.lastspot.kind, doctype::markers);
    EXPECT_EQ(doc.lastspot.listformat, markerformat::editor);

    const std::string csv = dir.path() + "/grade.csv";
    // The header has an FPS column. Its value of 24 moves frmrate off 0, which the text marker
    // list above did not do.
    writebytes(csv, "#,Name,Record In,Color,FPS\n1,Sky,01:00:00:20,Cyan,24\n");
    ASSERT_EQ(doc.importfile(csv, doctype::csv), std::nullopt);
    EXPECT_EQ(doc.frmrate, 2);
    EXPECT_EQ(doc.lastspot.listformat, markerformat::csv);
    // The Name column fills qline1.
    EXPECT_EQ(doc.qarray.front().qline1, "Sky");
}

TEST_F(Spotting, TrackChoiceRememberedPerFileName) {
    const std::string reel2 = copy("session/spotting_ndf.txt", "reel2.txt");
    const std::string reel3 = copy("session/spotting_ndf.txt", "reel3.txt");
    // sessionoffer fills offer with the file's tracks. It ticks the choice remembered for that
    // file name, or else the default set shown here.
    std::vector<trackoffer> offer;
    ASSERT_EQ(doc.sessionoffer(reel2, offer), std::nullopt);
    EXPECT_EQ(ticked(offer), (std::vector<std::string>{"NORA", "DAN", "NORA.dup1"}));

    sessionoptions dan;
    // The choice can name a track the default leaves unticked, such as MX (Stereo). Importing with
    // it stores the choice under reel2.txt.
    dan.tracks = std::vector<std::string>{"DAN", "MX (Stereo)"};
    ASSERT_EQ(doc.importsession(reel2, dan), std::nullopt);
    ASSERT_EQ(doc.sessionoffer(reel2, offer), std::nullopt);
    EXPECT_EQ(ticked(offer), (std::vector<std::string>{"DAN", "MX (Stereo)"}));
    // Another file, the default choice; a default import remembers nothing.
    ASSERT_EQ(doc.sessionoffer(reel3, offer), std::nullopt);
    EXPECT_EQ(ticked(offer), (std::vector<std::string>{"NORA", "DAN", "NORA.dup1"}));

    // The choices of the last eight files are kept: a ninth pushes out the first.
    sessionoptions nora;
    nora.tracks = std::vector<std::string>{"NORA"};
    // reel2 plus other0 to other7 make nine remembered imports, one too many. reel2's entry is
    // dropped and its offer reverts to the default, while other7, the newest, keeps NORA alone.
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(doc.importsession(
                      copy("session/spotting_ndf.txt", "other" + std::to_string(i) + ".txt"), nora),
                  std::nullopt);
    ASSERT_EQ(doc.sessionoffer(reel2, offer), std::nullopt);
    EXPECT_EQ(ticked(offer), (std::vector<std::string>{"NORA", "DAN", "NORA.dup1"}));
    ASSERT_EQ(doc.sessionoffer(dir.path() + "/other7.txt", offer), std::nullopt);
    EXPECT_EQ(ticked(offer), (std::vector<std::string>{"NORA"}));
}

TEST_F(Spotting, CsvAtTheChosenRateWithItsMappingRemembered) {
    // The rate is set before the import, so the CSV's frame counts are converted at 29.97
    // non-drop.
    doc.frmrate_Change(rate2997);
    const std::string times = copy("csv/times.csv", "times.csv");
    ASSERT_EQ(doc.importfile(times, doctype::csv), std::nullopt);
    EXPECT_EQ(doc.qarray[0].qin, "00:50:00:00"); // 90000 frames at 30 per second
    EXPECT_EQ(doc.lastspot.kind, doctype::csv);
    // mappingtext prints field=column pairs. The guessed mapping covers four columns, and the
    // import raised two warnings.
    EXPECT_EQ(mappingtext(doc.lastspot.columns), "number=1,in=2,out=3,line1=4");
    EXPECT_EQ(doc.lastspot.warnings.size(), 2u);
    EXPECT_EQ(doc.fname, "times.csv");

    // Columns headed as last time: the last mapping is offered, here one the
    // user changed; other columns: guessed afresh.
    csvoptions mine;
    // csvmapping counts columns from 0, while mappingtext prints them from 1. So in=1 and line2=3
    // set here come back as in=2,line2=4 below.
    mine.mapping = csvmapping{};
    (*mine.mapping)[csvfield::in] = 1;
    (*mine.mapping)[csvfield::line2] = 3;
    // Importing with this mapping remembers it for files whose columns are headed the same way.
    ASSERT_EQ(doc.importcsv(times, doctype::csv, mine), std::nullopt);
    std::string text;
    csvoptions start;
    // times_v2.csv has the same content under a new name, so the header, not the file name, finds
    // the remembered mapping. start.std is fps30, matching the rate set at the top.
    ASSERT_EQ(doc.csvoffer(copy("csv/times.csv", "times_v2.csv"), doctype::csv, text, start),
              std::nullopt);
    ASSERT_TRUE(start.mapping);
    EXPECT_EQ(mappingtext(*start.mapping), "in=2,line2=4");
    EXPECT_EQ(start.std, vxsr::tcstd::fps30);
    ASSERT_EQ(doc.csvoffer(copy("csv/some_columns.csv", "other.csv"), doctype::csv, text, start),
              std::nullopt);
    // A different header has no remembered mapping, so start.mapping is empty and the columns will
    // be guessed.
    EXPECT_FALSE(start.mapping);

    // A TSV by its kind: tab-separated whatever the content suggests.
    ASSERT_EQ(doc.csvoffer(copy("csv/spotting_tab.tsv", "s.tsv"), doctype::tsv, text, start),
              std::nullopt);
    // The tsv kind forces a tab delimiter in the offered options.
    EXPECT_EQ(start.delimiter, '\t');
    ASSERT_EQ(doc.importfile(dir.path() + "/s.tsv", doctype::tsv), std::nullopt);
    EXPECT_EQ(doc.lastspot.kind, doctype::tsv);
    EXPECT_EQ(cuenumbers(doc.qarray), (std::vector<std::string>{"101", "102", "103"}));
}

TEST_F(Spotting, FailedImportsChangeNothing) {
    ASSERT_EQ(doc.importsession(datafile("session/spotting_df.txt"), {}), std::nullopt);
    // A snapshot taken after a good import. Every failing case below must leave these, frmrate and
    // lastspot.kind exactly as they were.
    const cuelist before = doc.qarray;
    const std::string tcstart = doc.tcstart;
    const std::vector<std::string> rawrows = doc.rawrows;

    const std::string workbook = dir.path() + "/sheet.csv";
    // The explicit length of 10 keeps the bytes after the first zero byte; the constructor taking
    // only a character pointer would stop at that zero.
    writebytes(workbook, std::string("PK\x03\x04\x14\x00\x06\x00\x08\x00", 10));
    const std::string empty = dir.path() + "/empty.csv";
    writebytes(empty, "");
    struct {
        std::string path;
        doctype kind;
        std::string reason;
    } cases[] = {
        {datafile("session/truncated_row.txt"), doctype::text,
         "\"01:1\" on line 23 of the session export is not a timecode at 29.97 Drop Frame: the "
         "export is cut short or damaged"},
        {datafile("session/no_tracks.txt"), doctype::session,
         "The session export holds no tracks and no markers"},
        {datafile("session/rate_50.txt"), doctype::text,
         "The session's timecode format \"50 Frame\" has no entry in the frame-rate choice"},
        {workbook, doctype::csv,
         "The file is a spreadsheet workbook, not text: save it from the spreadsheet as CSV "
         "(comma or tab separated) and import that file"},
        {empty, doctype::csv, "the file is empty"},
        {dir.path() + "/missing.csv", doctype::csv, ""},
    };
    for (auto& c : cases) {
        auto err = doc.importfile(c.path, c.kind);
        ASSERT_TRUE(err) << c.path;
        // An empty expected reason, as for the missing file, checks only that an error came back.
        if (!c.reason.empty()) {
            EXPECT_EQ(err->reason, c.reason);
        }
        EXPECT_EQ(doc.qarray, before) << c.path;
        EXPECT_EQ(doc.frmrate, rate2997drop) << c.path;
        EXPECT_EQ(doc.tcstart, tcstart) << c.path;
        EXPECT_EQ(doc.rawrows, rawrows) << c.path;
        EXPECT_EQ(doc.lastspot.kind, doctype::session) << c.path;
    }
    // The choice names a track the file is expected not to have. importsession then returns an
    // error, and the cues still equal the snapshot.
    sessionoptions unknown;
    unknown.tracks = std::vector<std::string>{"Music"};
    EXPECT_TRUE(doc.importsession(datafile("session/spotting_df.txt"), unknown));
    EXPECT_EQ(doc.qarray, before);
}

} // namespace
