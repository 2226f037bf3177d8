// Editing cues in the window: clicks and Return open the field editors, the
// conform question moves the later cues, the timecode start and "Default
// Zero", and the GPO definition list stored per frame-rate entry.
#include "scripteddialogs.hpp"
#include "support/tempdir.hpp"

#include "config/config.hpp"
#include "timecode/vxsr.hpp"
#include "ui/cuelistw.hpp"
#include "ui/gpodeflist.hpp"
#include "ui/keybd.hpp"
#include "ui/tcdisp.hpp"
#include "ui/texteditw.hpp"
#include "ui/vxkey.hpp"
#include "ui/windoweditors.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using tarvok::answer;
using tarvok::cuedata;
using tarvok::cuelistw;

/// The window's editors with the keypad and the text edit window answered by
/// script; the conform question still goes through the window's dialogs.
class scriptededitors : public tarvok::windoweditors {
public:
    using windoweditors::windoweditors;
    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> keypadshown;
    std::vector<vxsr::tcstd> keypadstds; ///< the counting standard each keypad was given
    std::vector<std::string> textshown;

    std::optional<std::string> keypad(const std::string& tc, vxsr::tcstd std) override {
        keypadshown.push_back(tc);
        keypadstds.push_back(std);
        return next("keypad", tc);
    }
    std::optional<std::string> textedit(const std::string& text) override {
        textshown.push_back(text);
        return next("text edit window", text);
    }

private:
    std::optional<std::string> next(const char* what, const std::string& shown) {
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected " << what << " showing \"" << shown << "\"";
            return std::nullopt;
        }
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

/// A plain click, or a right click that edits with the conform question
/// through the rows' context menu.
enum class click { plain, right };

class EditingTest : public ::testing::Test {
protected:
    tarvok::config cfg;
    testsupport::scripteddialogs dlg;
    scriptededitors ed{cfg, dlg};
    std::unique_ptr<cuelistw> w;
    QTimer guard; ///< closes a modal window a test failed to answer

    EditingTest() {
        guard.setSingleShot(true);
        guard.callOnTimeout([] {
            if (QWidget* m = QApplication::activeModalWidget()) m->hide();
        });
    }
    void TearDown() override { guard.stop(); }

    /// Opens the window; `scripted` installs the scripted editors.
    void open(bool scripted = true) {
        cfg.putbool("cueout", true);
        cfg.putbool("cuegpo", true);
        cfg.putbool("cuechar", true);
        w = std::make_unique<cuelistw>(cfg, dlg);
        if (scripted) w->seteditors(&ed);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }

    void load(const std::string& name) {
        dlg.openanswers.push_back(testsupport::datafile("editing/" + name));
        w->kvxl->click();
        ASSERT_EQ(w->ppan1->currentIndex(), 1);
    }

    /// The window opened on the ten-cue list, in edit mode.
    void openten(bool scripted = true) {
        open(scripted);
        load("ten.vxl");
        QTest::mousePress(w->Kedit, Qt::LeftButton);
        ASSERT_TRUE(w->Kedit->lit);
    }

    /// A mouse-down on field `col` of row control `row`.
    void clickfield(int row, int col, click how = click::plain) {
        tarvok::vxcue* r = w->vxcue1[static_cast<size_t>(row)];
        int x = 0;
        while (x < r->width() && r->columnat(x) != col) ++x;
        ASSERT_LT(x, r->width()) << "column " << col << " not shown";
        const Qt::MouseButton button = how == click::right ? Qt::RightButton : Qt::LeftButton;
        QTest::mouseClick(r, button, {}, QPoint(x + 2, 10));
        if (how == click::right) {
            ASSERT_TRUE(w->rowsmenu->isVisible());
            ASSERT_TRUE(w->EditConform->isVisible());
            w->rowsmenu->hide();
            w->EditConform->trigger();
        }
    }

    void key(Qt::Key k) { QTest::keyClick(w->box1, k); }

    const cuedata& cue(size_t i) { return w->doc.qarray.at(i); }

