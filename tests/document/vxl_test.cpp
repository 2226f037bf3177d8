// The document's cue-list file, as "VXL/KD" reads it.
#include "config/config.hpp"
#include "document/document.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

using namespace tarvok;

namespace {

// Loading two lines gives two cues, a start of 01:00:00:00, the cue-list page, a hidden kparse
// view and the selection on the empty position after them.
TEST(Vxl, DocumentLoadSetsStartAndKeepsListOnFailure) {
    config cfg;
    document doc(cfg);
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/l.vxl";
    testsupport::writebytes(path, "101\t01:23:45:10\n102\t01:30:00:00\n");
    doc.kparsevisible = true;
    doc.qsel = 40;
    ASSERT_FALSE(doc.loadtabfile(path));
    EXPECT_EQ(doc.qarray.size(), 2u);
    EXPECT_EQ(doc.tcstart, "01:00:00:00");
    EXPECT_EQ(doc.page, page_cuelist);
    EXPECT_FALSE(doc.kparsevisible);
    EXPECT_EQ(doc.qsel, 2);

    // A missing file returns an error and keeps the list.
    auto err = doc.loadtabfile(dir.path() + "/missing.vxl");
    ASSERT_TRUE(err);
    EXPECT_EQ(doc.qarray.size(), 2u);

    // An empty file empties the list but keeps the start time.
    testsupport::writebytes(path, "");
    doc.tcstart = "02:00:00:00";
    ASSERT_FALSE(doc.loadtabfile(path));
    EXPECT_TRUE(doc.qarray.empty());
    EXPECT_EQ(doc.tcstart, "02:00:00:00");
}

} // namespace
