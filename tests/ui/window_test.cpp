// The cue-list window driven as a user would: buttons, keys, clicks in the
// rows, with every dialog answered by script.
#include "qttext.hpp"
#include "support/files.hpp"
#include "support/replacements.hpp"
#include "support/tempdir.hpp"
#include "support/tools.hpp"
#include "windowfixture.hpp"

#include "config/config.hpp"
#include "ui/cuelistw.hpp"
#include "ui/rawlistmodel.hpp"
#include "ui/sheetchoice.hpp"
#include "ui/vxkey.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

using tarvok::answer;
using tarvok::cuelistw;

// Reads in binary, so NUL bytes, CR LF pairs and a byte-order mark reach the comparison unchanged.
std::string readall(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Each helper queues its answer on the scripted dialogs before the click that opens the dialog, so
// the dialog takes that answer instead of waiting for a user.
class WindowTest : public testsupport::windowfixture {
protected:
    // Tests write cfg before calling this, because the window reads its settings when it opens.
    void open() { showwindow(); }

    std::string data(const std::string& name) { return testsupport::datafile("window/" + name); }

    // Keys go to the rows frame, which handles the moves of the selection.
    void key(Qt::Key k) { QTest::keyClick(w->box1, k); }

    // Queues the test list, then presses the text import button; its analysis runs but no Build
    // yet.
    void importdialogue() {
        dlg.openanswers.push_back(data("dialogue.txt"));
        w->ktext1->click();
    }

    // Import followed by Build. Later tests rely on the three cues 101, 102 and 103 it makes.
    void build() {
        importdialogue();
        w->kok->click();
    }

    // The path is queued first, so the open dialog of the vxl button returns it.
    void loadvxl(const std::string& path) {
        dlg.openanswers.push_back(path);
        w->kvxl->click();
    }
};

// The layout as designed, with the detail pane below the rows hidden.
TEST_F(WindowTest, ControlsStandWhereTheLayoutPutsThem) {
    // With the detail pane hidden, the rows frame takes the whole height, and the rectangles below
    // assume that.
    cfg.putbool("cuedetails", false);
    open();
    EXPECT_EQ(w->content->size(), QSize(695, 596));
    EXPECT_EQ(testsupport::showntitle(*w), "Cue List");
    EXPECT_EQ(w->ppan1->currentIndex(), 0);
    struct place {
        QWidget* control;
        QRect rect;
    };
    // Rectangles are in the coordinates of the window's content, as rootrect gives them. Rows are
    // 34 apart from y 104, so row 12 sits at 104 + 12 * 34 = 512.
    const std::vector<place> places = {
        {w->ppan1, {6, 4, 677, 578}},         {w->GroupBox5, {13, 6, 666, 56}},
        {w->ktext1, {24, 31, 60, 22}},        {w->kpdf, {96, 31, 60, 22}},
        {w->kvxl, {168, 31, 60, 22}},         {w->knew1, {280, 31, 60, 22}},
        {w->ksrt, {593, 31, 60, 22}},         {w->cuelen[2], {33, 127, 45, 20}},
        {w->fyear, {105, 103, 95, 20}},       {w->tcformat, {277, 89, 123, 20}},
        {w->out2, {284, 118, 110, 31}},       {w->lprefix, {455, 86, 75, 22}},
        {w->kok, {593, 79, 70, 65}},          {w->rawlb, {6, 164, 673, 418}},
        {w->GroupBox8, {420, 63, 163, 53}},   {w->encoding, {428, 86, 147, 22}},
        {w->KNew, {19, 10, 57, 22}},          {w->kparse, {19, 38, 60, 25}},
        {w->lkey, {88, 25, 32, 20}},          {w->frmrate, {115, 28, 123, 20}},
        {w->ktcstart, {278, 28, 105, 23}},    {w->kmidifile, {428, 10, 60, 51}},
        {w->Kedit, {515, 10, 60, 25}},        {w->krenumber, {515, 38, 60, 25}},
        {w->koptions, {601, 38, 57, 22}},     {w->box1, {19, 78, 655, 499}},
        {w->ScrollBar1, {654, 84, 16, 490}},  {w->headings, {23, 80, 627, 24}},
        {w->vxcue1[0], {23, 104, 627, 40}},   {w->vxcue1[12], {23, 512, 627, 40}},
        {w->parselist1, {25, 390, 456, 174}}, {w->gpodef, {264, 82, 419, 172}},
        {w->dispsel[3], {550, 161, 100, 20}}, {w->Fmidinote, {550, 303, 100, 20}},
    };
    // On failure the class and object name show which control moved.
    for (const auto& p : places)
        EXPECT_EQ(w->anchor.rootrect(p.control), p.rect)
            << p.control->metaObject()->className() << " " << p.control->objectName().toStdString();

    // Initial states and captions.
    EXPECT_EQ(w->fyear->text().toStdString(), w->doc.buildopts.syear + " lines");
    EXPECT_EQ(w->kparse->caption, "Parse");
    EXPECT_EQ(w->ktcstart->caption, "00:00:00:00");
    EXPECT_TRUE(w->ktcstart->lit);
    EXPECT_TRUE(w->kgpo->isHidden());
    EXPECT_TRUE(w->dispsel[2]->isHidden());
    EXPECT_TRUE(w->dispBox->isHidden());
    EXPECT_TRUE(w->GroupBox2->isHidden());
    EXPECT_FALSE(w->gpodef->isEnabled());
    EXPECT_EQ(w->frmrate->count(), 8);
    EXPECT_EQ(w->frmrate->itemText(7), "29.97fps Drop");
    EXPECT_EQ(w->tcformat->currentText(), "");
    // Rows start at 104 and are 40 high. The frame ends at 78 + 499 = 577, so row 12 (512 + 40 =
    // 552) fits and row 13 (546 + 40 = 586) does not. The page step is therefore 12, the index of
    // the last row shown.
    EXPECT_EQ(w->ScrollBar1->pageStep(), 12);
    EXPECT_EQ(w->doc.pagestep, 12);
    // Rows 0 to 12 are shown and 13 to 20 are hidden.
    for (int i = 0; i < 21; ++i) EXPECT_EQ(w->vxcue1[static_cast<size_t>(i)]->isHidden(), i > 12);
}

TEST_F(WindowTest, ControlsFollowTheirAnchorsOnResize) {
    cfg.putbool("cuedetails", false);
    open();
    // Growing by 105 by 104 takes the content from 695 by 596 to 800 by 700. Controls anchored
    // right or bottom grow or move by that much, for example the rows frame going from 655 by 499
    // to 760 by 603. Left-anchored ones such as the subtitle button stay put.
    const QSize grow(105, 104);
    w->resize(w->size() + grow);
    QTRY_COMPARE(w->content->size(), QSize(800, 700));
    EXPECT_EQ(w->anchor.rootrect(w->ppan1), QRect(6, 4, 782, 682));
    EXPECT_EQ(w->anchor.rootrect(w->GroupBox5), QRect(13, 6, 771, 56));
    EXPECT_EQ(w->anchor.rootrect(w->ksrt), QRect(593, 31, 60, 22));
    EXPECT_EQ(w->anchor.rootrect(w->rawlb), QRect(6, 164, 778, 522));
    EXPECT_EQ(w->anchor.rootrect(w->box1), QRect(19, 78, 760, 603));
    EXPECT_EQ(w->anchor.rootrect(w->ScrollBar1), QRect(759, 84, 16, 594));
    EXPECT_EQ(w->anchor.rootrect(w->headings).width(), 732);
    EXPECT_EQ(w->anchor.rootrect(w->vxcue1[0]), QRect(23, 104, 732, 40));
    EXPECT_EQ(w->anchor.rootrect(w->parselist1), QRect(25, 494, 561, 174));
    EXPECT_EQ(w->anchor.rootrect(w->dispBox).topLeft(), QPoint(643, 78));
    EXPECT_EQ(w->anchor.rootrect(w->gpodef).topLeft(), QPoint(369, 82));
    // More rows fit the taller frame: tops 104 + 34 i, 40 high, below 681.
    EXPECT_EQ(w->doc.pagestep, 15);
    EXPECT_FALSE(w->vxcue1[15]->isHidden());
    EXPECT_TRUE(w->vxcue1[16]->isHidden());

    // At 150 high no row fits at all, and the page step drops to -1.
    w->resize(w->size() - QSize(0, 550));
    QTRY_COMPARE(w->content->height(), 150);
    EXPECT_EQ(w->doc.pagestep, -1);
}

TEST_F(WindowTest, SettingsAreReadAtOpening) {
    struct stored {
        int cuelen;
        int selected;
    };
    // The stored cue length picks the radio button of that index: 2 picks the third and 0 the
    // first. 7 has no button, so none is ticked.
    for (auto [len, selected] : std::vector<stored>{{2, 2}, {0, 0}, {7, -1}}) {
        tarvok::config store;
        store.putint("cuelen", len);
        store.putbool("zerostart", true);
        store.putbool("cueout", true);
        cuelistw win(store, dlg);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(win.cuelen[static_cast<size_t>(i)]->isChecked(), i == selected) << len;
        EXPECT_TRUE(win.fzero->isChecked());
        EXPECT_TRUE(win.Fmidinote->isChecked()); // no stored "midinote": the cue notes are written
        EXPECT_TRUE(win.dispsel[1]->isChecked());
        EXPECT_FALSE(win.dispsel[3]->isChecked());
        EXPECT_EQ(store.getint("cuelen"), len); // opening does not rewrite the choice
    }
    // Without a stored cue length no button is ticked.
    tarvok::config empty;
    cuelistw win(empty, dlg);
    for (auto* b : win.cuelen) EXPECT_FALSE(b->isChecked());
    // A stored "Note On/Off" keeps its meaning.
    tarvok::config nonotes;
    nonotes.putbool("midinote", false);
    cuelistw off(nonotes, dlg);
    EXPECT_FALSE(off.Fmidinote->isChecked());
    EXPECT_FALSE(off.doc.midinote);
}

// The encoding pop-up is the choice for the file shown: changing it reads
// that file again (one undo step), the next file starts from Automatic, and
// so does every run, whatever an older version stored.
TEST_F(WindowTest, EncodingChoiceIsTheFileShownsAndRereadsIt) {
    // The stored 3 is ignored at opening, and the checks at the end show it is never written
    // either.
    cfg.putint("kencoding", 3);
    cfg.putint("cuelen", 0);
    open();
    EXPECT_EQ(w->encoding->currentText(), "Automatic");
    EXPECT_EQ(w->encoding->count(), static_cast<int>(tarvok::encodinglist.size()));
    // The name must be found past index 0, the entry "Automatic". As a fatal assertion inside a
    // lambda, a failure returns from the lambda only. setCurrentIndex alone does not emit
    // activated, which Qt sends for user choices, so it is emitted by hand.
    const auto choose = [&](const char* name) {
        const int at = w->encoding->findText(QString::fromLatin1(name));
        ASSERT_GT(at, 0) << name;
        w->encoding->setCurrentIndex(at);
        emit w->encoding->activated(at);
    };
    // With no file shown, the choice is for the next one. Byte 0xEB is "Î"
    // in Mac Roman and "ë" in Windows ANSI.
    choose("MacRoman");
    const std::string list = tmp.path() + "/list.txt";
    testsupport::writebytes(list, "101 JOHN 10:00:00:00\nA\xEB\n");
    dlg.openanswers.push_back(list);
    w->ktext1->click();
    EXPECT_EQ(w->doc.rawrows.at(1), "A\u00CE");
    EXPECT_EQ(w->sencoding->text(), "Encoding: MacRoman");
    // Built, then read again in another encoding: the cues are built again.
    w->kok->click();
    EXPECT_EQ(w->doc.qarray.at(0).qline1, "|JOHN|A\u00CE");
    choose("windows-1252");
    EXPECT_EQ(w->doc.rawrows.at(1), "A\u00EB");
    EXPECT_EQ(w->doc.qarray.at(0).qline1, "|JOHN|A\u00EB");
    EXPECT_EQ(w->sencoding->text(), "Encoding: windows-1252");
    EXPECT_EQ(w->menus.EditUndo->text(), "&Undo Encoding");
    w->menus.EditUndo->trigger();
    EXPECT_EQ(w->doc.qarray.at(0).qline1, "|JOHN|A\u00CE");
    EXPECT_EQ(w->encoding->currentText(), "MacRoman");

    // The next file is read as found.
    const std::string subs = tmp.path() + "/subs.srt";
    testsupport::writebytes(subs, "1\n00:00:01,000 --> 00:00:02,000\nCaf\xC3\xA9\n");
    dlg.openanswers.push_back(subs);
    // The question answered here asks whether to save the current Build; the alternative declines.
    dlg.askanswers.push_back(answer::alternative); // the Build is not saved
    w->ksrt->click();
    EXPECT_EQ(w->encoding->currentText(), "Automatic");
    EXPECT_EQ(w->doc.qarray.at(0).qline1, "Caf\u00E9");
    choose("windows-1252");
    EXPECT_EQ(w->doc.qarray.at(0).qline1, "Caf\u00C3\u00A9");
    EXPECT_TRUE(dlg.messages.empty());
    EXPECT_EQ(cfg.getint("kencoding"), 3) << "the choice is not stored";
}

// The text import offers the file dialog one type only, puts the file name in the title, and fills
// the raw list without building.
TEST_F(WindowTest, TextFileBuildsIntoRows) {
    cfg.putint("cuelen", 0);
    open();
    importdialogue();
    ASSERT_EQ(dlg.opentypes.size(), 1u);
    EXPECT_EQ(dlg.opentypes[0], "text/plain");
    EXPECT_TRUE(dlg.messages.empty());
    EXPECT_EQ(testsupport::showntitle(*w), "Cue List - dialogue.txt");
    EXPECT_EQ(w->rawmodel->rowCount(), 7);
    EXPECT_EQ(w->rawmodel->data(w->rawmodel->index(1)).toString(),
              "101 JOHN 10:00:00:00 10:00:05:00");
    // The analysis' findings are shown in the options.
    EXPECT_EQ(w->tcformat->currentText(), "HH:MM:SS:FF");
    EXPECT_FALSE(w->out2->isChecked());
    EXPECT_EQ(w->ktcstart->caption, "10:00:00:00");
    // A background marks the rows the analysis took as cues; the header row 0 has none.
    EXPECT_TRUE(w->rawmodel->data(w->rawmodel->index(1), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(w->rawmodel->data(w->rawmodel->index(0), Qt::BackgroundRole).isValid());

    w->kok->click();
    EXPECT_EQ(w->ppan1->currentIndex(), 1);
    EXPECT_FALSE(w->kparse->isHidden());
    ASSERT_EQ(w->doc.qarray.size(), 3u);
    EXPECT_EQ(w->vxcue1[0]->q.qnum, "101");
    EXPECT_EQ(w->vxcue1[0]->q.qin, "10:00:00:00");
    EXPECT_EQ(w->vxcue1[0]->q.qline1, "|JOHN|Hello there");
    EXPECT_EQ(w->vxcue1[2]->q.qline1, "|JOHN|Fine thanks");
    // Rows past the last cue hold an empty cuedata, and the scroll bar's maximum is the last cue's
    // index, 2.
    EXPECT_EQ(w->vxcue1[3]->q, tarvok::cuedata{});
    EXPECT_TRUE(w->vxcue1[0]->sel);
    EXPECT_EQ(w->ScrollBar1->maximum(), 2);
    EXPECT_EQ(w->rawmodel->rowCount(), 8); // the Build adds a row " "
}

// Clicking raw row 3 moves the start of the analysis there, so the Build skips cue 101 and begins
// at 102.
TEST_F(WindowTest, RawRowClickStartsTheAnalysisThere) {
    cfg.putint("cuelen", 0);
    open();
    importdialogue();
    const QRect r = w->rawlb->visualRect(w->rawmodel->index(3));
    QTest::mouseClick(w->rawlb->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(w->doc.rawsel.first(), 3);
    w->kok->click();
    ASSERT_FALSE(w->doc.qarray.empty());
    EXPECT_EQ(w->doc.qarray[0].qnum, "102");
}

// A click on a raw row below the first cue used to leave the cues above out
// of the Build without a word. The raw list marks where the Build starts,
// the status bar says what was left out, and Undo or a click on the message
// gives every cue back.
TEST_F(WindowTest, ABuildBelowTheFirstCueSaysWhatItLeftOut) {
    // The start defaults to row 1, after the header; after the click it is row 3 and that row
    // carries a decoration.
    cfg.putint("cuelen", 0);
    open();
    importdialogue();
    EXPECT_EQ(w->rawmodel->startrow(), 1);
    const QRect r = w->rawlb->visualRect(w->rawmodel->index(3));
    QTest::mouseClick(w->rawlb->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(w->rawmodel->startrow(), 3);
    EXPECT_FALSE(w->rawmodel->data(w->rawmodel->index(3), Qt::DecorationRole).isNull());
    w->kok->click();
    ASSERT_EQ(w->doc.qarray.size(), 2u);
    EXPECT_FALSE(w->sleftout->isHidden());
    // Row index 3 is shown as row 4, counting from one. Rows 0 to 2 above it are the "3 rows", and
    // they held the one cue, 101.
    EXPECT_EQ(w->sleftout->text(), "The Build left out 1 cue in the 3 rows above row 4, where it "
                                   "started. Click to build every row.");
    // Undo goes to the Build of every row rather than back to the empty list; Redo returns to the
    // partial Build. A click on the message rebuilds all rows too.
    w->menus.EditUndo->trigger();
    EXPECT_EQ(w->doc.qarray.size(), 3u) << "Undo gives the Build of every row";
    EXPECT_TRUE(w->sleftout->isHidden());
    w->menus.EditRedo->trigger();
    EXPECT_EQ(w->doc.qarray.size(), 2u);
    w->sleftout->click();
    EXPECT_EQ(w->doc.qarray.size(), 3u);
    EXPECT_EQ(w->doc.qarray[0].qnum, "101");
}

// The parse key acts on mouse down, so a press toggles it. While the grid is shown, the scroll bar
// is disabled.
TEST_F(WindowTest, ParseTemplateSplitsEveryCue) {
    cfg.putint("cuelen", 0);
    open();
    build();
    QTest::mousePress(w->kparse, Qt::LeftButton);
    EXPECT_TRUE(w->kparse->lit);
    EXPECT_FALSE(w->parselist1->isHidden());
    EXPECT_FALSE(w->ScrollBar1->isEnabled());
    // Grid rows are the parts of each cue, numbered from 1 in the vertical header; column 5 shows
    // the part's text.
    EXPECT_EQ(w->parselist1->item(1, 5)->text(), "JOHN");
    EXPECT_EQ(w->parselist1->verticalHeaderItem(1)->text(), "1"); // as "--template" counts
    EXPECT_FALSE(w->parselist1->verticalHeader()->isHidden());
    EXPECT_EQ(w->parselist1->item(2, 5)->text(), "Hello there");
    w->parselist1->item(1, 1)->setCheckState(Qt::Checked);
    w->parselist1->item(2, 2)->setCheckState(Qt::Checked);
    QTest::mousePress(w->kparse, Qt::LeftButton);
    EXPECT_FALSE(w->kparse->lit);
    EXPECT_TRUE(w->parselist1->isHidden());
    EXPECT_TRUE(w->ScrollBar1->isEnabled());
    EXPECT_EQ(w->vxcue1[1]->q.qchar, "MARY");
    EXPECT_EQ(w->vxcue1[1]->q.qline1, "How are you");
    EXPECT_EQ(w->vxcue1[2]->q.qchar, "JOHN");

    // Back leaves the page and unlights the keys.
    QTest::mousePress(w->kparse, Qt::LeftButton);
    w->KNew->click();
    EXPECT_EQ(w->ppan1->currentIndex(), 0);
    EXPECT_FALSE(w->kparse->lit);
    EXPECT_TRUE(w->parselist1->isHidden());
    EXPECT_TRUE(w->ScrollBar1->isEnabled());
}

// A list built without a template: the bar above the rows proposes the one
// its first cues suggest; "Apply" splits, "Change..." shows it in the grid.
TEST_F(WindowTest, FirstListProposesItsTemplate) {
    // The proposal bar appears only after a Build made without a template. The character pop-up
    // stays hidden until a template has split the cues.
    cfg.putint("cuelen", 0);
    open();
    build();
    EXPECT_FALSE(w->proposalbar->isHidden());
    EXPECT_TRUE(w->charpop->isHidden());
    EXPECT_EQ(w->proposaltext->text(), "Apply the template Character=1, Line 1=2?");
    w->kproposalapply->click();
    EXPECT_TRUE(w->proposalbar->isHidden());
    EXPECT_FALSE(w->charpop->isHidden());
    EXPECT_EQ(w->vxcue1[1]->q.qchar, "MARY");
    EXPECT_EQ(w->vxcue1[1]->q.qline1, "How are you");
}

// "Change..." opens the grid with the proposal's ticks already set; row 3 in column 3 is not part
// of it, so it stays unticked.
TEST_F(WindowTest, ProposedTemplateCanBeChanged) {
    cfg.putint("cuelen", 0);
    open();
    build();
    ASSERT_FALSE(w->proposalbar->isHidden());
    w->kproposalchange->click();
    EXPECT_TRUE(w->proposalbar->isHidden()) << "the grid shows the proposal instead";
    EXPECT_TRUE(w->kparse->lit);
    EXPECT_EQ(w->parselist1->item(1, 1)->checkState(), Qt::Checked);
    EXPECT_EQ(w->parselist1->item(2, 2)->checkState(), Qt::Checked);
    EXPECT_EQ(w->parselist1->item(3, 3)->checkState(), Qt::Unchecked);
    QTest::mousePress(w->kparse, Qt::LeftButton);
    EXPECT_EQ(w->vxcue1[2]->q.qchar, "JOHN");
    EXPECT_EQ(w->vxcue1[2]->q.qline1, "Fine thanks");
}

// The new-list button opens the rows page with the edit key lit.
TEST_F(WindowTest, KeyboardMovesTheSelection) {
    open();
    w->knew1->click();
    EXPECT_EQ(w->ppan1->currentIndex(), 1);
    EXPECT_TRUE(w->Kedit->lit);
    // Empty list: the empty row stays selected with its field lit.
    key(Qt::Key_Down);
    key(Qt::Key_Up);
    EXPECT_EQ(w->doc.qsel, 0);
    EXPECT_TRUE(w->vxcue1[0]->sel);
    EXPECT_EQ(w->lkey->text(), "30 Up");

    // The five empty cues take positions 0 to 4, so eight Downs stop at 5, the empty position
    // after them.
    for (int i = 0; i < 5; ++i) w->doc.Addempty();
    w->loadlist();
    for (int i = 0; i < 8; ++i) key(Qt::Key_Down);
    EXPECT_EQ(w->doc.qsel, 5);
    EXPECT_EQ(w->ScrollBar1->value(), 4); // the scroll bar's maximum is still the old list's
    EXPECT_EQ(w->lkey->text(), "31 Down");
    key(Qt::Key_PageUp);
    EXPECT_EQ(w->doc.qsel, 0);
    key(Qt::Key_PageDown);
    EXPECT_EQ(w->doc.qsel, 5);

    // Tab goes field by field and wraps to the next cue.
    key(Qt::Key_PageUp);
    // Tab from column 8 goes to 9, the text; from 9 it wraps to column 0 of the next cue.
    w->doc.colsel = 8;
    key(Qt::Key_Tab);
    EXPECT_EQ(w->doc.colsel, 9);
    key(Qt::Key_Tab);
    EXPECT_EQ(w->doc.colsel, 0);
    EXPECT_EQ(w->doc.qsel, 1);
    EXPECT_EQ(w->lkey->text(), "9 Tab");

    // Fields that are not shown are skipped: with no stored display options
    // only the number, the in time and the text are shown.
    w->doc.colsel = 1;
    key(Qt::Key_Right);
    EXPECT_EQ(w->doc.colsel, 9);
    key(Qt::Key_Left);
    EXPECT_EQ(w->doc.colsel, 1);
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    EXPECT_EQ(w->doc.colsel, 0);
    // A digit key is shown in lkey but does not move the selection.
    QTest::keyClick(w->box1, Qt::Key_5);
    EXPECT_EQ(w->lkey->text(), "53 5");
    EXPECT_EQ(w->doc.qsel, 1);
}

TEST_F(WindowTest, PageStepsScrollTheRows) {
    // After 12 Downs, cue 12 is on row 11, because the list now starts at cue 1. That row shows
    // number "2", so the numbers Newlist gives count from one.
    cfg.putbool("cuedetails", false);
    open();
    w->knew1->click();
    for (int i = 0; i < 100; ++i) w->doc.Addempty();
    w->doc.Newlist();
    w->loadlist();
    for (int i = 0; i < 12; ++i) key(Qt::Key_Down);
    EXPECT_EQ(w->doc.qsel, 12);
    EXPECT_EQ(w->doc.liststart, 1);
    EXPECT_TRUE(w->vxcue1[11]->sel);
    EXPECT_EQ(w->vxcue1[0]->q.qnum, "2");
    // PageDown adds the page step, 12, to both the selection and the start of the list; the scroll
    // bar follows the selection.
    key(Qt::Key_PageDown);
    EXPECT_EQ(w->doc.qsel, 24);
    EXPECT_EQ(w->doc.liststart, 13);
    EXPECT_EQ(w->ScrollBar1->value(), 24);
}

// The list has two cues while the maximum is still 100, so the value 50 selects the last cue, 1,
// and the bar is put back to 1.
TEST_F(WindowTest, ScrollBarSelectsWithinTheList) {
    open();
    dlg.openanswers.push_back(data("twocues.vxl"));
    w->kvxl->click();
    // The maximum left from before the file was read is larger than the list.
    EXPECT_EQ(w->ScrollBar1->maximum(), 100);
    w->ScrollBar1->setValue(50);
    EXPECT_EQ(w->doc.qsel, 1);
    EXPECT_EQ(w->ScrollBar1->value(), 1);
}

TEST_F(WindowTest, ClickInRowSelectsCueAndField) {
    cfg.putint("cuelen", 0);
    open();
    build();
    // x 70 is past the number box, which ends at 64, so it falls in the in-time column.
    QTest::mouseClick(w->vxcue1[2], Qt::LeftButton, {}, QPoint(70, 10));
    EXPECT_EQ(w->doc.qsel, 2);
    EXPECT_EQ(w->doc.colsel, 1);
    EXPECT_EQ(w->lrow->text(), "2");
    EXPECT_EQ(w->lcol->text(), "1");
    EXPECT_TRUE(w->vxcue1[2]->sel);
    // Row 15 is beyond the three cues, so the selection goes to the empty position 3. x 300 lands
    // in the text column, since only the number, in and text are shown.
    QTest::mouseClick(w->vxcue1[15], Qt::LeftButton, {}, QPoint(300, 10));
    EXPECT_EQ(w->doc.qsel, 3); // the empty position after the three cues
    EXPECT_EQ(w->doc.colsel, 9);
}

// While the options panel is shown, the rows frame narrows from 655 to 518 and the GPO key is
// disabled.
TEST_F(WindowTest, OptionsPanelNarrowsTheRowsFrame) {
    open();
    w->knew1->click();
    QTest::mousePress(w->koptions, Qt::LeftButton);
    EXPECT_TRUE(w->koptions->lit);
    EXPECT_FALSE(w->dispBox->isHidden());
    EXPECT_FALSE(w->midibox->isHidden());
    EXPECT_FALSE(w->tcbox->isHidden());
    EXPECT_EQ(w->box1->width(), 518);
    EXPECT_FALSE(w->kgpo->isEnabled());
    QTest::mousePress(w->koptions, Qt::LeftButton);
    EXPECT_TRUE(w->dispBox->isHidden());
    EXPECT_EQ(w->box1->width(), 655);
    EXPECT_TRUE(w->kgpo->isEnabled());

    // The GPO list excludes the options panel while it is shown.
    QTest::mousePress(w->kgpo, Qt::LeftButton);
    EXPECT_FALSE(w->gpodef->isHidden());
    EXPECT_EQ(w->box1->width(), 695 - 419 - 30);
    EXPECT_FALSE(w->koptions->isEnabled());
    QTest::mousePress(w->kgpo, Qt::LeftButton);
    EXPECT_EQ(w->box1->width(), 675);
    EXPECT_TRUE(w->koptions->isEnabled());
}

// The out field has no position while hidden (qoutright 0). Ticking it puts it at 248 in every
// row, including the hidden row 20 and the headings, and stores "cueout" for a new window.
TEST_F(WindowTest, RecOutShowsTheOutFieldEverywhereAndIsRemembered) {
    open();
    loadvxl(data("twocues.vxl"));
    EXPECT_EQ(w->vxcue1[0]->qoutright, 0);
    QTest::mousePress(w->koptions, Qt::LeftButton);
    w->dispsel[1]->click();
    EXPECT_TRUE(cfg.getbool("cueout"));
    EXPECT_EQ(w->vxcue1[0]->qoutright, 248);
    EXPECT_EQ(w->vxcue1[20]->qoutright, 248);
    EXPECT_EQ(w->headings->qoutright, 248);
    cuelistw again(cfg, dlg);
    EXPECT_TRUE(again.dispsel[1]->isChecked());
    EXPECT_EQ(again.vxcue1[0]->qoutright, 248);
}

TEST_F(WindowTest, HeadingClickOffersToSort) {
    open();
    const std::string path = tmp.path() + "/sort.vxl";
    testsupport::writebytes(path, "10\t01:00:00:00\n9\t01:00:01:00\n2\t01:00:02:00\n");
    loadvxl(path);
    // Joins the cue numbers in list order with commas, so an order can be compared in one string.
    auto numbers = [&] {
        std::string s;
        for (const auto& q : w->doc.qarray) s += q.qnum.str() + ",";
        return s;
    };
    // Cancel leaves the order unchanged, but the click still selects the number column.
    dlg.askanswers.push_back(answer::cancel);
    QTest::mousePress(w->headings, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(dlg.questions.size(), 1u);
    EXPECT_EQ(dlg.questions[0].message, "Sort on Cue Number?");
    EXPECT_EQ(dlg.questions[0].explanation, "Edit > Undo Sort puts the cues back in their order.");
    EXPECT_EQ(dlg.questions[0].action, "&Sort");
    EXPECT_TRUE(dlg.questions[0].cancel);
    EXPECT_EQ(dlg.questions[0].icon, tarvok::dialogicon::caution);
    EXPECT_EQ(numbers(), "10,9,2,");
    EXPECT_EQ(w->doc.colsel, 0);
    EXPECT_EQ(w->lcol->text(), "0");

    // The selection follows its cue.
    key(Qt::Key_Down);
    ASSERT_EQ(w->doc.qarray[static_cast<size_t>(w->doc.qsel)].qnum, "9");
    dlg.askanswers.push_back(answer::action);
    QTest::mousePress(w->headings, Qt::LeftButton, {}, QPoint(10, 10));
    // The result, 10, 2, 9, is the order of the numbers compared as text, not as values. The
    // selected cue 9 moves to index 2 and its row is lit.
    EXPECT_EQ(numbers(), "10,2,9,");
    EXPECT_EQ(w->vxcue1[1]->q.qnum, "2");
    EXPECT_EQ(w->doc.qsel, 2);
    EXPECT_TRUE(w->vxcue1[2]->sel);

    // The text heading is no sort key: nothing is asked.
    QTest::mousePress(w->headings, Qt::LeftButton, {}, QPoint(400, 10));
    EXPECT_EQ(dlg.questions.size(), 2u);
    EXPECT_EQ(w->doc.colsel, 9);

    w->krenumber->click();
    EXPECT_EQ(numbers(), "1,2,3,");
    EXPECT_EQ(w->vxcue1[2]->q.qnum, "3");
}

std::string expectedmidi() {
    // Each literal holds NUL bytes, so every std::string is built with an explicit length; without
    // it the string would stop at the first zero. The cue texts are appended between the fixed
    // pieces.
    auto text = [](std::string s) { return s; };
    std::string f;
    f += std::string("MThd\0\0\0\x06\0\x01\0\x02\x25\x80", 14);
    f += std::string("MTrk\0\0\0\x51", 8);
    f += std::string("\0\xFF\x54\x05\x21\0\0\0\0", 9);
    f += std::string("\0\xFF\x51\x03\x07\xA1\x20", 7);
    f += std::string("\0\xFF\x06\x0B", 4) + text("01:00:00:00");
    f += std::string("\x8B\xDC\0\xFF\x06\x11", 6) + text("101 - 01:00:10:00");
    f += std::string("\x82\xCA\0\xFF\x06\x11", 6) + text("102 - 01:00:12:05");
    f += std::string("\0\xFF\x2F\0", 4);
    f += std::string("MTrk\0\0\0\x67", 8);
    f += std::string("\0\xFF\x03\x0F", 4) + text("ZV-63 Cue track");
    f += std::string("\0\xFF\x01\x0F", 4) + text("ZV-63 Cue track");
    f += std::string("\0\xFF\x04\x05", 4) + text("ZV-63");
    // The same note bytes follow each cue's text in the second track.
    const std::string note("\0\x90\x7C\x7F\x9E\0\x90\x7C\0", 9);
    f += std::string("\x8B\xDC\0\xFF\x05\x0B", 6) + text("01:00:10:00") + note;
    f += std::string("\x82\xAC\0\xFF\x05\x0B", 6) + text("01:00:12:05") + note;
    f += std::string("\0\xFF\x2F\0", 4);
    return f;
}

// The list has two cues, and the first is selected, so no question is asked. The save dialog is
// offered the list's name with a .mid ending.
TEST_F(WindowTest, MidifileFromStartAndFromSelectedCue) {
    open();
    loadvxl(data("twocues.vxl"));
    EXPECT_EQ(w->ktcstart->caption, "01:00:00:00");
    // A first run writes the cue note track the cue device triggers from.
    EXPECT_TRUE(w->Fmidinote->isChecked());

    // The first cue selected: nothing is asked.
    const std::string first = tmp.path() + "/first.mid";
    dlg.saveanswers.push_back(first);
    w->kmidifile->click();
    EXPECT_TRUE(dlg.questions.empty());
    ASSERT_EQ(dlg.saves.size(), 1u);
    EXPECT_EQ(dlg.saves[0], std::make_pair(data("twocues.mid"), std::string("mid")));
    EXPECT_EQ(readall(first), expectedmidi());
    // The converter writes the same list with its defaults to these same bytes.
    EXPECT_EQ(readall(first), readall(testsupport::datafile("cli/two_cues.mid")));

    // A later cue selected and "From Start" chosen gives the same file.
    key(Qt::Key_Down);
    const std::string fromstart = tmp.path() + "/fromstart.mid";
    dlg.askanswers.push_back(answer::alternative);
    dlg.saveanswers.push_back(fromstart);
    w->kmidifile->click();
    ASSERT_EQ(dlg.questions.size(), 1u);
    EXPECT_EQ(dlg.questions[0].message, "Generate Midi file from Selected Cue or from Start?");
    EXPECT_EQ(dlg.questions[0].explanation, " ");
    EXPECT_EQ(dlg.questions[0].action, "From &selected");
    EXPECT_EQ(dlg.questions[0].alternative, "From S&tart");
    EXPECT_FALSE(dlg.questions[0].cancel);
    EXPECT_EQ(readall(fromstart), expectedmidi());

    // "From selected" leaves the first cue out.
    const std::string fromsel = tmp.path() + "/fromsel.mid";
    // "From selected" starts at cue 102, so no marker for 101 is written.
    dlg.askanswers.push_back(answer::action);
    dlg.saveanswers.push_back(fromsel);
    w->kmidifile->click();
    const std::string bytes = readall(fromsel);
    EXPECT_EQ(bytes.find("101 - "), std::string::npos);
    EXPECT_NE(bytes.find("102 - 01:00:12:05"), std::string::npos);

    // A cancelled save dialog writes nothing.
    dlg.askanswers.push_back(answer::action);
    // An empty save answer is a cancelled dialog: nothing is written and nothing is said.
    dlg.saveanswers.push_back("");
    w->kmidifile->click();
    EXPECT_TRUE(dlg.messages.empty());

    // A file that cannot be written is reported with its name.
    const std::string bad = tmp.path() + "/missing/folder/x.mid";
    dlg.askanswers.push_back(answer::action);
    dlg.saveanswers.push_back(bad);
    w->kmidifile->click();
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_NE(dlg.messages[0].find(bad), std::string::npos);
}

TEST_F(WindowTest, MidifileSaysWhatItLeftOut) {
    open();
    loadvxl(data("outoforder.vxl"));
    const std::string path = tmp.path() + "/left.mid";
    dlg.saveanswers.push_back(path);
    w->kmidifile->click();
    ASSERT_EQ(dlg.messages.size(), 1u);
    // Cue 2 is out of time order and gets neither marker nor note. Cue 3 keeps its marker but
    // loses its note for coming under 5 frames after the previous note.
    EXPECT_EQ(dlg.messages[0],
              "The MIDI file has markers for 2 and notes for 1 of the 3 cues with an in time; "
              "left out:\n"
              "cue 2 (01:00:05:00): no marker and no note, out of time order\n"
              "cue 3 (01:00:10:02): no note, less than 5 frames after the previous note");
    const std::string bytes = readall(path);
    EXPECT_NE(bytes.find("3 - 01:00:10:02"), std::string::npos); // the markers went on
}

TEST_F(WindowTest, MidiDefaultNameFollowsTheTextFile) {
    cfg.putint("cuelen", 0);
    open();
    build();
    dlg.saveanswers.push_back("");
    w->kmidifile->click();
    ASSERT_EQ(dlg.saves.size(), 1u);
    // The default name comes from the imported text file, with .mid in place of .txt.
    EXPECT_EQ(dlg.saves[0].first, data("dialogue.mid"));
}

TEST_F(WindowTest, SaveAsAndVxlRoundTrip) {
    cfg.putint("cuelen", 0);
    open();
    build();
    const std::string path = tmp.path() + "/reel.vxl";
    dlg.saveanswers.push_back(path);
    w->menus.FileSaveAs->trigger();
    ASSERT_EQ(dlg.saves.size(), 1u);
    EXPECT_EQ(dlg.saves[0].first, data("dialogue.vxl"));
    EXPECT_EQ(dlg.saves[0].second, "VX Tab Delimited (*.vxl)");
    // Each line holds the number, in, out, an empty field, the text and an empty last field,
    // separated by tabs.
    EXPECT_EQ(readall(path), "101\t10:00:00:00\t10:00:05:00\t\t|JOHN|Hello there\t\n"
                             "102\t10:00:06:00\t10:00:09:00\t\t|MARY|How are you\t\n"
                             "103\t10:00:10:00\t10:00:12:00\t\t|JOHN|Fine thanks\t\n");

    // A second window with its own settings and dialogs reads the saved file back. A vxl list has
    // no parse step, so the parse key is hidden.
    tarvok::config other;
    testsupport::scripteddialogs dlg2;
    cuelistw second(other, dlg2);
    dlg2.openanswers.push_back(path);
    second.kvxl->click();
    EXPECT_EQ(dlg2.opentypes, std::vector<std::string>{"VX Tab Delimited"});
    EXPECT_EQ(second.ppan1->currentIndex(), 1);
    EXPECT_TRUE(second.kparse->isHidden());
    EXPECT_EQ(second.doc.qarray, w->doc.qarray);
    EXPECT_EQ(second.ktcstart->caption, "10:00:00:00");
    EXPECT_EQ(testsupport::showntitle(second), "Cue List - reel.vxl");

    // A missing file: " Not Found", the list unchanged.
    dlg2.openanswers.push_back(tmp.path() + "/gone.vxl");
    second.kvxl->click();
    ASSERT_EQ(dlg2.messages.size(), 1u);
    EXPECT_EQ(dlg2.messages[0], tmp.path() + "/gone.vxl Not Found");
    EXPECT_EQ(second.doc.qarray.size(), 3u);

    // A failed write names the file.
    dlg.saveanswers.push_back(tmp.path() + "/no/such/dir/x.vxl");
    w->menus.FileSaveAs->trigger();
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_NE(dlg.messages[0].find(tmp.path() + "/no/such/dir/x.vxl"), std::string::npos);
}

TEST_F(WindowTest, ExportCsvOfTheWholeList) {
    open();
    loadvxl(data("cast.vxl"));
    const std::string path = tmp.path() + "/cast.csv";
    dlg.saveanswers.push_back(path);
    w->menus.FileExportCsv->trigger();
    ASSERT_EQ(dlg.saves.size(), 1u);
    EXPECT_EQ(dlg.saves[0], std::make_pair(data("cast.csv"), std::string("csv")));
    const std::string csv = readall(path);
    // The file starts with the UTF-8 byte-order mark, then the header, and its lines end in CR LF.
    EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBF" "Cue,Character,In,Out,Duration,")) << csv;
    EXPECT_NE(csv.find("\r\n102,MARY,10:00:06:00,10:00:09:00,00:00:03:00,Ça va ?,,off"),
              std::string::npos)
        << csv;
    // The header plus the four cues of the list (two, one and one in the character pop-up) make
    // five lines, each ending in a line feed.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 5);

    // Cancelled: nothing; a folder that is not there: the message names the file.
    dlg.saveanswers.push_back("");
    w->menus.FileExportCsv->trigger();
    const std::string bad = tmp.path() + "/no/such/dir/x.csv";
    dlg.saveanswers.push_back(bad);
    w->menus.FileExportCsv->trigger();
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_NE(dlg.messages[0].find("The CSV file could not be written to " + bad),
              std::string::npos);
}

TEST_F(WindowTest, ExportCueSheetsWithTheChoicesRemembered) {
    // Nothing stored yet: the paper of the locale.
    const QByteArray oldall = qgetenv("LC_ALL");
    qputenv("LC_ALL", "en_US.UTF-8");
    open();
    loadvxl(data("cast.vxl"));
    const std::string path = tmp.path() + "/cast.pdf";
    dlg.sheetanswers.push_back(tarvok::sheetchoice{tarvok::papersize::a4,
                                                   tarvok::sheetlayout::single});
    dlg.saveanswers.push_back(path);
    w->menus.FileExportSheets->trigger();
    qputenv("LC_ALL", oldall);
    ASSERT_EQ(dlg.sheetpresets.size(), 1u);
    // The preset offered is letter paper for this locale, with one sheet per character.
    EXPECT_EQ(dlg.sheetpresets[0], (tarvok::sheetchoice{tarvok::papersize::letter,
                                                         tarvok::sheetlayout::percharacter}));
    ASSERT_EQ(dlg.saves.size(), 1u);
    EXPECT_EQ(dlg.saves[0], std::make_pair(data("cast.pdf"), std::string("pdf")));
    const std::string pdf = readall(path);
    EXPECT_TRUE(pdf.starts_with("%PDF-"));
    // A4 is 595.2756 by 841.8898 points, so the answer chosen reached the PDF; both choices are
    // then stored.
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 595.2756 841.8898 ]"), std::string::npos);
    EXPECT_EQ(cfg.getstring("sheetpaper"), "a4");
    EXPECT_EQ(cfg.getstring("sheetlayout"), "single");

    // The next export offers what was chosen; cancelling the choices asks for no file.
    dlg.sheetanswers.push_back(std::nullopt);
    w->menus.FileExportSheets->trigger();
    ASSERT_EQ(dlg.sheetpresets.size(), 2u);
    EXPECT_EQ(dlg.sheetpresets[1], (tarvok::sheetchoice{tarvok::papersize::a4,
                                                         tarvok::sheetlayout::single}));
    EXPECT_EQ(dlg.saves.size(), 1u);

    const std::string bad = tmp.path() + "/no/such/dir/x.pdf";
    dlg.sheetanswers.push_back(dlg.sheetpresets[1]);
    dlg.saveanswers.push_back(bad);
    w->menus.FileExportSheets->trigger();
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_NE(dlg.messages[0].find("The cue sheets could not be written to " + bad),
              std::string::npos);
}

// Cue sheets with characters no font has are written and the characters
// named; a cue too long to print leaves no file and is named.
TEST_F(WindowTest, CueSheetsSayWhatTheyCouldNotPrint) {
    // The "no font" message is only given when no installed font has the character, so the test
    // cannot run where one has it.
    if (testsupport::fonthas(0x1200)) GTEST_SKIP() << "an installed font has U+1200";
    open();
    std::string script;
    // 60000 words are enough to take more than 20 pages for one cue.
    for (int i = 0; i < 60000; ++i) script += "w" + std::to_string(i) + " ";
    for (const bool toolong : {false, true}) {
        SCOPED_TRACE(toolong ? "too long" : "no font");
        loadvxl(file("l.vxl", "7\t01:00:00:00\t\tNORA\t" +
                                  (toolong ? script : std::string("\u1200")) + "\t\n"));
        const std::string path = tmp.path() + "/sheets.pdf";
        dlg.sheetanswers.push_back(tarvok::sheetchoice{});
        dlg.saveanswers.push_back(path);
        // Each pass clears the messages so that its own is the only one; the sheets file is
        // removed so the second pass starts without it.
        dlg.messages.clear();
        w->menus.FileExportSheets->trigger();
        ASSERT_EQ(dlg.messages.size(), 1u);
        EXPECT_EQ(dlg.messages[0],
                  toolong ? "The cue sheets could not be written to " + path +
                                ": cue 7 (NORA) is too long for the cue sheets: it would take "
                                "more than 20 pages"
                          : "No installed font has these characters, which print as boxes: "
                            "U+1200 (\u1200)");
        // Missing glyphs still give a file; a cue too long gives none.
        EXPECT_EQ(std::filesystem::exists(path), !toolong);
        std::filesystem::remove(path);
    }
}

TEST(SheetDialog, StartsFromTheChoiceGivenAndGivesWhatIsTicked) {
    // The dialog starts from the choice passed in. Its radio buttons are exclusive, so ticking A4
    // unticks letter.
    tarvok::sheetchoicedialog box({tarvok::papersize::letter, tarvok::sheetlayout::single});
    EXPECT_TRUE(box.letter->isChecked());
    EXPECT_TRUE(box.single->isChecked());
    box.a4->setChecked(true);
    EXPECT_FALSE(box.letter->isChecked());
    EXPECT_EQ(box.choice(), (tarvok::sheetchoice{tarvok::papersize::a4, tarvok::sheetlayout::single}));
    box.percharacter->setChecked(true);
    EXPECT_EQ(box.choice().layout, tarvok::sheetlayout::percharacter);
}

TEST_F(WindowTest, CharacterPopupShowsOneCharactersCues) {
    open();
    EXPECT_EQ(w->anchor.rootrect(w->charpop), QRect(106, 60, 165, 18));
    loadvxl(data("cast.vxl"));
    const tarvok::cuelist before = w->doc.qarray;
    QStringList entries;
    for (int i = 0; i < w->charpop->count(); ++i) entries << w->charpop->itemText(i);
    // Each character appears with its cue count; cues with no character get their own entry.
    EXPECT_EQ(entries, QStringList({"All characters", "JOHN (2)", "MARY (1)",
                                    "No character (1)"}));
    EXPECT_EQ(w->charpop->currentIndex(), 0);

    // Choosing the first character shows only its cues, 101 and 103, and the scroll bar spans
    // those two.
    emit w->charpop->activated(1);
    EXPECT_EQ(w->vxcue1[0]->q.qnum, "101");
    EXPECT_EQ(w->vxcue1[1]->q.qnum, "103");
    EXPECT_EQ(w->vxcue1[2]->q, tarvok::cuedata{});
    EXPECT_EQ(w->ScrollBar1->maximum(), 1);
    key(Qt::Key_Down);
    // The selection is an index into the whole list: cue 103 is index 2 there, though it sits on
    // row 1.
    EXPECT_EQ(w->doc.qsel, 2);
    EXPECT_TRUE(w->vxcue1[1]->sel);
    EXPECT_EQ(w->ScrollBar1->value(), 1);
    QTest::mouseClick(w->vxcue1[0], Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(w->doc.qsel, 0);
    EXPECT_EQ(w->charpop->currentIndex(), 1);

    // Filtering changes only what the rows show; the list itself stays equal to the copy taken
    // before.
    emit w->charpop->activated(3);
    EXPECT_EQ(w->vxcue1[0]->q.qnum, "104");
    EXPECT_EQ(w->doc.qarray, before);

    emit w->charpop->activated(0);
    EXPECT_EQ(w->vxcue1[3]->q.qnum, "104");
    EXPECT_EQ(w->ScrollBar1->maximum(), 3);
    EXPECT_EQ(w->doc.qarray, before);
}

// A subtitle import builds the cues at once and goes to the rows page, while the raw list shows
// the file too.
TEST_F(WindowTest, SrtButtonImportsAndShowsTheCues) {
    open();
    dlg.openanswers.push_back(data("short.srt"));
    w->ksrt->click();
    EXPECT_EQ(w->ppan1->currentIndex(), 1);
    ASSERT_EQ(w->doc.qarray.size(), 2u);
    EXPECT_EQ(w->vxcue1[0]->q.qin, "00:00:20:00");
    EXPECT_EQ(w->vxcue1[0]->q.qout, "00:00:24:10");
    EXPECT_EQ(w->vxcue1[0]->q.qline2, "there");
    EXPECT_EQ(w->ScrollBar1->maximum(), 1);
    EXPECT_GT(w->rawmodel->rowCount(), 6);

    // A cancelled dialog still shows the cue list page.
    w->KNew->click();
    // An empty answer is a cancelled dialog: the button still shows the rows page and the list
    // keeps its two cues.
    dlg.openanswers.push_back("");
    w->ksrt->click();
    EXPECT_EQ(w->ppan1->currentIndex(), 1);
    EXPECT_EQ(w->doc.qarray.size(), 2u);

    // The same dialog offers WebVTT files.
    dlg.openanswers.push_back(data("short.vtt"));
    w->ksrt->click();
    // Each of the three clicks offered the same single type, which covers both subtitle kinds.
    EXPECT_EQ(dlg.opentypes, std::vector<std::string>(3, "SRT and WebVTT subtitles"));
    ASSERT_EQ(w->doc.qarray.size(), 1u);
    EXPECT_EQ(w->vxcue1[0]->q.qnum, "1");
    EXPECT_EQ(w->vxcue1[0]->q.qout, "00:00:24:10");
    EXPECT_EQ(w->vxcue1[0]->q.qline1, "Hello");
    EXPECT_TRUE(dlg.messages.empty());
}

TEST_F(WindowTest, ImportsThatGiveNoCueOrNoTimesAreSaid) {
    cfg.putint("cuelen", 0);
    open();
    const std::string script = tmp.path() + "/script.txt";
    testsupport::writebytes(script, "INT. HOUSE - NIGHT\nJOHN\nHello there.\n");
    dlg.openanswers.push_back(script);
    w->ktext1->click();
    // The import alone says nothing; the message comes from the Build that finds no cue.
    EXPECT_TRUE(dlg.messages.empty()); // the Build is still to come
    w->kok->click();
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_EQ(dlg.messages[0], "The Build found no cue with a timecode: the list holds no "
                               "recognisable cue number and timecode.");

    const std::string blank = tmp.path() + "/blank.srt";
    testsupport::writebytes(blank, "\n \n");
    dlg.openanswers.push_back(blank);
    // The answer is for the question about saving the Build shown before.
    dlg.askanswers.push_back(answer::alternative); // the empty Build is not saved
    w->ksrt->click();
    ASSERT_EQ(dlg.messages.size(), 2u);
    EXPECT_EQ(dlg.messages[1], "The file holds no subtitle: no cue was made.");

    const std::string bad = tmp.path() + "/bad.srt";
    // The subtitle's time line cannot be read. It is counted and its line named, yet one cue is
    // still made.
    testsupport::writebytes(bad, "1\n00:00:01,000 --> then\nA\n");
    dlg.openanswers.push_back(bad);
    w->ksrt->click();
    ASSERT_EQ(dlg.messages.size(), 3u);
    EXPECT_EQ(dlg.messages[2], "1 subtitle has no times: the time line could not be read or is "
                               "missing (line 2).");
    EXPECT_EQ(w->doc.qarray.size(), 1u);
}

// Opening the window reads the settings and writes none: a missing file stays
// missing, and one holding settings is not replaced.
TEST(WindowStart, OpeningWritesNoSetting) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/tarvok.ini";
    // The first pass starts with no settings file and the second with one. Neither the window nor
    // the config may write or replace it.
    for (const char* held : {"", "cuelen\n1\nzerostart\ntrue\nmidinote\nfalse\n"}) {
        SCOPED_TRACE(held);
        if (*held) testsupport::writebytes(path, held);
        testsupport::replacements seen(path);
        tarvok::config cfg(path);
        testsupport::scripteddialogs dlg;
        tarvok::cuelistw w(cfg, dlg);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(seen.count(), 0);
        EXPECT_EQ(std::filesystem::exists(path), *held != '\0');
        EXPECT_TRUE(dlg.messages.empty());
    }
}

TEST_F(WindowTest, CuelenChoiceIsStoredAndAnalysisRunsAgain) {
    cfg.putint("cuelen", 2);
    open();
    importdialogue();
    // Choosing a cue length stores it and runs the analysis again, which puts the start back at
    // row 1.
    w->cuelen[0]->click();
    EXPECT_EQ(cfg.getint("cuelen"), 0);
    EXPECT_EQ(w->doc.rawsel.first(), 1);
}

// A Build that takes long shows its progress (each report made slow here);
// its Cancel leaves the window and the list as they were, and a file the
// system opens meanwhile waits for the Build to end.
TEST_F(WindowTest, LongBuildShowsItsProgressAndCanBeCancelled) {
    cfg.putint("cuelen", 0);
    std::string bytes = "Header\n";
    // 3000 cues make a Build long enough to report progress many times.
    for (int i = 0; i < 3000; ++i) bytes += "10:00:00:00 10:00:01:00\nJOHN\nHello\n";
    const std::string list = file("long.txt", bytes);
    const std::string other = file("other.txt", "101 10:00:00:00\nHello\n");
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "to the end");
        open();
        w->VXimport(list);
        const std::vector<std::string> rows = w->doc.rawrows;
        const int shownrows = w->rawmodel->rowCount();
        int shown = 0;
        // workstep is called at each progress report. The 60 ms sleep lets the progress dialog
        // appear, and shown acts on the first visible report only.
        w->workstep = [&] {
            QTest::qSleep(60);
            auto* bar = w->findChild<QProgressDialog*>();
            if (bar == nullptr || !bar->isVisible() || shown++ > 0) return;
            EXPECT_EQ(bar->labelText(), "Building the cue list…");
            if (cancel)
                QTest::mouseClick(bar->findChild<QPushButton*>(), Qt::LeftButton);
            else
                w->opendocument(other, tarvok::doctype::text);
        };
        w->kok->click();
        EXPECT_GT(shown, 0);
        EXPECT_EQ(w->findChild<QProgressDialog*>(), nullptr);
        if (cancel) {
            // After Cancel, the raw rows, the list and the page are as before the Build, and the
            // window is not marked modified.
            EXPECT_EQ(std::vector<std::string>(w->doc.rawrows), rows);
            EXPECT_EQ(w->rawmodel->rowCount(), shownrows);
            EXPECT_TRUE(w->doc.qarray.empty());
            EXPECT_EQ(w->ppan1->currentIndex(), 0);
            EXPECT_FALSE(w->isWindowModified());
            EXPECT_EQ(testsupport::showntitle(*w), "Cue List - long.txt");
        } else {
            EXPECT_EQ(w->doc.qarray.size(), 3000u);
            EXPECT_EQ(w->ppan1->currentIndex(), 1);
            EXPECT_EQ(testsupport::showntitle(*w), "Cue List - long.txt*");
            // Then the waiting file: its list replaces the one built.
            dlg.askanswers.push_back(answer::alternative);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return testsupport::showntitle(*w) == "Cue List - other.txt"; }));
        }
        EXPECT_TRUE(dlg.messages.empty());
    }
}

