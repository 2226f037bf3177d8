// The document's cue-list operations: sorting from the heading row and a new list.
#include "document/document.hpp"
#include "support/cues.hpp"

#include <gtest/gtest.h>

using namespace tarvok;

using testsupport::numbered;

namespace {

TEST(CueList, DocumentSortOnInPointSetsStart) {
    config cfg;
    document doc(cfg);
    doc.qarray = numbered({"a", "b"});
    doc.qarray.set(0, &cuedata::qin, "02:00:00:00");
    doc.qarray.set(1, &cuedata::qin, "01:23:45:10");
    doc.qsel = 1;
    EXPECT_EQ(doc.headingclick(colin), "Sort on In Point?");
    EXPECT_EQ(doc.colsel, colin);
    doc.sortlist(colin);
    EXPECT_EQ(doc.qarray[0].qnum, "b");
    EXPECT_EQ(doc.tcstart, "01:00:00:00");
    EXPECT_EQ(doc.qsel, 0); // the selection follows cue "b"

    // A cancelled question: colsel moved, nothing else.
    EXPECT_TRUE(doc.headingclick(coltext).empty());
    EXPECT_EQ(doc.colsel, coltext);

    document empty(cfg);
    empty.tcstart = "05:00:00:00";
    empty.sortlist(colin);
    EXPECT_EQ(empty.tcstart, "05:00:00:00");
}

TEST(CueList, NewlistResetsView) {
    config cfg;
    document doc(cfg);
    doc.qarray = numbered({"1", "2", "3"});
    doc.qsel = 2;
    doc.liststart = 1;
    doc.Newlist();
    EXPECT_EQ(doc.qsel, 0);
    EXPECT_EQ(doc.liststart, 0);
    EXPECT_EQ(doc.scrollmax, 2);
}

} // namespace
