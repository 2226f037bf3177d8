// The cue list page as an editor, driven as a user would: the row
// operations from their keys and menu items leave the ".vxl" file as
// expected and undo and redo take them back and forth; the clipboard; Find,
// Replace and Go to; the detail pane; the rows' widths and wrapping.
#include "windowfixture.hpp"

#include "output/vxlfile.hpp"
#include "support/files.hpp"
#include "support/fivecues.hpp"
#include "support/tools.hpp"
#include "ui/vxcue.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>

#include <functional>
#include <string>
#include <vector>

namespace {

using tarvok::cuelistw;

using testsupport::five;
using testsupport::lines;

// Each test calls openfive first; it shows the window and loads the five-cue list through the
// scripted open dialog, so the file path and the cue-list page are set before any key is sent.
class RowsTest : public testsupport::windowfixture {
protected:
    // The ".vxl" file written by openfive. saved() reads it back after Ctrl+S, so the comparisons
    // check what the window wrote to disk, not only what it holds in memory.
    std::string path;

    // The path must be queued as the open dialog's answer before kvxl is clicked. Without it,
    // scripteddialogs records a failure and returns an empty name. Focus goes to box1 last, so
    // later keys reach the rows.
    void openfive() {
        showwindow();
        path = file("five.vxl", lines(five));
        dlg.openanswers.push_back(path);
        w->kvxl->click();
        // The list page must be showing before any row key is sent.
        ASSERT_EQ(w->ppan1->currentIndex(), 1);
        w->box1->setFocus();
    }
    // Sends the key to box1 whatever widget has the focus, so row keys reach the list. The int is
    // cast to Qt::Key, so Qt::Key_* values pass straight through.
    void key(int k, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(w->box1, static_cast<Qt::Key>(k), mods);
    }
    /// The list as Ctrl+S writes it to its file.
    std::string saved() {
        // No save answer is queued here, so Ctrl+S must write to the opened file without asking; a
        // save dialog would be recorded as an unexpected one.
        key(Qt::Key_S, Qt::ControlModifier);
        return testsupport::slurp(path);
    }
};

// Each operation from its key or menu item, saved; then undone and redone.
TEST_F(RowsTest, EachOperationLeavesTheFileAsExpected) {
    // One row of the table: a label for SCOPED_TRACE, the keys that perform the operation, and the
    // file's lines expected afterwards.
    struct operation {
        const char* what;
        std::function<void()> run;
        std::vector<std::string> after;
        // Cut followed by paste gives 2 steps; undoing that many times must bring the file back to
        // the five original cues.
        int steps = 1; ///< the undo steps it takes
    };
    const std::vector<operation> operations = {
        {"delete 3 of 5",
         [this] {
             // From the first row, Down makes index 1 current. The two Shift+Down presses extend
             // the selection to indexes 1–3, so Delete leaves only five[0] and five[4].
             key(Qt::Key_Down);
             key(Qt::Key_Down, Qt::ShiftModifier);
             key(Qt::Key_Down, Qt::ShiftModifier);
             key(Qt::Key_Delete);
         },
         {five[0], five[4]}},
        {"insert before the first",
         [this] {
             // End and then Ctrl+Home return to the first row. Insert adds a blank cue before it,
             // expected as number "1" at 01:00:01:00 with empty fields.
             key(Qt::Key_End);
             key(Qt::Key_Home, Qt::ControlModifier);
             key(Qt::Key_Insert);
         },
         {"1\t01:00:01:00\t\t\t\t", five[0], five[1], five[2], five[3], five[4]}},
        {"duplicate",
         [this] {
             // End makes index 4 current. Ctrl+D adds its copy after it, expected as cue 106
             // running from 01:00:09:00 to 01:00:10:00.
             key(Qt::Key_End);
             key(Qt::Key_D, Qt::ControlModifier);
         },
         {five[0], five[1], five[2], five[3], five[4],
          "106\t01:00:09:00\t01:00:10:00\tNORA\tAlready done\t"}},
        {"split",
         [this] { w->EditSplit->trigger(); },
         {"101\t01:00:01:00\t01:00:01:11\tNORA\tStation four\t",
          "101A\t01:00:01:11\t01:00:02:00\tNORA\tare you there?\t", five[1], five[2], five[3],
          five[4]}},
        {"merge",
         [this] {
             // Down then Shift+Down selects indexes 1 and 2. The merged cue is expected to keep
             // the number 102, run from the first cue's In to the second cue's Out, and join the
             // roles as "SAM / NORA".
             key(Qt::Key_Down);
             key(Qt::Key_Down, Qt::ShiftModifier);
             w->EditMerge->trigger();
         },
         {five[0], "102\t01:00:03:00\t01:00:06:00\tSAM / NORA\tLoud and clear\tGood", five[3],
          five[4]}},
        {"move",
         [this] {
             // Two Down presses make index 2 current; Alt+Up moves it above index 1, so five[1]
             // and five[2] change places.
             key(Qt::Key_Down);
             key(Qt::Key_Down);
             key(Qt::Key_Up, Qt::AltModifier);
         },
         {five[0], five[2], five[1], five[3], five[4]}},
        {"cut and paste elsewhere",
         [this] {
             // Shift+Down from the first row selects indexes 0 and 1, and Ctrl+X removes them.
             // After End and Down, Ctrl+V is expected to put the pair after five[4].
             key(Qt::Key_Down, Qt::ShiftModifier);
             key(Qt::Key_X, Qt::ControlModifier);
             key(Qt::Key_End);
             key(Qt::Key_Down);
             key(Qt::Key_V, Qt::ControlModifier);
         },
         {five[2], five[3], five[4], five[0], five[1]},
         2},
        {"paste of spreadsheet rows",
         [this] {
             // Tab-separated text with a heading row and one data row. Only cue 201 is expected in
             // the result, placed before the first cue.
             QApplication::clipboard()->setText(
                 QStringLiteral("Cue\tTC In\tTC Out\tRole\tDialogue\n"
                                "201\t01:00:20:00\t01:00:21:00\tNORA\tLast one\n"));
             key(Qt::Key_V, Qt::ControlModifier);
         },
         {"201\t01:00:20:00\t01:00:21:00\tNORA\tLast one\t", five[0], five[1], five[2], five[3],
          five[4]}},
    };
    // SCOPED_TRACE names the failing operation in each message.
    for (const operation& op : operations) {
        SCOPED_TRACE(op.what);
        // Each pass rewrites five.vxl and reopens it. This matters because the previous pass saved
        // its result to that same file; without it the operations would pile up.
        openfive();
        op.run();
        EXPECT_EQ(saved(), lines(op.after));
        // Undo and redo go through the menu actions, the same path as the user's menu clicks.
        for (int i = 0; i < op.steps; ++i) w->menus.EditUndo->trigger();
        EXPECT_EQ(saved(), lines(five));
        for (int i = 0; i < op.steps; ++i) w->menus.EditRedo->trigger();
        EXPECT_EQ(saved(), lines(op.after));
        // None of the steps (operation, save, undo or redo) may show a message.
        EXPECT_TRUE(dlg.messages.empty());
    }
}

// Text with no cue rows is refused with a single message.
TEST_F(RowsTest, PasteOfGarbageIsRefused) {
    openfive();
    QApplication::clipboard()->setText(QStringLiteral("Call me back tomorrow\n"));
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_NE(dlg.messages[0].find("no cue rows"), std::string::npos);
    // vxltext gives the list as the file would hold it, so the list is checked without saving.
    EXPECT_EQ(tarvok::vxltext(w->doc.qarray), lines(five));
    // The last undo step is still the file's "Import", so the refused paste added no step.
    EXPECT_EQ(w->doc.history.undoname(), "Import");
}

// Rows copied from the list paste into a spreadsheet as its cells.
TEST_F(RowsTest, CopyPutsTabSeparatedRowsOnTheClipboard) {
    openfive();
    // Down makes cue 102 current, so the copy holds the heading row and that one row.
    key(Qt::Key_Down);
    key(Qt::Key_C, Qt::ControlModifier);
    // Rows are separated by CRLF. Only the first 7 heading cells and the first 6 data cells are
    // compared, so more columns may follow.
    const QStringList rows = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    ASSERT_GE(rows.size(), 2);
    EXPECT_EQ(rows[0].split('\t').mid(0, 7),
              QStringList({"Cue", "Character", "In", "Out", "Duration", "Line 1", "Line 2"}));
    EXPECT_EQ(
        rows[1].split('\t').mid(0, 6),
        QStringList({"102", "SAM", "01:00:03:00", "01:00:04:00", "00:00:01:00", "Loud and clear"}));
}

// The Edit menu's items act on the rows; with a text field focused, on its text.
TEST_F(RowsTest, EditMenuActsOnTheRowsOrTheFocusedField) {
    openfive();
    // Select All on the rows selects all five cues and marks each row widget; index 3 is checked
    // as a sample.
    w->menus.EditSelectAll->trigger();
    EXPECT_EQ(w->doc.selection().count(), 5u);
    EXPECT_TRUE(w->vxcue1[3]->marked);
    EXPECT_EQ(w->sselection->text(), "5 selected");
    // Clear empties the list, and one undo brings all five cues back.
    w->menus.EditClear->trigger();
    EXPECT_TRUE(w->doc.qarray.empty());
    w->menus.EditUndo->trigger();
    EXPECT_EQ(w->doc.qarray.size(), 5u);

    // With the detail field focused, the same menu actions work on its text: the current cue's
    // character "NORA" is selected and then erased, while the list keeps its five cues.
    w->dchar->setFocus();
    w->menus.EditSelectAll->trigger();
    EXPECT_EQ(w->dchar->selectedText(), "NORA");
    w->menus.EditClear->trigger();
    EXPECT_EQ(w->dchar->text(), "");
    EXPECT_EQ(w->doc.qarray.size(), 5u);
}

TEST_F(RowsTest, ShiftAndControlClicksSelect) {
    openfive();
    // Clicks at (20, 10) inside the row widget of the given index.
    auto clickrow = [&](int row, Qt::KeyboardModifiers mods) {
        QTest::mouseClick(w->vxcue1[static_cast<size_t>(row)], Qt::LeftButton, mods,
                          QPoint(20, 10));
    };
    clickrow(1, {});
    clickrow(3, Qt::ShiftModifier);
    // A click on 1 followed by a Shift-click on 3 selects 1 to 3. A Ctrl-click on 2 then removes
    // only that cue, leaving {1, 3}.
    EXPECT_EQ(w->doc.selection().cues(), (std::vector<size_t>{1, 2, 3}));
    clickrow(2, Qt::ControlModifier);
    EXPECT_EQ(w->doc.selection().cues(), (std::vector<size_t>{1, 3}));
    EXPECT_FALSE(w->vxcue1[2]->marked);
    EXPECT_TRUE(w->vxcue1[3]->marked);
    // A right click on a selected cue keeps the selection for the menu.
    QTest::mouseClick(w->vxcue1[1], Qt::RightButton, {}, QPoint(20, 10));
    // A right click shows rowsmenu. The EditConform item stays hidden outside edit mode.
    EXPECT_TRUE(w->rowsmenu->isVisible());
    EXPECT_FALSE(w->EditConform->isVisible()) << "editing is for edit mode";
    // The menu is hidden before Clear is triggered; the selection {1, 3} must survive it.
    w->rowsmenu->hide();
    EXPECT_EQ(w->doc.selection().cues(), (std::vector<size_t>{1, 3}));
    // Clearing the two selected cues leaves indexes 0, 2 and 4.
    w->menus.EditClear->trigger();
    EXPECT_EQ(tarvok::vxltext(w->doc.qarray), lines({five[0], five[2], five[4]}));
}

TEST_F(RowsTest, FindCountsAndSelects) {
    openfive();
    // Ctrl+F shows only the find row and puts the focus in its field.
    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(w->findbar->isVisible());
    EXPECT_FALSE(w->replacerow->isVisible());
    EXPECT_TRUE(w->findtext->hasFocus());
    QTest::keyClicks(w->findtext, "shutters"); // line 2 of cue 104
    // While no match is current, the count reads "1 cue". Return moves to the match at index 3,
    // and the count then reads "1 of 1".
    EXPECT_EQ(w->findcount->text(), "1 cue");
    QTest::keyClick(w->findtext, Qt::Key_Return);
    EXPECT_EQ(w->doc.qsel, 3);
    EXPECT_EQ(w->findcount->text(), "1 of 1");
    // Matching ignores case by default: "nora" is found in three cues. Next from index 3 goes to 4
    // ("3 of 3"), and Previous goes back to 2.
    w->findtext->setText(QStringLiteral("nora"));
    EXPECT_EQ(w->findcount->text(), "3 cues");
    w->findnextkey->click();
    EXPECT_EQ(w->doc.qsel, 4);
    EXPECT_EQ(w->findcount->text(), "3 of 3");
    w->findprev->click();
    EXPECT_EQ(w->doc.qsel, 2);
    // With Match case on, "nora" no longer matches "NORA".
    w->matchcase->setChecked(true);
    EXPECT_EQ(w->findcount->text(), "Not found");
    QTest::keyClick(w->findtext, Qt::Key_Escape);
    EXPECT_FALSE(w->findbar->isVisible());
}

TEST_F(RowsTest, ReplaceAllIsOneStep) {
    openfive();
    // Ctrl+H opens the bar with its replace row.
    key(Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(w->replacerow->isVisible());
    w->findtext->setText(QStringLiteral("NORA"));
    w->replacetext->setText(QStringLiteral("NORAH"));
    w->replaceallkey->click();
    // The three replacements in three cues form one undo step, named "Replace All".
    EXPECT_EQ(w->statusBar()->currentMessage(), "Replaced 3 times in 3 cues.");
    EXPECT_EQ(w->findcount->text(), "1 of 3");
    EXPECT_EQ(w->doc.qarray[4].qchar, "NORAH");
    EXPECT_EQ(w->menus.EditUndo->text(), "&Undo Replace All");
    // While the find field has the focus, Undo acts on the field's text, so the focus is moved to
    // the rows first.
    w->box1->setFocus(); // in the find field, Undo is the field's
    w->menus.EditUndo->trigger();
    EXPECT_EQ(tarvok::vxltext(w->doc.qarray), lines(five));
    // One at a time: the current cue's text, then on to the next.
    w->replaceone->click();
    EXPECT_EQ(w->doc.qarray[0].qchar, "NORAH");
    EXPECT_EQ(w->doc.qsel, 2);
}

TEST_F(RowsTest, GoToACueNumberOrATimecode) {
    openfive();
    // The three Ctrl+G presses take these answers in order.
    dlg.textanswers = {std::string("104"), std::string("01:00:04:10"), std::string("999")};
    key(Qt::Key_G, Qt::ControlModifier);
    // "104" selects the cue with that number (index 3). "01:00:04:10" selects the first cue
    // starting at or after that time (index 2). "999" only shows a message and leaves index 2
    // selected.
    EXPECT_EQ(w->doc.qsel, 3);
    EXPECT_EQ(dlg.textlabels.back(), "Cue number or timecode:");
    key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(w->doc.qsel, 2); // the first cue at or after it
    key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(w->doc.qsel, 2);
    EXPECT_EQ(dlg.messages, std::vector<std::string>{"No cue is numbered 999."});
}

// Every field of the current cue is typed in the detail pane; a timecode not
// valid at the list's rate is refused with a message.
TEST_F(RowsTest, DetailPaneEditsTheCurrentCue) {
    openfive();
    // Down makes cue 102 current; the detail fields show its text and its one-second duration.
    key(Qt::Key_Down);
    EXPECT_EQ(w->dline1->text(), "Loud and clear");
    EXPECT_EQ(w->dduration->text(), "00:00:01:00");
    // Each row is typed into a field and committed with Return. The row then gives cue 102's line
    // expected as the list's second line, with the changes carried over from the rows above.
    const struct {
        QLineEdit* field;
        const char* typed;
        std::string after;
    } edits[] = {
        {w->dline2, "Over", "102\t01:00:03:00\t01:00:04:00\tSAM\tLoud and clear\tOver"},
        {w->dchar, "SAMUEL", "102\t01:00:03:00\t01:00:04:00\tSAMUEL\tLoud and clear\tOver"},
        {w->din, "01:00:02:24", "102\t01:00:02:24\t01:00:04:00\tSAMUEL\tLoud and clear\tOver"},
        {w->din, "01:00:02:25", "102\t01:00:02:24\t01:00:04:00\tSAMUEL\tLoud and clear\tOver"},
        {w->dnum, "102A", "102A\t01:00:02:24\t01:00:04:00\tSAMUEL\tLoud and clear\tOver"},
    };
    // selectAll makes the typed text replace the field's contents instead of adding to them.
    for (const auto& e : edits) {
        SCOPED_TRACE(e.typed);
        e.field->setFocus();
        e.field->selectAll();
        QTest::keyClicks(e.field, e.typed);
        QTest::keyClick(e.field, Qt::Key_Return);
        // The substring skips five[0]'s line and compares cue 102's line only.
        EXPECT_EQ(tarvok::vxltext(w->doc.qarray).substr(lines({five[0]}).size(), e.after.size()),
                  e.after);
    }
    // Exactly one message is shown, the one for the refused timecode.
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_NE(dlg.messages[0].find("\"01:00:02:25\" is not a timecode at 25 frames"),
              std::string::npos);
    EXPECT_EQ(w->din->text(), "01:00:02:24");
}

// The heading's edges widen and narrow the fields; the widths are remembered.
TEST_F(RowsTest, ColumnsAreResizedAndRemembered) {
    openfive();
    tarvok::vxcue* h = w->headings;
    // The x position of the right edge of the heading's cue-number field, where the drag starts.
    const int edge = h->qnumright;
    QTest::mousePress(h, Qt::LeftButton, {}, QPoint(edge, 10));
    // The move event is built by hand so that it carries the held left button.
    QMouseEvent move(QEvent::MouseMove, QPointF(edge + 40, 10),
                     h->mapToGlobal(QPointF(edge + 40, 10)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(h, &move);
    QTest::mouseRelease(h, Qt::LeftButton, {}, QPoint(edge + 40, 10));
    EXPECT_EQ(w->vxcue1[0]->qnumright, edge + 40);
    // The new width is stored in the config; the other three widths stay 0.
    EXPECT_EQ(cfg.getstring("colwidths"), std::to_string(edge + 40) + ",0,0,0");
    EXPECT_TRUE(dlg.questions.empty()) << "a drag on an edge is no sort";
    // A second window built on the same config shows the remembered width.
    cuelistw again(cfg, dlg);
    again.show();
    EXPECT_EQ(again.vxcue1[0]->qnumright, edge + 40);
}

// With the character filter set, each output asks whether it is written of
// the whole list (the default) or of the cues shown, as "--character" does.
TEST_F(RowsTest, OutputsOfTheCharacterShown) {
    using tarvok::answer;
    // Each output has a name used in the question, a trigger, extra answers and a function that
    // turns its file into searchable text. Cue sheets are turned into text with pdftotext -layout.
    const struct {
        std::string what;
        std::function<void()> run;
        std::vector<answer> more; ///< answers after the first: "From Start"
        std::function<std::string(const std::string&)> text;
    } outputs[] = {
        {"CSV file", [this] { w->menus.FileExportCsv->trigger(); }, {},
         [](const std::string& b) { return b; }},
        {"MIDI file", [this] { w->kmidifile->click(); }, {answer::alternative},
         [](const std::string& b) { return b; }},
        {"cue sheets",
         [this] {
             // The sheet dialog is answered with a default choice.
             dlg.sheetanswers.push_back(tarvok::sheetchoice{});
             w->menus.FileExportSheets->trigger();
         },
         {},
         [](const std::string& b) {
             return testsupport::readback("pdftotext", {"-layout"}, b, "sheets.pdf");
         }},
    };
    openfive();
    // This acts as if the popup's entry at index 2 were chosen, which limits the view to 2 cues.
    emit w->charpop->activated(2); // SAM: cues 102 and 104
    ASSERT_EQ(w->doc.viewcount(), 2);
    for (const auto& o : outputs) {
        SCOPED_TRACE(o.what);
        for (const answer a : {answer::action, answer::alternative}) {
            // Clearing the questions makes questions[0] the first question of this pass.
            dlg.questions.clear();
            dlg.askanswers.push_back(a);
            for (const answer m : o.more) dlg.askanswers.push_back(m);
            const std::string out = path + ".out";
            // Each pass writes to the same ".out" file, replacing the previous output.
            dlg.saveanswers.push_back(out);
            o.run();
            ASSERT_FALSE(dlg.questions.empty());
            EXPECT_EQ(dlg.questions[0].message,
                      "Write the " + o.what +
                          " of the whole list, or of the 2 cues shown (SAM) only?");
            const std::string text = o.text(testsupport::slurp(out));
            // With alternative, only 102 and 104 may appear; with action, all five must.
            for (const char* cue : {"101", "102", "103", "104", "105"}) {
                const bool sam = cue == std::string("102") || cue == std::string("104");
                EXPECT_EQ(text.find(cue) != std::string::npos, sam || a == answer::action)
                    << cue << " in " << text;
            }
        }
    }
    // No output showed a message, and the filter left the list unchanged.
    EXPECT_TRUE(dlg.messages.empty());
    EXPECT_EQ(tarvok::vxltext(w->doc.qarray), lines(five));
}

} // namespace