    /// Runs `answer` once the modal window it answers is up; the guard hides
    /// any modal window still open after five seconds.
    void answerlater(std::function<void()> answerit) {
        QTimer::singleShot(0, std::move(answerit));
        guard.start(5000);
    }
};

std::string plus(const std::string& tc, int32_t frames) {
    return vxsr::tcstrplusa(tc, frames, vxsr::tcstd::fps25);
}

// ---- Field editors ---------------------------------------------------------------

TEST_F(EditingTest, EachFieldEditsThroughItsEditor) {
    openten();
    struct edit {
        int col;
        std::optional<std::string> typed;
        std::string shown; ///< what the editor shows; empty: no editor opens
        std::function<std::string(const cuedata&)> field;
        std::string after;
    };
    const std::vector<edit> edits = {
        {tarvok::colnum, "3A", "3", [](const cuedata& q) { return q.qnum; }, "3A"},
        {tarvok::colnum, "", "3A", [](const cuedata& q) { return q.qnum; }, ""},
        {tarvok::colchar, "  Mary\n", "BEN", [](const cuedata& q) { return q.qchar; }, "  Mary\n"},
        {tarvok::coltext, std::nullopt, "Line 3", [](const cuedata& q) { return q.qline1; },
         "Line 3"},
        {tarvok::coltext, " Who? ", "Line 3", [](const cuedata& q) { return q.qline1; }, " Who? "},
        {tarvok::colin, "01:00:19:05", "01:00:18:00", [](const cuedata& q) { return q.qin; },
         "01:00:19:05"},
        {tarvok::colout, "01:00:21:10", "01:00:20:00", [](const cuedata& q) { return q.qout; },
         "01:00:21:10"},
        {tarvok::colgpo3, {}, "", [](const cuedata& q) { return std::to_string(q.gpoenab); }, "4"},
        {tarvok::colgpo1, {}, "", [](const cuedata& q) { return std::to_string(q.gpoenab); }, "5"},
        {tarvok::colgpo3, {}, "", [](const cuedata& q) { return std::to_string(q.gpoenab); }, "1"},
        {tarvok::colgpo4, {}, "", [](const cuedata& q) { return std::to_string(q.gpoenab); }, "9"},
        {tarvok::colio, {}, "", [](const cuedata& q) { return std::to_string(q.io); }, "1"},
    };
    for (const edit& e : edits) {
        SCOPED_TRACE("column " + std::to_string(e.col) + " shown " + e.shown);
        ed.keypadshown.clear();
        ed.textshown.clear();
        if (!e.shown.empty()) ed.answers.push_back(e.typed);
        clickfield(2, e.col);
        EXPECT_EQ(w->doc.qsel, 2);
        EXPECT_EQ(w->doc.colsel, e.col);
        EXPECT_TRUE(ed.answers.empty());
        const bool tc = e.col == tarvok::colin || e.col == tarvok::colout;
        const auto& shown = tc ? ed.keypadshown : ed.textshown;
        if (e.shown.empty()) {
            EXPECT_TRUE(ed.keypadshown.empty() && ed.textshown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0], e.shown);
        }
        EXPECT_EQ(e.field(cue(2)), e.after);
        // The row shows the edited cue at once.
        EXPECT_EQ(e.field(w->vxcue1[2]->q), e.after);
    }
    // The plain in and out edits both left their time as the keypad's default.
    EXPECT_EQ(w->doc.lasttc, "01:00:21:10");
    // Nothing else in the list moved.
    EXPECT_EQ(cue(1).qin, "01:00:14:00");
    EXPECT_EQ(cue(3).qin, "01:00:22:00");
    EXPECT_TRUE(dlg.questions.empty());
}

// The character pop-up counts the cues again after a rename, its undo and its redo.
TEST_F(EditingTest, CharacterPopupFollowsARenameAndItsUndo) {
    openten();
    const auto entries = [this] {
        QStringList e;
        for (int i = 0; i < w->charpop->count(); ++i) e << w->charpop->itemText(i);
        return e;
    };
    const QStringList loaded = entries();
    EXPECT_EQ(loaded, QStringList({"All characters", "ANNA (5)", "BEN (5)"}));
    const QStringList renamed({"All characters", "ANNA (5)", "BEN (4)", "CARL (1)"});
    ed.answers.push_back("CARL");
    clickfield(2, tarvok::colchar);
    EXPECT_EQ(entries(), renamed);
    w->EditUndo_Action();
    EXPECT_EQ(entries(), loaded);
    w->EditRedo_Action();
    EXPECT_EQ(entries(), renamed);
}

