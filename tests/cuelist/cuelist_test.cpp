#include "cuelist/cuelist.hpp"

#include "document/document.hpp"
#include "timecode/vxsr.hpp"

#include <gtest/gtest.h>

using namespace tarvok;

namespace {

qarray_t numbered(std::initializer_list<const char*> nums) {
    qarray_t l;
    for (auto n : nums) {
        cuedata q;
        q.qnum = n;
        l.push_back(q);
    }
    return l;
}

std::vector<std::string> nums(const qarray_t& l) {
    std::vector<std::string> r;
    for (auto& q : l) r.push_back(q.qnum);
    return r;
}

TEST(CueList, AddemptyNumbersByCount) {
    qarray_t l;
    Addempty(l);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].qnum, "1");
    EXPECT_TRUE(l[0].io);
    EXPECT_EQ(l[0].gpoenab, 0);
    l = numbered({"9", "9", "x", "", "100"});
    Addempty(l);
    EXPECT_EQ(l.back().qnum, "6");
}

TEST(CueList, Renumber) {
    qarray_t l = numbered({"12A", "7", ""});
    l[1].qin = "01:00:00:00";
    renumber(l);
    EXPECT_EQ(nums(l), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(l[1].qin, "01:00:00:00");
}

TEST(CueList, SortIsTextualStableAndCaseBlind) {
    qarray_t l = numbered({"2", "10", "1"});
    ASSERT_TRUE(sortcues(l, colnum));
    EXPECT_EQ(nums(l), (std::vector<std::string>{"1", "10", "2"}));

    l = numbered({"a", "b", "c", "d"});
    l[0].qchar = "mary";
    l[1].qchar = "JOHN";
    l[2].qchar = "Mary";
    l[3].qchar = "john";
    ASSERT_TRUE(sortcues(l, colchar));
    EXPECT_EQ(nums(l), (std::vector<std::string>{"b", "d", "a", "c"}));
}

TEST(CueList, NonKeyColumnsDoNothing) {
    for (int32_t col : {3, 4, 5, 6, 7, 9}) {
        qarray_t l = numbered({"2", "1"});
        EXPECT_FALSE(sortcues(l, col));
        EXPECT_EQ(nums(l), (std::vector<std::string>{"2", "1"}));
        EXPECT_TRUE(sortquestion(col).empty());
    }
    EXPECT_EQ(sortquestion(0), "Sort on Cue Number?");
    EXPECT_EQ(sortquestion(1), "Sort on In Point?");
    EXPECT_EQ(sortquestion(2), "Sort on Outpoint?");
    EXPECT_EQ(sortquestion(8), "Sort on Character?");
}

TEST(CueList, DocumentSortOnInPointSetsStart) {
    config cfg;
    document doc(cfg);
    doc.qarray = numbered({"a", "b"});
    doc.qarray[0].qin = "02:00:00:00";
    doc.qarray[1].qin = "01:23:45:10";
    doc.qsel = 1;
    EXPECT_EQ(doc.headingclick(1), "Sort on In Point?");
    EXPECT_EQ(doc.colsel, 1);
    doc.sortlist(1);
    EXPECT_EQ(doc.qarray[0].qnum, "b");
    EXPECT_EQ(doc.tcstart, "01:00:00:00");
    EXPECT_EQ(doc.qsel, 1);

    // A cancelled question: colsel moved, nothing else.
    EXPECT_TRUE(doc.headingclick(9).empty());
    EXPECT_EQ(doc.colsel, 9);

    document empty(cfg);
    empty.tcstart = "05:00:00:00";
    empty.sortlist(1);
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

TEST(Document, DispatchByLastThreeCharacters) {
    EXPECT_EQ(dispatchbyname("/x/SCRIPT.TXT"), doctype::text);
    EXPECT_EQ(dispatchbyname("notes.mytxt"), doctype::text);
    EXPECT_EQ(dispatchbyname("a.PDF"), doctype::pdf);
    EXPECT_EQ(dispatchbyname("notes.text"), doctype::none);
    EXPECT_EQ(dispatchbyname("list.srt"), doctype::none);
    EXPECT_EQ(dispatchbyname("list.vxl"), doctype::none);
    EXPECT_EQ(dispatchbyname("tx"), doctype::none);
}

} // namespace