TEST_F(WindowTest, PdfIsConvertedAndTakenIn) {
    cfg.putint("cuelen", 0);
    open();
    // The quote, the dollar sign and the parentheses must reach the converter as part of one name;
    // the title shows the whole name kept.
    const std::string pdf = tmp.path() + "/it's a $(touch x) reel.pdf";
    testsupport::writebytes(pdf, readall(testsupport::datafile("pdf/dialogue.pdf")));
    dlg.openanswers.push_back(pdf);
    w->kpdf->click();
    if (!dlg.messages.empty()) GTEST_FAIL() << dlg.messages[0];
    EXPECT_EQ(testsupport::showntitle(*w), "Cue List - it's a $(touch x) reel.txt");
    // The text went into a private folder, not beside the PDF.
    EXPECT_EQ(testsupport::filecount(tmp.path()), 1u);
    EXPECT_GT(w->rawmodel->rowCount(), 0);
    EXPECT_EQ(w->findChild<QProgressDialog*>(), nullptr);
}

// A conversion that does not end: "Converting PDF…" shows, the window keeps
// answering, and either Cancel or the time limit (Options ▸ "PDF Time
// Limit…") stops it; nothing changes, and only the time limit is said.
TEST_F(WindowTest, SlowPdfShowsItsProgressAndIsStopped) {
    // A fake converter that sleeps 60 seconds is put first in PATH.
    if (std::filesystem::exists("/usr/local/bin/pdftotext")) GTEST_SKIP();
    const QByteArray oldpath = qgetenv("PATH");
    const std::string bin = tmp.path() + "/bin";
    std::filesystem::create_directory(bin);
    testsupport::writescript(bin + "/pdftotext", "exec sleep 60\n");
    qputenv("PATH", QByteArray::fromStdString(bin) + ":" + oldpath);
    const std::string pdf = file("reel.pdf", readall(testsupport::datafile("pdf/dialogue.pdf")));
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "time limit");
        open();
        importdialogue();
        const std::vector<std::string> rows = w->doc.rawrows;
        if (!cancel) {
            // The time limit is set through its menu; the question shows the current 60 seconds
            // and stores the answer of 1.
            dlg.numberanswers.push_back(1);
            w->menus.OptionsPdfTime->trigger();
            ASSERT_EQ(dlg.numberquestions.size(), 1u);
            EXPECT_EQ(dlg.numberquestions[0].value, 60);
            EXPECT_EQ(cfg.getint("pdftimeout"), 1);
        }
        // A timer of the window's fires while the converter runs.
        bool answered = false;
        // The timer fires only if the window's event loop runs while the converter works.
        QTimer::singleShot(100, w.get(), [&] { answered = true; });
        int shown = 0;
        w->workstep = [&] {
            auto* bar = w->findChild<QProgressDialog*>();
            if (bar == nullptr || !bar->isVisible() || shown++ > 0) return;
            EXPECT_EQ(bar->labelText(), "Converting PDF…");
            if (cancel) QTest::mouseClick(bar->findChild<QPushButton*>(), Qt::LeftButton);
        };
        // Either way the call must return well before the converter's 60 seconds.
        const auto start = std::chrono::steady_clock::now();
        w->importpdf(pdf);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        w->workstep = {};
        EXPECT_GT(shown, 0);
        EXPECT_TRUE(answered || cancel);
        // The raw rows stay as the earlier import left them; only the time limit gives a message.
        EXPECT_EQ(std::vector<std::string>(w->doc.rawrows), rows);
        if (cancel) {
            EXPECT_TRUE(dlg.messages.empty());
        } else {
            ASSERT_EQ(dlg.messages.size(), 1u);
            EXPECT_EQ(dlg.messages[0], pdf + ": the conversion took longer than the time limit "
                                             "of 1 second and was stopped");
        }
        dlg.messages.clear();
    }
    // The test's own PATH is restored at the end.
    qputenv("PATH", oldpath);
}