TEST_F(EditingTest, ClicksEditOnlyInEditMode) {
    openten();
    QTest::mousePress(w->Kedit, Qt::LeftButton);
    EXPECT_FALSE(w->Kedit->lit);
    clickfield(1, tarvok::colnum); // no editor may open
    clickfield(1, tarvok::colgpo2);
    key(Qt::Key_Return);
    EXPECT_EQ(cue(1).gpoenab, 0);
    EXPECT_EQ(w->doc.qsel, 1);
    EXPECT_EQ(w->doc.colsel, tarvok::colgpo2);

    QTest::mousePress(w->Kedit, Qt::LeftButton);
    ed.answers.push_back("Two");
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    key(Qt::Key_Left); // from GPO 2 back to the cue number
    EXPECT_EQ(w->doc.colsel, tarvok::colnum);
    key(Qt::Key_Return);
    EXPECT_EQ(cue(1).qnum, "Two");
    EXPECT_EQ(w->vxcue1[1]->q.qnum, "Two");
}

TEST_F(EditingTest, ReturnOnTheEmptyRowAppendsACue) {
    open();
    w->knew1->click();
    EXPECT_TRUE(w->Kedit->lit); // "NEW" starts in edit mode
    ed.answers.push_back("1");
    key(Qt::Key_Return);
    ASSERT_EQ(w->doc.qarray.size(), 1u);
    EXPECT_EQ(ed.textshown, std::vector<std::string>{"1"});

    key(Qt::Key_Down);
    EXPECT_EQ(w->doc.qsel, 1);
    ed.answers.push_back("Second");
    key(Qt::Key_Return);
    ASSERT_EQ(w->doc.qarray.size(), 2u);
    EXPECT_EQ(ed.textshown.back(), "2");
    EXPECT_EQ(cue(1).qnum, "Second");
    EXPECT_EQ(w->vxcue1[1]->q.qnum, "Second");

    // Aborting on the empty row still leaves the new cue with its number.
    key(Qt::Key_Down);
    ed.answers.push_back(std::nullopt);
    key(Qt::Key_Return);
    ASSERT_EQ(w->doc.qarray.size(), 3u);
    EXPECT_EQ(cue(2).qnum, "3");

    w->KNew->click();
    EXPECT_FALSE(w->Kedit->lit); // "Back" leaves edit mode
    EXPECT_EQ(w->ppan1->currentIndex(), 0);
}

TEST_F(EditingTest, LasttcFollowsOutTimesAndFillsEmptyInTimes) {
    openten();
    // Out time of cue 2: the keypad shows it; "Abort" keeps it as lasttc.
    ed.answers.push_back(std::nullopt);
    clickfield(1, tarvok::colout);
    EXPECT_EQ(ed.keypadshown, std::vector<std::string>{"01:00:16:00"});
    EXPECT_EQ(w->doc.lasttc, "01:00:16:00");
    EXPECT_EQ(cue(1).qout, "01:00:16:00");

    // Cue 7 has no out time: the keypad offers lasttc.
    ed.answers.push_back("01:00:36:12");
    clickfield(6, tarvok::colout);
    EXPECT_EQ(ed.keypadshown.back(), "01:00:16:00");
    EXPECT_EQ(cue(6).qout, "01:00:36:12");
    EXPECT_EQ(w->doc.lasttc, "01:00:36:12");

    // In time on the empty row: the new cue takes lasttc even when aborted.
    for (int i = 0; i < 5; ++i) key(Qt::Key_Down);
    EXPECT_EQ(w->doc.qsel, 10);
    key(Qt::Key_Left); // from the out time to the in time
    ASSERT_EQ(w->doc.colsel, tarvok::colin);
    ed.answers.push_back(std::nullopt);
    key(Qt::Key_Return);
    ASSERT_EQ(w->doc.qarray.size(), 11u);
    EXPECT_EQ(ed.keypadshown.back(), "01:00:36:12");
    EXPECT_EQ(cue(10).qin, "01:00:36:12");
    EXPECT_EQ(cue(10).qnum, "11");

    // A different text for the same frame count is not taken.
    ed.answers.push_back("01;00;36;12");
    key(Qt::Key_Return);
    EXPECT_EQ(cue(10).qin, "01:00:36:12");
}

// ---- Conform -----------------------------------------------------------------------

class ConformTest : public EditingTest {
protected:
    tarvok::cuelist before;

