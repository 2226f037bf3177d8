// The document's exports: the CSV file and the cue sheets of the whole list at
// the frame rate in force, their default names, and the list cut down to one
// character.
#include "config/config.hpp"
#include "document/document.hpp"
#include "output/csvfile.hpp"
#include "support/files.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

namespace {

using namespace tarvok;

// Three cues, NORA, TEO and NORA, numbered 101 to 103, each in at 00:00:59:29 and out at
// 00:01:00:02.
struct ExportTest : ::testing::Test {
    testsupport::tempdir dir;
    config cfg;
    document doc{cfg};

    void SetUp() override {
        for (const char* who : {"NORA", "TEO", "NORA"}) {
            cuedata q;
            q.qnum = std::to_string(101 + doc.qarray.size());
            q.qchar = who;
            q.qin = "00:00:59:29";
            q.qout = "00:01:00:02";
            doc.qarray.append(q);
        }
    }
};

TEST_F(ExportTest, CsvOfTheWholeListAtTheRateInForce) {
    // Choice 7 is drop-frame; the TEO filter is set to show that it does not limit the export.
    doc.frmrate_Change(7); // 29.97 drop-frame: 00:01:00:00 and :01 are not frames
    doc.setcharfilter("TEO");
    const std::string path = dir.path() + "/list.csv";
    ASSERT_FALSE(doc.exportcsv(path, tarvok::protectedfile::keep));
    const std::string bytes = testsupport::slurp(path);
    EXPECT_EQ(bytes, csvtext(doc.qarray, vxsr::tcstd::fps30drop));
    // From 00:00:59:29 to 00:01:00:02 in drop-frame is one frame, because 00:01:00:00 and
    // 00:01:00:01 are skipped.
    EXPECT_NE(bytes.find("101,NORA,00:00:59:29,00:01:00:02,00:00:00:01,"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n103,NORA,"), std::string::npos) << "the filter is a view only";
}

TEST_F(ExportTest, SheetSettingsAndFile) {
    // Choice 6 is the 24 fps one, which the sheet labels 23.98 fps.
    doc.frmrate_Change(6);
    doc.tcstart = "10:00:00:00";
    testsupport::writebytes(dir.path() + "/Reel 2.final.srt", "1\n00:00:01,000 --> 00:00:02,000\nHi\n");
    ASSERT_FALSE(doc.SRTimport(dir.path() + "/Reel 2.final.srt"));
    const sheetjob job = doc.sheetsettings(papersize::letter, sheetlayout::single, "1 May 2025");
    EXPECT_EQ(job.paper, papersize::letter);
    EXPECT_EQ(job.layout, sheetlayout::single);
    EXPECT_EQ(job.source, "Reel 2.final.srt");
    EXPECT_EQ(job.ratelabel, "23.98 fps");
    EXPECT_EQ(job.tcstart, "10:00:00:00");
    EXPECT_EQ(job.date, "1 May 2025");
    // The default name takes the source's directory and its name up to the first dot, so "Reel
    // 2.final.srt" gives "Reel 2.pdf".
    EXPECT_EQ(doc.exportname("pdf"), dir.path() + "/Reel 2.pdf");
    const std::string path = dir.path() + "/sheets.pdf";
    ASSERT_FALSE(doc.exportsheets(path, job, tarvok::protectedfile::keep));
    EXPECT_EQ(testsupport::slurp(path).substr(0, 5), "%PDF-");
}

TEST_F(ExportTest, SourceOfEachImportNamesTheExports) {
    // Before any import there is no source, so the name is the bare cuelist.csv.
    EXPECT_EQ(doc.exportname("csv"), "cuelist.csv");
    const std::string txt = dir.path() + "/night.list.txt";
    testsupport::writebytes(txt, "101 NORA 01:00:00:00\nHello\n");
    ASSERT_FALSE(doc.VXimport(txt));
    EXPECT_EQ(doc.source, "night.list.txt");
    EXPECT_EQ(doc.exportname("csv"), dir.path() + "/night.csv");
    const std::string vxl = dir.path() + "/saved.vxl";
    testsupport::writebytes(vxl, "1\t01:00:00:00\n");
    ASSERT_FALSE(doc.loadtabfile(vxl));
    EXPECT_EQ(doc.source, "saved.vxl");
    // A file that cannot be read leaves the source as it was.
    ASSERT_TRUE(doc.loadtabfile(dir.path() + "/missing.vxl"));
    EXPECT_EQ(doc.source, "saved.vxl");
}

TEST_F(ExportTest, KeepOnlyOneCharacter) {
    // Cue 102's character is blanked; keeponly("NORA") drops it, leaving 101 and 103 with the
    // selection at 0, and keeponly("") then leaves nothing.
    doc.qarray.set(1, &cuedata::qchar, " ");
    doc.qsel = 2;
    doc.keeponly("NORA");
    ASSERT_EQ(doc.qarray.size(), 2u);
    EXPECT_EQ(doc.qarray[0].qnum, "101");
    EXPECT_EQ(doc.qarray[1].qnum, "103");
    EXPECT_EQ(doc.qsel, 0);
    doc.keeponly("");
    EXPECT_TRUE(doc.qarray.empty());
}

} // namespace
