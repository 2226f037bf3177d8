/*
 * Drives document::editkey and its helpers through a scripted cueeditors that replays queued
 * answers, checking how each column of the selected cue is edited. Each test starts from ten cues
 * on 25 fps timecodes with edit mode on, sets qsel and colsel, and queues the answers and conform
 * choices the edit will ask for. It then checks the list, lasttc and what the editors were shown.
 * Answers are used front-first, so the queue must follow the order in which the document prompts.
 */
#include "document/document.hpp"

#include <gtest/gtest.h>

#include <deque>

using namespace tarvok;

namespace {

// Editors answered by script: each call takes the next answer and records
// what it was shown.
class scripted : public cueeditors {
public:
    // Answers for keypad and textedit, taken front-first; std::nullopt stands for an aborted edit.
    std::deque<std::optional<std::string>> answers;
    std::deque<bool> conform;
    // Every string passed to keypad or textedit, in call order.
    std::vector<std::string> shown;
    std::vector<vxsr::tcstd> keypadstds; ///< the standard each keypad was given
    std::optional<std::string> keypad(const std::string& tc, vxsr::tcstd std) override {
        keypadstds.push_back(std);
        return next(tc);
    }
    std::optional<std::string> textedit(const std::string& t) override { return next(t); }
    bool Chk4conform() override {
        bool a = conform.front();
        conform.pop_front();
        return a;
    }

private:
    std::optional<std::string> next(const std::string& s) {
        shown.push_back(s);
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

struct EditTest : ::testing::Test {
    config cfg;
    document doc{cfg};
    scripted ed;
    // Cue i starts at i*100 frames and ends 50 frames later, e.g. cue 3 runs from 01:00:12:00 to
    // 01:00:14:00; kedit is on so that editkey acts.
    void SetUp() override {
        for (int i = 0; i < 10; ++i) {
            cuedata q;
            q.qnum = std::to_string(i + 1);
            q.qin = vxsrtc(i * 100);
            q.qout = vxsrtc(i * 100 + 50);
            doc.qarray.append(q);
        }
        doc.kedit = true;
    }
    // Formats a frame count at 25 fps under a fixed 01:00 hour and minute, so only counts below
    // 1500 give real times: 450 gives 01:00:18:00.
    static std::string vxsrtc(int32_t f) { return "01:00:" + two(f / 25 % 60) + ":" + two(f % 25); }
    static std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
};

TEST_F(EditTest, NothingOutsideEditMode) {
    doc.kedit = false;
    doc.colsel = colnum;
    doc.editkey(false, ed); // would throw on an empty script if it asked
    EXPECT_TRUE(ed.shown.empty());
}

TEST_F(EditTest, ReturnOnEmptyRowAppendsAndEditsNumber) {
    // qsel 10 is the empty row after the last cue; the new cue's number is proposed as 11 and kept
    // even though the edit is aborted.
    doc.qsel = 10;
    doc.colsel = colnum;
    ed.answers = {std::nullopt};
    doc.editkey(false, ed);
    ASSERT_EQ(doc.qarray.size(), 11u);
    EXPECT_EQ(ed.shown[0], "11");
    EXPECT_EQ(doc.qarray[10].qnum, "11");
}

TEST_F(EditTest, TextFieldsTakenUnchanged) {
    doc.qsel = 2;
    // Whitespace and newlines are kept, nullopt leaves the field as it is, and an empty answer
    // clears it.
    for (auto [col, field] :
         {std::pair{colnum, &cuedata::qnum}, std::pair{colchar, &cuedata::qchar},
          std::pair{coltext, &cuedata::qline1}}) {
        doc.colsel = col;
        ed.answers = {std::string("  two\nlines ")};
        doc.editkey(false, ed);
        EXPECT_EQ(doc.qarray[2].*field, "  two\nlines ");
        ed.answers = {std::nullopt};
        doc.editkey(false, ed);
        EXPECT_EQ(doc.qarray[2].*field, "  two\nlines ");
        ed.answers = {std::string()};
        doc.editkey(false, ed);
        EXPECT_EQ(doc.qarray[2].*field, "");
    }
}

TEST_F(EditTest, InTimeOnCueWithoutOneStartsAtLasttc) {
    doc.qsel = 0;
    doc.colsel = colin;
    // With no in time, the keypad opens on lasttc, and that default is stored even when the edit
    // is aborted.
    doc.qarray.set(0, &cuedata::qin, {});
    doc.lasttc = "02:00:00:00";
    ed.answers = {std::string("02:00:00:00")};
    doc.editkey(false, ed);
    EXPECT_EQ(ed.shown[0], "02:00:00:00");
    EXPECT_EQ(doc.qarray[0].qin, "02:00:00:00");

    doc.qarray.set(1, &cuedata::qin, {});
    doc.qsel = 1;
    ed.answers = {std::nullopt}; // aborted: the default stays
    doc.editkey(false, ed);
    EXPECT_EQ(doc.qarray[1].qin, "02:00:00:00");
}

TEST_F(EditTest, PlainInEditSetsLasttcAndSameFrameCountIsIgnored) {
    doc.qsel = 3;
    doc.colsel = colin;
    ed.answers = {std::string("01:00:12:05")};
    doc.editkey(false, ed);
    EXPECT_EQ(doc.qarray[3].qin, "01:00:12:05");
    EXPECT_EQ(doc.lasttc, "01:00:12:05");
    // This is the same frame count as 01:00:12:05 written with semicolons, so the stored text is
    // not replaced.
    ed.answers = {std::string("01;00;12;05")}; // same count, other text: not taken
    doc.editkey(false, ed);
    EXPECT_EQ(doc.qarray[3].qin, "01:00:12:05");
}

TEST_F(EditTest, ContextualInEditConformsFromSelectedCue) {
    auto before = doc.qarray;
    doc.qsel = 4;
    doc.colsel = colin;
    doc.lasttc = "00:00:00:00";
    // Cue 4 starts at 400 frames; answering 450 moves its in and out times and those of every
    // later cue by 50, while earlier cues and lasttc stay.
    ed.answers = {vxsrtc(400 + 50)};
    ed.conform = {true};
    doc.editkey(true, ed);
    for (size_t i = 0; i < 10; ++i) {
        int32_t shift = i >= 4 ? 50 : 0;
        EXPECT_EQ(doc.qarray[i].qin, vxsrtc(static_cast<int32_t>(i) * 100 + shift)) << i;
        EXPECT_EQ(doc.qarray[i].qout, vxsrtc(static_cast<int32_t>(i) * 100 + 50 + shift)) << i;
    }
    EXPECT_EQ(doc.lasttc, "00:00:00:00");

    // Declined: only the edited cue's in time.
    doc.qarray = before;
    ed.answers = {std::string("05:00:00:00")};
    ed.conform = {false};
    doc.editkey(true, ed);
    EXPECT_EQ(doc.qarray[4].qin, "05:00:00:00");
    EXPECT_EQ(doc.qarray[5].qin, before[5].qin);
    EXPECT_EQ(doc.qarray[4].qout, before[4].qout);
}

TEST_F(EditTest, EditsCountInTheDocumentsStandard) {
    // In drop-frame 01:00:59:29 lies 1799 frames after 01:00:00:00 (at 25 fps
    // it would be 1504): the keypad is given the standard, and the conform
    // moves the next cue by the drop-frame count.
    doc.frmrate_Change(3);
    doc.qsel = 0;
    doc.colsel = colin;
    ed.answers = {std::string("01:00:59:29")};
    ed.conform = {true};
    doc.editkey(true, ed);
    EXPECT_EQ(ed.keypadstds, std::vector<vxsr::tcstd>{vxsr::tcstd::fps30drop});
    EXPECT_EQ(doc.qarray[0].qin, "01:00:59:29");
    // Cue 1 was 01:00:04:00, which is 120 frames past the hour in drop-frame. Adding 1799 gives
    // 1919, and with frames 00 and 01 of minute 1 dropped, that reads 01:01:04:01.
    EXPECT_EQ(doc.qarray[1].qin, "01:01:04:01");
}

TEST_F(EditTest, ConformOverMidnightKeepsEmptyTimes) {
    doc.qarray.erase(2, doc.qarray.size());
    doc.qarray.set(0, &cuedata::qin, "01:00:00:00");
    doc.qarray.set(0, &cuedata::qout, {});
    doc.qsel = 0;
    // At 25 fps, 90000 frames is one hour, so moving 01:00:00:00 back two hours wraps to
    // 23:00:00:00; the empty out time stays empty.
    doc.Conform(-2 * 90000);
    EXPECT_EQ(doc.qarray[0].qin, "23:00:00:00");
    EXPECT_EQ(doc.qarray[0].qout, "");
}

TEST_F(EditTest, OutTimeShowsOwnTimeAndKeepsItAsLasttcOnAbort) {
    doc.qsel = 1;
    doc.colsel = colout;
    doc.lasttc = "09:00:00:00";
    ed.answers = {std::nullopt};
    doc.editkey(false, ed);
    // An existing out time is shown as it is, and an aborted edit still makes it lasttc.
    EXPECT_EQ(ed.shown[0], doc.qarray[1].qout);
    EXPECT_EQ(doc.lasttc, doc.qarray[1].qout);

    doc.qarray.set(2, &cuedata::qout, {});
    // With no out time of its own, cue 2's keypad opens on lasttc, which the step above set to cue
    // 1's out time.
    doc.qsel = 2;
    ed.answers = {std::string("01:00:30:00")};
    doc.editkey(false, ed);
    EXPECT_EQ(ed.shown[1], doc.qarray[1].qout); // the previous out time, kept as lasttc
    EXPECT_EQ(doc.qarray[2].qout, "01:00:30:00");
    EXPECT_EQ(doc.lasttc, "01:00:30:00");
}

TEST_F(EditTest, GpoBoxesToggleBitsAndLBoxDoesNothing) {
    doc.qsel = 0;
    doc.colsel = colgpo3;
    // Each GPO column toggles one bit: column 3 is 4, and columns 1 and 4 together give 1 + 8 = 9;
    // the io column changes nothing and opens no editor.
    doc.editkey(false, ed);
    EXPECT_EQ(doc.qarray[0].gpoenab, 4);
    doc.editkey(false, ed);
    EXPECT_EQ(doc.qarray[0].gpoenab, 0);
    doc.colsel = colgpo1;
    doc.editkey(false, ed);
    doc.colsel = colgpo4;
    doc.editkey(false, ed);
    EXPECT_EQ(doc.qarray[0].gpoenab, 9);
    auto before = doc.qarray[0];
    doc.colsel = colio;
    doc.editkey(false, ed);
    EXPECT_EQ(doc.qarray[0], before);
    EXPECT_TRUE(ed.shown.empty());
}

TEST_F(EditTest, TimecodeStartOnKeypadIsNotNormalised) {
    // The keypad answer for the start is stored as typed, bad digit included; the second, aborted
    // answer leaves it.
    ed.answers = {std::string("1x:00:00:00"), std::nullopt};
    doc.ktcstart_action(ed);
    EXPECT_EQ(doc.tcstart, "1x:00:00:00");
    doc.ktcstart_action(ed);
    EXPECT_EQ(doc.tcstart, "1x:00:00:00");
}

} // namespace