    /// A contextual edit of cue 5's in time, two seconds later, answered
    /// with `reply`, from the row that shows cue 5 now.
    void conformcue5(click how, answer reply) {
        before = w->doc.qarray;
        const int row = 4 - w->doc.liststart;
        ASSERT_GE(row, 0);
        ASSERT_LE(row, w->doc.pagestep);
        ASSERT_EQ(w->vxcue1[static_cast<size_t>(row)]->q.qnum, "5");
        ed.answers.push_back(plus(before[4].qin, 50));
        dlg.askanswers.push_back(reply);
        clickfield(row, tarvok::colin, how);
        EXPECT_EQ(ed.keypadshown.back(), "01:00:26:00");
        ASSERT_EQ(dlg.questions.size(), 1u);
        const tarvok::question& q = dlg.questions[0];
        EXPECT_EQ(q.message, "Do you want to Conform the list?");
        EXPECT_EQ(q.explanation, "Adjust all timecodes from here forward");
        EXPECT_EQ(q.action, "&Conform");
        EXPECT_EQ(q.icon, tarvok::dialogicon::caution);
        EXPECT_TRUE(q.cancel);
        EXPECT_TRUE(q.alternative.empty());
    }

    void expectconformed() {
        for (size_t i = 0; i < 10; ++i) {
            SCOPED_TRACE("cue " + std::to_string(i + 1));
            const int32_t d = i < 4 ? 0 : 50;
            EXPECT_EQ(cue(i).qin, plus(before[i].qin, d));
            EXPECT_EQ(cue(i).qout, before[i].qout.empty() ? "" : plus(before[i].qout, d));
        }
        EXPECT_EQ(cue(4).qin, "01:00:28:00");
        EXPECT_EQ(cue(9).qout, "01:00:50:00");
        EXPECT_EQ(w->doc.lasttc, "00:00:00:00");
        const int row = 4 - w->doc.liststart;
        EXPECT_EQ(w->vxcue1[static_cast<size_t>(row)]->q.qin, "01:00:28:00");
    }
};

TEST_F(ConformTest, ContextualClickConformsFromTheCueToTheEnd) {
    openten();
    conformcue5(click::right, answer::action);
    expectconformed();
}

TEST_F(ConformTest, ScrolledListConformsTheSameCues) {
    openten();
    w->resize(w->size() - QSize(0, 250));
    QTRY_COMPARE(w->content->height(), 346);
    ASSERT_GT(w->doc.pagestep, 0);
    ASSERT_LT(w->doc.pagestep, 9);
    for (int i = 0; i < 9; ++i) key(Qt::Key_Down);
    for (int i = 0; i < 4; ++i) key(Qt::Key_Up);
    ASSERT_EQ(w->doc.qsel, 5);
    ASSERT_GT(w->doc.liststart, 0);
    conformcue5(click::right, answer::action);
    expectconformed();
}

TEST_F(ConformTest, DeclinedConformSetsOnlyTheEditedCue) {
    openten();
    conformcue5(click::right, answer::cancel);
    for (size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE("cue " + std::to_string(i + 1));
        EXPECT_EQ(cue(i).qin, i == 4 ? "01:00:28:00" : before[i].qin);
        EXPECT_EQ(cue(i).qout, before[i].qout);
    }
    EXPECT_EQ(w->doc.lasttc, "00:00:00:00");
}

TEST_F(ConformTest, ConformWrapsOverMidnight) {
    open();
    load("midnight.vxl");
    QTest::mousePress(w->Kedit, Qt::LeftButton);
    ed.answers.push_back("01:00:00:00"); // two hours earlier
    dlg.askanswers.push_back(answer::action);
    clickfield(0, tarvok::colin, click::right);
    EXPECT_EQ(cue(0).qin, "01:00:00:00");
    EXPECT_EQ(cue(0).qout, "01:00:02:00");
    EXPECT_EQ(cue(1).qin, "23:00:00:00");
    EXPECT_EQ(cue(1).qout, "23:00:02:00");
    EXPECT_EQ(cue(2).qin, "");
    EXPECT_EQ(cue(2).qout, "");
}

// ---- Timecode start and "Default Zero" ------------------------------------------------

TEST_F(EditingTest, TimecodeStartOnTheKeypad) {
    open();
    w->knew1->click();
    ed.answers.push_back("10:00:00:05");
    QTest::mousePress(w->ktcstart, Qt::LeftButton);
    EXPECT_EQ(ed.keypadshown, std::vector<std::string>{"00:00:00:00"});
    EXPECT_EQ(w->ktcstart->caption, "10:00:00:05"); // taken as typed
    EXPECT_EQ(w->doc.tcstart, "10:00:00:05");
    ed.answers.push_back(std::nullopt);
    QTest::mousePress(w->ktcstart, Qt::LeftButton);
    EXPECT_EQ(ed.keypadshown.back(), "10:00:00:05");
    EXPECT_EQ(w->ktcstart->caption, "10:00:00:05");

    // The keypad steps frames in the standard of the frame-rate choice.
    w->frmrate->setCurrentIndex(7);
    emit w->frmrate->activated(7);
    ed.answers.push_back(std::nullopt);
    QTest::mousePress(w->ktcstart, Qt::LeftButton);
    using enum vxsr::tcstd;
    EXPECT_EQ(ed.keypadstds, (std::vector<vxsr::tcstd>{fps25, fps25, fps30drop}));
}

