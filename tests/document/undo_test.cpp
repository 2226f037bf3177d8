// Undo and redo of every change the user makes to the cue list and its
// settings: each one undone gives back the list byte for byte (its ".vxl"
// text) with the settings it changed, and redone gives the changed state
// again; the modified mark follows the last read or saved list; the history
// stays within its bounds.
#include "config/config.hpp"
#include "document/document.hpp"
#include "output/vxlfile.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

using namespace tarvok;

namespace {

// Editors answered by script.
class scripted : public cueeditors {
public:
    std::deque<std::optional<std::string>> answers;
    bool conform = false;
    std::optional<std::string> keypad(const std::string&, vxsr::tcstd) override { return next(); }
    std::optional<std::string> textedit(const std::string&) override { return next(); }
    bool Chk4conform() override { return conform; }

private:
    std::optional<std::string> next() {
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected editor";
            return std::nullopt;
        }
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

// What a step may change, compared as a whole: the list as its file holds
// it, and every field of every cue besides.
struct snapshot {
    std::string vxl;
    cuelist list;
    std::string tcstart;
    int32_t frmrate;
    std::vector<std::string> rawrows;
    std::string title;
    std::string vxlpath;
    std::string source;
    bool operator==(const snapshot&) const = default;
};

// Three cues out of order, each with a character and a text piece.
constexpr const char* dialogue = "REEL 1\n"
                                 "103 MARY 10:00:20:00 10:00:22:00\nGood night\n"
                                 "101 JOHN 10:00:00:00 10:00:05:00\nHello there\n"
                                 "102 MARY 10:00:10:00 10:00:12:00\nHow are you\n";

class Undo : public ::testing::Test {
protected:
    config cfg;
    document doc{cfg};
    scripted ed;
    testsupport::tempdir tmp;

    void SetUp() override {
        cfg.putint("cuelen", 0);
        doc.VXimporttext("reel.txt", dialogue);
        doc.parselist();
        doc.kedit = true;
    }

    snapshot shot() const {
        return {vxltext(doc.qarray), doc.qarray, doc.tcstart,  doc.frmrate,
                doc.rawrows,         doc.title,  doc.vxlpath, doc.source};
    }

    std::string file(const std::string& name, const std::string& bytes) {
        const std::string path = tmp.path() + "/" + name;
        testsupport::writebytes(path, bytes);
        return path;
    }

