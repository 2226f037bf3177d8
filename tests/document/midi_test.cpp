// The document's MIDI cue file: written from the document's state, and a file
// that cannot be written (the cue-list file's too).
#include "config/config.hpp"
#include "document/document.hpp"
#include "output/vxlfile.hpp"
#include "support/cues.hpp"
#include "support/files.hpp"
#include "support/midicsv.hpp"
#include "support/tempdir.hpp"
#include "timecode/vxsr.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

using namespace tarvok;
using testsupport::endof;
using testsupport::join;
using testsupport::markerat;
using testsupport::midicsv;
using testsupport::slurp;

using testsupport::cue;

namespace {

const cuelist twocues = {cue("101", "01:00:10:00"), cue("102", "01:00:12:05")};

TEST(MidiDocument, WritesTheDocumentsState) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/out.mid";
    config cfg;
    document doc(cfg);
    doc.qarray = twocues;
    doc.tcstart = "01:00:00:00";
    doc.midinote = true;
    doc.frmrate_Change(0);
    midireport report;
    ASSERT_FALSE(doc.Writemfile(path, 0, tarvok::protectedfile::keep, report));
    EXPECT_EQ(testsupport::hex(slurp(path)),
              testsupport::hex(slurp(testsupport::datafile("cli/two_cues.mid"))));
    EXPECT_EQ(report.markers, 2);
    EXPECT_EQ(report.notes, 2);
    EXPECT_TRUE(report.leftout.empty());

    // Drop-frame counting follows the document's entry: 01:01:00:02 is 1800
    // frames after 01:00:00:00.
    doc.frmrate_Change(3);
    doc.qarray = {cue("1", "01:01:00:02")};
    doc.midinote = false;
    ASSERT_FALSE(doc.Writemfile(path, 0, tarvok::protectedfile::keep, report));
    EXPECT_EQ(midicsv(slurp(path)),
              join({{"0, 0, Header, 1, 1, 9600", "1, 0, Start_track",
                     "1, 0, SMPTE_offset, 65, 0, 0, 0, 0", "1, 0, Tempo, 500000",
                     "1, 0, Marker_t, \"01:00:00:00\""},
                    markerat(1800 * 640, "1 - 01:01:00:02"),
                    endof(1, 1800 * 640),
                    {"0, 0, End_of_file"}}));
    EXPECT_EQ(doc.qarray.size(), 1u);
}

TEST(MidiDocument, MissingFolderReportsPathAndReason) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/no such folder/out.mid";
    config cfg;
    document doc(cfg);
    doc.qarray = twocues;
    midireport report;
    auto err = doc.Writemfile(path, 0, tarvok::protectedfile::keep, report);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->path, path);
    EXPECT_FALSE(err->reason.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/no such folder"));
}

TEST(MidiDocument, FailedWriteLeavesExistingFileUntouched) {
    // A file size limit makes the write fail part way, even for root: in the
    // marker track, or only in the cue note track, which a file this large
    // has written at once from another thread; likewise near the start of the
    // cue-list file, or near its end.
    config cfg;
    document doc(cfg);
    const auto cues = static_cast<int>(document::midiinpartsfrom / 40);
    for (int i = 0; i < cues; ++i)
        doc.qarray.append(
            cue(std::to_string(i), vxsr::frms2str(90000 + 30 * i, vxsr::tcstd::fps25)));
    const midiplan plan = doc.planmidi(0);
    ASSERT_EQ(plan.tracklengths.size(), 2u);
    ASSERT_GE(plan.size, document::midiinpartsfrom);
    const rlim_t vxlsize = vxltext(doc.qarray).size();
    using writer = std::function<std::optional<fileerror>(const std::string&)>;
    const writer midi = [&](const std::string& path) {
        midireport report;
        return doc.Writemfile(path, 0, tarvok::protectedfile::keep, report);
    };
    const writer vxl = [&](const std::string& path) {
        return doc.savetabfile(path, tarvok::protectedfile::keep);
    };
    const struct {
        const char* name;
        const writer& write;
        rlim_t limit;
    } cases[] = {{"in the marker track", midi, 100},
                 {"in the cue note track", midi, 14 + 8 + plan.tracklengths[0] + 8 + 40},
                 {"near the cue-list file's start", vxl, 100},
                 {"near the cue-list file's end", vxl, vxlsize - 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::tempdir dir;
        const std::string path = dir.path() + "/out";
        testsupport::writebytes(path, "old file");
        std::optional<fileerror> err;
        {
            testsupport::filesizelimit limit(c.limit);
            err = c.write(path);
        }

        ASSERT_TRUE(err);
        EXPECT_EQ(err->path, path);
        EXPECT_FALSE(err->reason.empty());
        EXPECT_EQ(slurp(path), "old file");
        EXPECT_EQ(testsupport::filecount(dir.path()), 1u);
    }
}

// Named after the file the list came from, beside it; never a bare ".mid".
TEST(MidiDocument, DefaultFileNameFollowsTheListsSource) {
    config cfg;
    document doc(cfg);
    EXPECT_EQ(doc.midifilename(), "cuelist.mid");
    doc.setsource("/lists/Ep 4.dialogue.pdf");
    EXPECT_EQ(doc.midifilename(), "/lists/Ep 4.mid");
}

} // namespace