TEST_F(EditingTest, DefaultZeroAfterAParse) {
    cfg.putint("cuelen", 0);
    open();
    dlg.openanswers.push_back(testsupport::datafile("window/dialogue.txt"));
    w->ktext1->click();
    w->kok->click();
    ASSERT_EQ(w->ktcstart->caption, "10:00:00:00");
    QTest::mousePress(w->koptions, Qt::LeftButton);
    ASSERT_FALSE(w->tcbox->isHidden());
    w->fzero->click();
    EXPECT_TRUE(w->fzero->isChecked());
    EXPECT_EQ(w->ktcstart->caption, "00:00:00:00");
    EXPECT_TRUE(cfg.getbool("zerostart"));
    w->fzero->click();
    EXPECT_FALSE(w->fzero->isChecked());
    EXPECT_EQ(w->ktcstart->caption, "00:00:00:00");
    EXPECT_FALSE(cfg.getbool("zerostart"));
    EXPECT_TRUE(cfg.cfound());
}

// ---- GPO definitions -------------------------------------------------------------------

class GpoTest : public EditingTest {
protected:
    void SetUp() override {
        open();
        w->knew1->click();
        // The window keeps the key hidden and the list disabled; the list
        // works all the same once they are made available.
        w->kgpo->show();
        w->gpodef->setEnabled(true);
    }
    void gpokey() { QTest::mousePress(w->kgpo, Qt::LeftButton); }
    QTableWidgetItem* cell(int r, int c) { return w->gpodef->item(r, c); }

    /// Types into a cell through its editor; the edit is left open.
    void type(int r, int c, const QString& text) {
        w->gpodef->setCurrentCell(r, c);
        w->gpodef->editItem(cell(r, c));
        auto* editor = qobject_cast<QLineEdit*>(w->gpodef->indexWidget(w->gpodef->currentIndex()));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }
    void tick(int r, int c) { cell(r, c)->setCheckState(Qt::Checked); }
    void rate(int index) {
        w->frmrate->setCurrentIndex(index);
        emit w->frmrate->activated(index);
    }
};

TEST_F(GpoTest, ListIsBuiltHiddenAndDisabledWithItsColumns) {
    cuelistw fresh(cfg, dlg);
    EXPECT_TRUE(fresh.kgpo->isHidden());
    EXPECT_TRUE(fresh.gpodef->isHidden());
    EXPECT_FALSE(fresh.gpodef->isEnabled());

    tarvok::gpodeflist& g = *w->gpodef;
    ASSERT_EQ(g.columnCount(), 9);
    ASSERT_EQ(g.rowCount(), 8);
    const char* headings[9] = {"GPO", "Offset", "Duration", "In",         "1",
                               "2",   "3",      "4",        "Description"};
    const int widths[8] = {35, 60, 60, 20, 20, 20, 20, 20};
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(g.horizontalHeaderItem(c)->text().toStdString(), headings[c]);
        if (c < 8) {
            EXPECT_EQ(g.columnWidth(c), widths[c]) << c;
        }
        const Qt::ItemFlags f = g.item(0, c)->flags();
        EXPECT_EQ(bool(f & Qt::ItemIsEditable), c == 1 || c == 2 || c == 8) << c;
        EXPECT_EQ(bool(f & Qt::ItemIsUserCheckable), c >= 3 && c <= 7) << c;
    }
    EXPECT_TRUE(g.horizontalHeader()->stretchLastSection());
}

TEST_F(GpoTest, KeyShowsLoadsAndHidesStores) {
    gpokey();
    EXPECT_TRUE(w->kgpo->lit);
    EXPECT_FALSE(w->gpodef->isHidden());
    EXPECT_FALSE(w->koptions->isEnabled());
    EXPECT_EQ(w->box1->width(), 695 - 419 - 30);
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(cell(r, 0)->text(), QString::number(r + 1));
        EXPECT_EQ(cell(r, 1)->text(), "");
        EXPECT_EQ(w->gpodef->gpoenab2int(r), 0);
    }
    gpokey();
    EXPECT_FALSE(w->kgpo->lit);
    EXPECT_TRUE(w->gpodef->isHidden());
    EXPECT_TRUE(w->koptions->isEnabled());
    EXPECT_EQ(w->box1->width(), 695 - 20);
    // A first run stores empty definitions as zeros.
    for (int r = 1; r <= 8; ++r)
        EXPECT_EQ(cfg.getstring("gpodef0" + std::to_string(r)), "0\t0\t0\t") << r;
    EXPECT_EQ(cfg.getstring("gpodef11"), "");
}