TEST_F(WindowTest, PdfWithoutConverterShowsTheMessage) {
    open();
    const QByteArray oldpath = qgetenv("PATH");
    // A PATH holding only the temporary folder leaves no converter to find; it is restored before
    // any skip so that the skip does not leave it changed.
    qputenv("PATH", tmp.path().c_str());
    const std::string pdf = tmp.path() + "/a.pdf";
    testsupport::writebytes(pdf, "%PDF-1.4\n");
    w->opendocument(pdf);
    qputenv("PATH", oldpath);
    if (std::filesystem::exists("/usr/local/bin/pdftotext")) GTEST_SKIP();
    ASSERT_EQ(dlg.messages.size(), 1u);
    // The message starts with the converter's name.
    EXPECT_EQ(dlg.messages[0].rfind("pdftotext", 0), 0u);
    EXPECT_EQ(w->rawmodel->rowCount(), 0);
}

TEST_F(WindowTest, PdfConverterFailureShowsItsMessage) {
    open();
    const std::string pdf = tmp.path() + "/broken.pdf";
    testsupport::writebytes(pdf, "this is not a pdf");
    // A text file already beside the PDF must not be taken when the conversion fails.
    testsupport::writebytes(tmp.path() + "/broken.txt", "old text\n");
    w->importpdf(pdf);
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_EQ(dlg.messages[0].rfind(pdf + ": ", 0), 0u) << dlg.messages[0];
    EXPECT_EQ(w->rawmodel->rowCount(), 0); // the old text file is not taken
}

} // namespace