    /// Edits a field; `answer` is what its editor gives (nothing: aborted).
    /// The io and GPO boxes have no editor.
    void edit(int32_t qsel, int32_t col, std::optional<std::string> answer, bool contextual = false) {
        doc.qsel = qsel;
        doc.colsel = col;
        if (col < colio || col > colgpo4) ed.answers.push_back(answer);
        doc.editkey(contextual, ed);
    }
};

TEST_F(Undo, EveryChangeUndoneAndRedoneRestoresItsState) {
    struct change {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<change> changes = {
        {"Edit Cue Number", [&] { edit(1, colnum, "201"); }},
        {"Edit In", [&] { edit(1, colin, "10:00:01:00"); }},
        {"Edit Out", [&] { edit(2, colout, "10:00:23:00"); }},
        {"GPO Enable", [&] { edit(0, colgpo3, std::nullopt); }},
        {"Edit Character", [&] { edit(0, colchar, "PAUL"); }},
        {"Edit Text", [&] { edit(2, coltext, "How are you?\nFine"); }},
        {"New Cue", [&] { edit(3, coltext, "A new line"); }},
        {"Conform",
         [&] {
             ed.conform = true;
             edit(1, colin, "10:00:00:10", true);
         }},
        {"Conform",
         [&] {
             doc.qsel = 0;
             doc.Conform(-25);
         }},
        {"Renumber", [&] { doc.krenumber_Action(); }},
        {"Sort", [&] { doc.sortlist(colin); }},
        {"Delete Cues",
         [&] {
             doc.selectcue(0, document::selectmode::only);
             doc.selectcue(1, document::selectmode::extend);
             doc.deletecues();
         }},
        {"Insert Cue", [&] { doc.insertcue(true); }},
        {"Insert Cue", [&] { ASSERT_FALSE(doc.insertat("10:00:11:00")); }},
        {"Edit Out", [&] { ASSERT_FALSE(doc.setout(1, "")); }},
        {"Edit Character", [&] { doc.settext(2, &cuedata::qchar, "PAUL"); }},
        {"Duplicate Cue", [&] { doc.duplicatecues(); }},
        {"Merge Cues",
         [&] {
             doc.selectall();
             ASSERT_FALSE(doc.mergecues());
         }},
        {"Move Down", [&] { ASSERT_TRUE(doc.movecues(true)); }},
        {"Cut", [&] { doc.cutcues(); }},
        {"Paste", [&] { ASSERT_FALSE(doc.pastecues("In\tLine 1\n10:00:30:00\tLate\n")); }},
        {"Replace", [&] { doc.replacefound({"good"}, "Fine"); }},
        {"Replace All", [&] { doc.replaceall({"MARY"}, "MAUD"); }},
        {"Build",
         [&] {
             doc.parse.out2 = !doc.parse.out2;
             doc.parselist();
         }},
        {"Parse", [&] { doc.applyticks({{1, role_char}, {2, role_line1}}); }},
        {"Import", [&] { doc.VXimporttext("other.txt", "7 10:00:00:00 10:00:01:00\nHi\n"); }},
        {"Import",
         [&] {
             ASSERT_FALSE(doc.loadtabfile(file("list.vxl", "9\t02:00:00:00\t\t\tOne\t\n")));
         }},
        {"Import",
         [&] {
             ASSERT_FALSE(doc.SRTimport(file("list.srt", "1\n00:00:01,000 --> 00:00:02,000\nHi\n")));
         }},
        // A session export brings its own frame rate and start.
        {"Import",
         [&] {
             ASSERT_FALSE(doc.importsession(testsupport::datafile("session/spotting_ndf.txt"), {}));
         }},
        {"Import",
         [&] {
             ASSERT_FALSE(doc.importcsv(testsupport::datafile("csv/spotting_comma.csv"),
                                        doctype::csv, {}));
         }},
        {"Timecode Start",
         [&] {
             ed.answers.push_back("03:00:00:00");
             doc.ktcstart_action(ed);
         }},
        {"Timecode Start", [&] { doc.fzero_Action(true); }},
        {"Frame Rate", [&] { doc.frmrate_Change(3); }},
    };
    for (const change& c : changes) {
        SCOPED_TRACE(c.name);
        SetUp();
        doc.tcstart = "10:00:00:00";
        const snapshot before = shot();
        c.run();
        const snapshot after = shot();
        ASSERT_NE(after, before) << "the change changed nothing";
        ASSERT_EQ(doc.history.undoname(), c.name);
        ASSERT_TRUE(doc.undo());
        EXPECT_EQ(shot(), before);
        EXPECT_EQ(doc.history.redoname(), c.name);
        ASSERT_TRUE(doc.redo());
        EXPECT_EQ(shot(), after);
        // And back again: a step can be taken any number of times.
        ASSERT_TRUE(doc.undo());
        EXPECT_EQ(shot(), before);
    }
}

TEST_F(Undo, StepsGoBackInOrderAndANewChangeDropsTheRedoSide) {
    const std::string start = vxltext(doc.qarray);
    edit(0, colnum, "A");
    const std::string one = vxltext(doc.qarray);
    edit(1, colnum, "B");
    doc.krenumber_Action();
    ASSERT_TRUE(doc.undo());
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(vxltext(doc.qarray), one);
    EXPECT_EQ(doc.qsel, 1) << "the selection goes to the cue put back";
    edit(2, colnum, "C");
    EXPECT_FALSE(doc.history.canredo());
    ASSERT_TRUE(doc.undo());
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(vxltext(doc.qarray), start);
    EXPECT_EQ(doc.history.undoname(), "Build");
}

TEST_F(Undo, WhatChangesNothingIsNoStep) {
    const size_t steps = doc.history.steps();
    edit(0, colnum, std::nullopt);  // the editor aborted
    edit(0, colnum, "103");         // the same text accepted
    edit(0, colio, std::nullopt);   // the "L" box
    doc.krenumber_Action();         // numbered as the list is
    doc.krenumber_Action();
    doc.frmrate_Change(doc.frmrate);
    ed.answers.push_back(doc.tcstart);
    doc.ktcstart_action(ed);
    EXPECT_EQ(doc.history.steps(), steps + 1); // the first renumber only
}

TEST_F(Undo, ModifiedFollowsTheListLastReadOrSaved) {
    const std::string path = tmp.path() + "/reel.vxl";
    EXPECT_TRUE(doc.modified()) << "a Build is not saved anywhere";
    ASSERT_FALSE(doc.save(path, protectedfile::keep));
    EXPECT_FALSE(doc.modified());
    EXPECT_EQ(doc.vxlpath, path);
    EXPECT_EQ(doc.title, "Cue List - reel.vxl");

    edit(0, colchar, "PAUL");
    EXPECT_TRUE(doc.modified());
    doc.undo();
    EXPECT_FALSE(doc.modified()) << "undone back to the saved list";
    doc.redo();
    EXPECT_TRUE(doc.modified());
    doc.undo();
    // Settings are not in the file: they leave the mark alone.
    doc.frmrate_Change(2);
    EXPECT_FALSE(doc.modified());

    // A file read is a saved list of its own; undoing the import brings back
    // the list before it, its file, title and saved state.
    edit(0, colchar, "PAUL");
    const std::string other = file("other.vxl", "9\t02:00:00:00\t\t\tOne\t\n");
    ASSERT_FALSE(doc.loadtabfile(other));
    EXPECT_FALSE(doc.modified());
    EXPECT_EQ(doc.vxlpath, other);
    EXPECT_EQ(doc.title, "Cue List - other.vxl");
    doc.undo();
    EXPECT_EQ(doc.vxlpath, path);
    EXPECT_EQ(doc.title, "Cue List - reel.vxl");
    EXPECT_TRUE(doc.modified());
    doc.undo();
    EXPECT_FALSE(doc.modified());
    doc.redo();
    doc.redo();
    EXPECT_EQ(doc.vxlpath, other);
    EXPECT_FALSE(doc.modified());

    // A text taken in has no cue-list file: "Save" will ask for one.
    doc.VXimporttext("new.txt", dialogue);
    EXPECT_EQ(doc.vxlpath, "");
    EXPECT_FALSE(doc.modified());
}

TEST_F(Undo, HistoryKeepsAtMostAHundredStepsAndItsBudget) {
    for (int i = 0; i < 150; ++i) edit(0, colnum, std::to_string(i));
    EXPECT_EQ(doc.history.steps(), undohistory::maxsteps);
    int undone = 0;
    while (doc.undo()) ++undone;
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(doc.qarray[0].qnum, "49");

    // Whole-list steps beyond the budget go, oldest first; the newest stays.
    doc.history.budget = 1;
    doc.krenumber_Action();
    edit(0, colnum, "X");
    doc.krenumber_Action();
    EXPECT_EQ(doc.history.steps(), 1u);
    EXPECT_EQ(doc.history.undoname(), "Renumber");
    EXPECT_GT(doc.history.bytes(), 0u);
}

TEST_F(Undo, SingleFieldEditsKeepOneCue) {
    document big(cfg);
    for (int i = 0; i < 10000; ++i) big.qarray.append(cuedata{});
    big.kedit = true;
    big.qsel = 5000;
    big.colsel = coltext;
    ed.answers.push_back("changed");
    big.editkey(false, ed);
    EXPECT_LT(big.history.bytes(), 1024u);
    big.krenumber_Action();
    EXPECT_GT(big.history.bytes(), 10000 * sizeof(cuedata));
}

TEST_F(Undo, AStepCountsTheTextsItsCuesView) {
    // Subtitles read from a file view its text; a step that keeps the list
    // keeps that text alive, and counts it.
    std::string srt;
    const std::string line(100, 'w');
    for (int i = 1; i <= 200; ++i)
        srt += std::to_string(i) + "\n00:00:01,000 --> 00:00:02,000\n" + line + "\n\n";
    ASSERT_FALSE(doc.SRTimport(file("long.srt", srt)));
    const size_t imported = doc.history.bytes();
    doc.sortlist(colnum); // "1", "10", "100", "101" ...: the whole list is kept
    EXPECT_GT(doc.history.bytes() - imported, 200 * line.size());
}

TEST_F(Undo, AnEmptyRowTurnedIntoACueGoesAgainWhenUndone) {
    const size_t count = doc.qarray.size();
    edit(static_cast<int32_t>(count), colnum, std::nullopt); // aborted: the new cue stays, empty
    ASSERT_EQ(doc.qarray.size(), count + 1);
    EXPECT_EQ(doc.history.undoname(), "New Cue");
    doc.undo();
    EXPECT_EQ(doc.qarray.size(), count);
    EXPECT_EQ(doc.qsel, static_cast<int32_t>(count)) << "the empty row is selected";
    doc.redo();
    EXPECT_EQ(doc.qarray.size(), count + 1);
}

TEST_F(Undo, NothingIsKeptWhileTheHistoryIsOff) {
    document quiet(cfg);
    quiet.history.enabled = false;
    quiet.VXimporttext("reel.txt", dialogue);
    quiet.parselist();
    quiet.krenumber_Action();
    EXPECT_FALSE(quiet.history.canundo());
    EXPECT_EQ(quiet.history.bytes(), 0u);
    EXPECT_TRUE(quiet.modified());
}

} // namespace

TEST_F(Undo, ListsInTheHistoryOutliveTheImportsTheyViewed) {
    // Each import reads a file whose text the new list views; the list it
    // replaces lives on in the history alone.
    const std::string built = vxltext(doc.qarray);
    ASSERT_FALSE(doc.SRTimport(file("a.srt", "1\n00:00:01,000 --> 00:00:02,000\n"
                                             "<i>The first subtitle</i>\n\n"
                                             "2\n00:00:03,000 --> 00:00:04,500\n"
                                             "A second, longer subtitle line\nand its second line\n")));
    const std::string subtitles = vxltext(doc.qarray);
    edit(1, coltext, "an edited line of text");
    const std::string edited = vxltext(doc.qarray);
    ASSERT_FALSE(doc.loadtabfile(file("b.vxl", "21\t03:00:00:00\t03:00:02:00\tANNA\tA line read from the file\t\n")));
    const std::string loaded = vxltext(doc.qarray);
    const std::string states[] = {built, subtitles, edited, loaded};
    for (int i = 2; i >= 0; --i) {
        ASSERT_TRUE(doc.undo());
        EXPECT_EQ(vxltext(doc.qarray), states[i]) << "undo to state " << i;
    }
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(doc.redo());
        EXPECT_EQ(vxltext(doc.qarray), states[i]) << "redo to state " << i;
    }
}

TEST(Swapcues, CuesTakenOutOfAListKeepTheTextsTheyView) {
    cuepatch patch{1, {}, {}};
    std::string taken;
    {
        cuelist list = parsevxl("1\t01:00:00:00\n2\tsecond cue's text\n3\tthird cue's text\n");
        taken = vxltext(list);
        swapcues(list, patch); // cut to one cue: the other two go into the patch
        ASSERT_EQ(list.size(), 1u);
    }
    cuelist fresh;
    swapcues(fresh, patch);
    EXPECT_EQ(vxltext(fresh), "\t\t\t\t\t\n" + taken.substr(taken.find('\n') + 1));
}