TEST_F(GpoTest, RowsAreStoredAndLoadedPerFrameRateEntry) {
    gpokey();
    type(0, 1, "2:10");
    type(0, 2, "12");
    type(0, 8, "Door slam");
    tick(0, 3); // "In"
    tick(0, 5); // "2"
    tick(0, 7); // "4"
    EXPECT_EQ(w->gpodef->gpoenab2int(0), 21);
    type(3, 2, "1:00"); // the edit is still open: reading the rows takes it in
    EXPECT_EQ(w->gpodef->defs()[3].duration, "1:00");
    gpokey();
    EXPECT_EQ(cfg.getstring("gpodef01"), "60\t12\t21\tDoor slam");
    EXPECT_EQ(cfg.getstring("gpodef04"), "0\t25\t0\t");

    gpokey();
    EXPECT_EQ(cell(0, 1)->text(), "60");
    EXPECT_EQ(cell(0, 2)->text(), "12");
    EXPECT_EQ(cell(0, 8)->text(), "Door slam");
    EXPECT_EQ(cell(3, 2)->text(), "25");
    const Qt::CheckState expect[5] = {Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked,
                                      Qt::Checked};
    for (int f = 0; f < 5; ++f) EXPECT_EQ(cell(0, 3 + f)->checkState(), expect[f]) << f;

    // The entry selected when the list is hidden decides where it goes.
    rate(1); // "30 fps Non"
    type(1, 1, "2:10");
    gpokey();
    EXPECT_EQ(cfg.getstring("gpodef11"), "60\t12\t21\tDoor slam");
    EXPECT_EQ(cfg.getstring("gpodef12"), "70\t0\t0\t");
    EXPECT_EQ(cfg.getstring("gpodef01"), "60\t12\t21\tDoor slam");

    // "24.97 fps" counts 25 frames too, but has its own definitions.
    rate(4);
    gpokey();
    EXPECT_EQ(cell(0, 1)->text(), "");
    EXPECT_EQ(w->gpodef->gpoenab2int(0), 0);
    gpokey();
    rate(0);
    gpokey();
    EXPECT_EQ(cell(0, 1)->text(), "60");
    EXPECT_EQ(cell(1, 1)->text(), "0");
}

// ---- The real editors --------------------------------------------------------------------

TEST_F(EditingTest, RealKeypadAndTextWindowAnswer) {
    openten(false);
    std::string shown;
    answerlater([&] {
        tarvok::keybd& k = tarvok::keybd::instance(cfg);
        ASSERT_TRUE(k.isVisible());
        shown = k.poz->tcstr;
        for (int i = 0; i < 5; ++i) k.incpoz->click();
        QTest::mousePress(k.kok, Qt::LeftButton, {}, QPoint(20, 15));
    });
    clickfield(2, tarvok::colin);
    EXPECT_EQ(shown, "01:00:18:00");
    EXPECT_EQ(cue(2).qin, "01:00:18:05");
    EXPECT_EQ(w->doc.lasttc, "01:00:18:05");
    EXPECT_EQ(w->vxcue1[2]->q.qin, "01:00:18:05");

    answerlater([&] {
        tarvok::keybd& k = tarvok::keybd::instance(cfg);
        k.incpoz->click();
        QTest::mousePress(k.kabort, Qt::LeftButton, {}, QPoint(20, 15));
    });
    clickfield(2, tarvok::colin);
    EXPECT_EQ(cue(2).qin, "01:00:18:05");

    answerlater([&] {
        tarvok::texteditw& t = tarvok::texteditw::instance();
        ASSERT_TRUE(t.isVisible());
        shown = t.text();
        t.textw->selectAll();
        QTest::keyClicks(t.textw, " New words ");
        QTest::keyClick(t.textw, Qt::Key_Tab);
    });
    clickfield(2, tarvok::coltext);
    EXPECT_EQ(shown, "Line 3");
    EXPECT_EQ(cue(2).qline1, " New words ");
    EXPECT_EQ(dlg.questions.size(), 0u);
}

} // namespace
