// The document's own state: the start timecode, the frame-rate choice, "Default
// Zero", and the one entry every import goes through.
#include "config/config.hpp"
#include "document/document.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

using namespace tarvok;

namespace {

// An eleven-character timecode keeps its first three characters and zeroes the rest with its own
// separator, so "01;02;03;04" gives "01;00;00;00"; the eight-character and empty inputs are stored
// as given.
TEST(Document, SetstartKeepsHoursOfElevenCharacters) {
    config cfg;
    document doc(cfg);
    struct {
        const char* in;
        const char* out;
    } cases[] = {{"10:23:45:12", "10:00:00:00"},
                 {"01;02;03;04", "01;00;00;00"},
                 {"23:59:59:29", "23:00:00:00"},
                 {"10:00:05", "10:00:05"},
                 {"", ""}};
    for (auto& c : cases) {
        doc.Setstart(c.in);
        EXPECT_EQ(doc.tcstart, c.out);
    }
}

// Choices 4 to 7 give the same standard and code as 0 to 3; choice 3 is the drop-frame one the
// other tests use.
TEST(Document, FrameRateChoiceSetsStandardAndSmpteCode) {
    config cfg;
    document doc(cfg);
    using enum vxsr::tcstd;
    const vxsr::tcstd stds[8] = {fps25, fps30, fps24, fps30drop, fps25, fps30, fps24, fps30drop};
    const uint8_t codes[8] = {0x20, 0x60, 0x00, 0x40, 0x20, 0x60, 0x00, 0x40};
    for (int i = 0; i < 8; ++i) {
        doc.frmrate_Change(i);
        EXPECT_EQ(doc.mathstd, stds[i]) << i;
        EXPECT_EQ(doc.midistd, codes[i]) << i;
    }
}

// Turning Default Zero on stores zerostart and zeroes the start; turning it off clears the setting
// and leaves the start alone.
TEST(Document, DefaultZeroStoresAndZeroesStart) {
    config cfg;
    document doc(cfg);
    doc.tcstart = "10:00:00:00";
    doc.fzero_Action(true);
    EXPECT_TRUE(cfg.getbool("zerostart"));
    EXPECT_EQ(doc.tcstart, "00:00:00:00");
    doc.tcstart = "10:00:00:00";
    doc.fzero_Action(false);
    EXPECT_EQ(doc.tcstart, "10:00:00:00");
    EXPECT_FALSE(cfg.getbool("zerostart"));
}

TEST(Document, ImportFileGoesToTheImporterOfItsKind) {
    // One file taken in as a text list, a subtitle file and a cue-list file.
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/reel";
    testsupport::writebytes(path, "1\n00:00:01,000 --> 00:00:02,000\nHello\n");
    config cfg;
    cfg.putint("cuelen", 0);
    document doc(cfg);
    // A text import keeps the file's three lines as raw rows and builds no cues; fname is the last
    // path component.
    ASSERT_FALSE(doc.importfile(path, doctype::text));
    EXPECT_EQ(doc.fname, "reel");
    EXPECT_EQ(doc.rawrows.size(), 3u);
    EXPECT_TRUE(doc.qarray.empty());
    // The SRT start 00:00:01,000 becomes 00:00:01:00, one whole second and no frames.
    ASSERT_FALSE(doc.importfile(path, doctype::srt));
    ASSERT_EQ(doc.qarray.size(), 1u);
    EXPECT_EQ(doc.qarray[0].qin, "00:00:01:00");
    ASSERT_FALSE(doc.importfile(path, doctype::vxl));
    EXPECT_EQ(doc.qarray.size(), 3u) << "one cue per line";
    EXPECT_EQ(doc.page, page_cuelist);

    // No importer takes nothing, not even a missing file.
    const cuelist before = doc.qarray;
    // doctype::none returns no error and leaves the list as it was, even though the file does not
    // exist.
    EXPECT_FALSE(doc.importfile(dir.path() + "/missing", doctype::none));
    EXPECT_EQ(doc.qarray, before);
}

} // namespace
