// Several cues at once: the selection with Shift and Ctrl, the row
// operations (each one step that undo takes back and redo gives again), the
// clipboard's text, Find, Replace and Go to.
#include "config/config.hpp"
#include "document/document.hpp"
#include "document/keys.hpp"
#include "output/vxlfile.hpp"
#include "support/fivecues.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace tarvok;

namespace {

using mode = document::selectmode;

using testsupport::five;
using testsupport::lines;

// Every test starts from the five cues in testsupport::five. nums lists their numbers in order,
// and vxl gives the whole list as tab-separated cue-list text for comparison.
class Rows : public ::testing::Test {
protected:
    config cfg;
    document doc{cfg};

    void SetUp() override {
        // The cues are put in before Newlist runs. Tests such as GarbageIsNotPasted then expect no
        // undo step to be available before they act.
        doc.qarray = parsevxl(lines(five));
        doc.Newlist();
    }
    std::string vxl() const { return vxltext(doc.qarray); }
    std::vector<std::string> nums() const {
        std::vector<std::string> out;
        for (const cuedata& q : doc.qarray) out.emplace_back(q.qnum.view());
        return out;
    }
    // The list must not be empty, because front() is read unchecked. Its first cue becomes the
    // only selection and each later one is toggled in.
    void select(std::vector<int32_t> cues) {
        doc.selectcue(cues.front(), mode::only);
        for (size_t i = 1; i < cues.size(); ++i) doc.selectcue(cues[i], mode::toggle);
    }
};

// Each operation gives the list it says, and undo and redo take it back and forth.
TEST_F(Rows, EachOperationIsOneStep) {
    // Each expected row is cue-list text: number, in, out, character, then the two lines,
    // separated by tabs.
    const struct {
        const char* what;
        std::function<void(document&)> run;
        std::vector<std::string> after;
    } cases[] = {
        {"delete 3 of 5",
         [](document& d) {
             // "only" sets the anchor at cue 1, and extending to cue 3 selects cues 1 to 3.
             // Deleting them leaves the first and the last cue.
             d.selectcue(1, mode::only);
             d.selectcue(3, mode::extend);
             d.deletecues();
         },
         {five[0], five[4]}},
        {"delete apart",
         [](document& d) {
             d.selectcue(0, mode::only);
             d.selectcue(2, mode::toggle);
             d.selectcue(4, mode::toggle);
             d.deletecues();
         },
         {five[1], five[3]}},
        {"insert before the first",
         [](document& d) {
             d.selectcue(0, mode::only);
             // Inserting before the first cue gives a cue numbered "1", with the first cue's in
             // time and every other field empty.
             d.insertcue(false);
         },
         {"1\t01:00:01:00\t\t\t\t", five[0], five[1], five[2], five[3], five[4]}},
        {"insert after",
         [](document& d) {
             d.selectcue(1, mode::only);
             d.insertcue(true);
         },
         {five[0], five[1], "102A\t01:00:04:00\t\t\t\t", five[2], five[3], five[4]}},
        {"insert at a time",
         [](document& d) { ASSERT_FALSE(d.insertat("01:00:06:12")); },
         {five[0], five[1], five[2], "103A\t01:00:06:12\t\t\t\t", five[3], five[4]}},
        {"duplicate",
         [](document& d) {
             d.selectcue(4, mode::only);
             d.duplicatecues();
         },
         {five[0], five[1], five[2], five[3], five[4],
          "106\t01:00:09:00\t01:00:10:00\tNORA\tAlready done\t"}},
        {"split",
         [](document& d) {
             // The split falls at a frame count rounded down: 25 × 12 / 26 = 11.54, so the cut is
             // at frame 11.
             d.selectcue(0, mode::only);
             ASSERT_FALSE(d.splitcue());
         },
         // 12 and 14 characters share the second: 12 of 26 is 11 frames.
         {"101\t01:00:01:00\t01:00:01:11\tNORA\tStation four\t",
          "101A\t01:00:01:11\t01:00:02:00\tNORA\tare you there?\t", five[1], five[2], five[3],
          five[4]}},
        {"merge",
         [](document& d) {
             d.selectcue(1, mode::only);
             d.selectcue(2, mode::extend);
             // The merged cue takes 102's in time and 103's out time, joins the two characters
             // with " / ", and puts 102's line before 103's.
             ASSERT_FALSE(d.mergecues());
         },
         {five[0], "102\t01:00:03:00\t01:00:06:00\tSAM / NORA\tLoud and clear\tGood", five[3],
          five[4]}},
        {"move up",
         [](document& d) {
             d.selectcue(2, mode::only);
             d.selectcue(3, mode::extend);
             // movecues returns true when the cues moved. Cues 2 and 3 move up past cue 1 as one
             // block.
             ASSERT_TRUE(d.movecues(false));
         },
         {five[0], five[2], five[3], five[1], five[4]}},
        {"move down",
         [](document& d) {
             d.selectcue(0, mode::only);
             ASSERT_TRUE(d.movecues(true));
         },
         {five[1], five[0], five[2], five[3], five[4]}},
        {"cut and paste elsewhere",
         [](document& d) {
             d.selectcue(0, mode::only);
             d.selectcue(1, mode::extend);
             const std::string text = d.cutcues();
             d.selectcue(3, mode::only);
             ASSERT_FALSE(d.pastecues(text));
         },
         {five[2], five[3], five[4], five[0], five[1]}},
        {"paste of spreadsheet rows",
         [](document& d) {
             // Row 5 is the empty row after the last cue, so the paste lands at the end. The
             // header row names the columns, CRLF ends each row, and the quoted line break splits
             // the dialogue into the two lines.
             d.selectcue(5, mode::only);
             ASSERT_FALSE(d.pastecues("Cue\tTC In\tTC Out\tRole\tDialogue\r\n"
                                      "201\t01:00:20:00\t01:00:21:00\tNORA\t\"Two\nlines\"\r\n"));
         },
         {five[0], five[1], five[2], five[3], five[4],
          "201\t01:00:20:00\t01:00:21:00\tNORA\tTwo\tlines"}},
        {"replace all",
         [](document& d) {
             // NORA occurs once in each of three cues, so both counts come to 3.
             const auto replaced = d.replaceall({"NORA"}, "NORAH");
             EXPECT_EQ(replaced.first, 3u);
             EXPECT_EQ(replaced.second, 3u);
         },
         {"101\t01:00:01:00\t01:00:02:00\tNORAH\tStation four\tare you there?", five[1],
          "103\t01:00:05:00\t01:00:06:00\tNORAH\tGood\t", five[3],
          "105\t01:00:09:00\t01:00:10:00\tNORAH\tAlready done\t"}},
        {"set in",
         [](document& d) { ASSERT_FALSE(d.setin(2, "01:00:05:24")); },
         {five[0], five[1], "103\t01:00:05:24\t01:00:06:00\tNORA\tGood\t", five[3], five[4]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs again for each case, so every case starts from the five cues.
        SetUp();
        const std::string before = vxl();
        const size_t steps = doc.history.steps();
        c.run(doc);
        EXPECT_EQ(vxl(), lines(c.after));
        EXPECT_EQ(doc.history.steps(),
                  steps + 1 + (std::string(c.what) == "cut and paste elsewhere"));
        const std::string after = vxl();
        while (doc.history.canundo()) ASSERT_TRUE(doc.undo());
        EXPECT_EQ(vxl(), before);
        while (doc.history.canredo()) ASSERT_TRUE(doc.redo());
        EXPECT_EQ(vxl(), after);
    }
}

TEST_F(Rows, GarbageIsNotPasted) {
    // None of these is a cue list: an empty text, a line with no tabs, tab rows without a known
    // header, a header alone, and a header followed by an unclosed quote.
    for (const char* text : {"", "just a line of words", "a\tb\tc\r\n1\t2\t3\r\n", "Cue\tIn\r\n",
                             "Cue\tIn\r\n101\t\"open quote\r\n"}) {
        SCOPED_TRACE(text);
        auto err = doc.pastecues(text);
        ASSERT_TRUE(err);
        EXPECT_NE(err->find("no cue rows"), std::string::npos);
        EXPECT_EQ(vxl(), lines(five));
        // A rejected paste leaves no undo step.
        EXPECT_FALSE(doc.history.canundo());
    }
}

// What "Copy" gives reads back in a spreadsheet's columns, and pasted back
// gives the cues whole, GPO enables included.
TEST_F(Rows, CopiedRowsPasteBackWhole) {
    // Cue 1's GPO enables are set to 5. After the paste below, its copy stands at index 0 and must
    // still carry the 5.
    doc.qarray.setgpo(1, 5);
    doc.selectcue(1, mode::only);
    doc.selectcue(2, mode::extend);
    const std::string text = doc.copycues();
    EXPECT_EQ(text.substr(0, text.find('\r')),
              "Cue\tCharacter\tIn\tOut\tDuration\tLine 1\tLine 2\tGPO 1\tGPO 2\tGPO 3\tGPO 4");
    doc.selectcue(0, mode::only);
    // With cue 0 selected, the paste goes in before it, giving 102, 103 and then the original
    // five.
    ASSERT_FALSE(doc.pastecues(text));
    EXPECT_EQ(nums(), (std::vector<std::string>{"102", "103", "101", "102", "103", "104", "105"}));
    EXPECT_EQ(doc.qarray[0].gpoenab, 5);
    EXPECT_EQ(doc.selection().count(), 2u) << "the pasted cues are selected";
}

TEST_F(Rows, ShiftAndCtrlSelection) {
    doc.selectcue(1, mode::only);
    doc.selectcue(3, mode::extend);
    EXPECT_EQ(doc.selection().cues(), (std::vector<size_t>{1, 2, 3}));
    // The anchor stays at cue 1, where "only" started, so extending to 0 selects 0 and 1 rather
    // than 0 to 3.
    doc.selectcue(0, mode::extend); // Shift goes on from where it began
    EXPECT_EQ(doc.selection().cues(), (std::vector<size_t>{0, 1}));
    doc.selectcue(4, mode::toggle);
    doc.selectcue(0, mode::toggle);
    EXPECT_EQ(doc.selection().cues(), (std::vector<size_t>{1, 4}));
    EXPECT_TRUE(doc.isselected(4));
    // A plain key moves on with one cue; Shift and a key grows the selection.
    doc.keydown(key_up);
    EXPECT_EQ(doc.selection().cues(), (std::vector<size_t>{3}));
    // Two Shift+Up presses from cue 3 grow the selection to cues 1 through 3.
    doc.keydown(key_up, true);
    doc.keydown(key_up, true);
    EXPECT_EQ(doc.selection().cues(), (std::vector<size_t>{1, 2, 3}));
    doc.keydown(key_home);
    EXPECT_EQ(doc.qsel, 0);
    // Shift+End from cue 0 selects all five cues.
    doc.keydown(key_end, true);
    EXPECT_EQ(doc.selection().count(), 5u);
    // The empty row is never part of a selection.
    doc.selectcue(5, mode::only);
    EXPECT_TRUE(doc.selection().empty());
}

TEST_F(Rows, SelectionKeepsToTheShownCharacter) {
    // With SAM's filter on, select-all takes only SAM's cues, 1 and 3. Deleting them leaves no cue
    // to show, so viewcount becomes 0.
    doc.setcharfilter("SAM");
    doc.selectall();
    EXPECT_EQ(doc.selection().cues(), (std::vector<size_t>{1, 3}));
    doc.deletecues();
    EXPECT_EQ(nums(), (std::vector<std::string>{"101", "103", "105"}));
    EXPECT_EQ(doc.viewcount(), 0);
}

TEST_F(Rows, OperationsThatCannotBeDone) {
    doc.selectcue(2, mode::only);
    auto err = doc.splitcue();
    ASSERT_TRUE(err);
    EXPECT_EQ(*err, "Cue 103 has one line: a cue is split at the break between its lines.");
    // A single cue cannot be merged, so mergecues returns an error.
    EXPECT_TRUE(doc.mergecues());
    doc.selectcue(0, mode::only);
    EXPECT_FALSE(doc.movecues(false));
    doc.selectcue(4, mode::only);
    EXPECT_FALSE(doc.movecues(true));
    // Each of these is refused: 61 seconds, frame 25 at 25 frames a second, hour 25, a word, and
    // too few fields.
    for (const char* bad : {"01:00:61:00", "01:00:00:25", "25:00:00:00", "soon", "1:2"})
        EXPECT_TRUE(doc.insertat(bad)) << bad;
    // Frame 30 is out of range, so the out time is refused.
    EXPECT_TRUE(doc.setout(0, "01:00:02:30"));
    EXPECT_EQ(vxl(), lines(five));
    // None of the refused operations left an undo step.
    EXPECT_FALSE(doc.history.canundo());
}

// Numbers of cues put in: the one after their predecessor when free, a letter after it when not.
TEST_F(Rows, InsertedCuesTakeFreeNumbers) {
    doc.selectcue(4, mode::only);
    doc.insertcue(true); // after the last: 106
    doc.selectcue(0, mode::only);
    doc.insertcue(true); // between 101 and 102: 101A
    doc.insertcue(true); // after 101A: 101B
    EXPECT_EQ(nums(),
              (std::vector<std::string>{"101", "101A", "101B", "102", "103", "104", "105", "106"}));
}

TEST_F(Rows, FindCountsAndGoesRound) {
    const document::findquery nora{"nora"};
    doc.selectcue(0, mode::only);
    EXPECT_EQ(doc.countfound(nora).total, 3u);
    // at is the 1-based place of the selected cue among the matches: cue 0 is the first of cues 0,
    // 2 and 4.
    EXPECT_EQ(doc.countfound(nora).at, 1u);
    // Each findnext goes to the next matching cue, 0 to 2 to 4, and past the end wraps to 0.
    // Passing true searches backwards, so from 0 it goes to 4.
    ASSERT_TRUE(doc.findnext(nora));
    EXPECT_EQ(doc.qsel, 2);
    ASSERT_TRUE(doc.findnext(nora));
    ASSERT_TRUE(doc.findnext(nora));
    EXPECT_EQ(doc.qsel, 0) << "round the end";
    ASSERT_TRUE(doc.findnext(nora, true));
    EXPECT_EQ(doc.qsel, 4);
    EXPECT_EQ(doc.countfound(nora).at, 3u);
    // Numbers and both lines are looked in; case counts only when asked.
    EXPECT_EQ(doc.countfound({"SHUTTERS"}).total, 1u);
    EXPECT_EQ(doc.countfound({"SHUTTERS", true}).total, 0u);
    EXPECT_EQ(doc.countfound({"103"}).total, 1u);
    EXPECT_FALSE(doc.findnext({"missing"}));
    // A failed search leaves the selection where it was.
    EXPECT_EQ(doc.qsel, 4);
}

TEST_F(Rows, ReplaceOneThenFindsTheNext) {
    doc.selectcue(0, mode::only);
    const document::findquery o{"o", true};
    // All three 'o's in the selected cue are replaced, and the count is returned. Selection then
    // moves to cue 1, the next cue holding a case-sensitive 'o'.
    EXPECT_EQ(doc.replacefound(o, "0"), 3u); // "Stati0n f0ur", "are y0u there?"
    EXPECT_EQ(doc.qarray[0].qline1, "Stati0n f0ur");
    EXPECT_EQ(doc.qarray[0].qline2, "are y0u there?");
    EXPECT_EQ(doc.qsel, 1);
    // One undo takes back all three replacements.
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(vxl(), lines(five));
}

TEST_F(Rows, GoToANumberOrATime) {
    const struct {
        const char* what;
        int32_t cue;
    } cases[] = {
        {"104", 3}, {" 102 ", 1}, {"01:00:05:00", 2}, {"01:00:05:01", 3}, {"00:00:00:00", 0}};
    for (const auto& c : cases) {
        EXPECT_FALSE(doc.gotocue(c.what)) << c.what;
        EXPECT_EQ(doc.qsel, c.cue) << c.what;
    }
    // When nothing matches, gotocue returns a message naming what was asked for.
    EXPECT_EQ(doc.gotocue("999"), "No cue is numbered 999.");
    EXPECT_EQ(doc.gotocue("02:00:00:00"), "No cue starts at or after 02:00:00:00.");
}

} // namespace
