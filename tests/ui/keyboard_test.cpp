// The cue-list window from the keyboard alone: the order Tab follows on both
// pages, keys pressed with Return and Space, the access keys, the focus
// shown on the self-drawn keys, and Tab in the cue rows, which moves the
// column and never the focus.
#include "windowfixture.hpp"

#include "config/config.hpp"
#include "ui/cuelistw.hpp"
#include "ui/vxkey.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using tarvok::cuelistw;

class KeyboardTest : public testsupport::windowfixture {
protected:
    void SetUp() override {
        showwindow();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    QWidget* focus() const { return QApplication::focusWidget(); }

    void press(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(focus() ? focus() : w.get(), k, mods);
    }

    /// The widgets Tab visits from the focus on, once round or until it
    /// stays (in the cue rows).
    std::vector<QWidget*> tabround(size_t most) {
        std::vector<QWidget*> seen{focus()};
        for (size_t i = 0; i < most; ++i) {
            press(Qt::Key_Tab);
            if (focus() == seen.front() || focus() == seen.back()) break;
            seen.push_back(focus());
        }
        return seen;
    }
};

TEST_F(KeyboardTest, TheImportPageWorksFromTheKeysAlone) {
    // The first key of the page has the focus when the window opens.
    EXPECT_EQ(focus(), w->ktext1);
    dlg.openanswers.push_back(testsupport::datafile("window/dialogue.txt"));
    press(Qt::Key_Return);
    ASSERT_EQ(dlg.opentypes.size(), 1u);
    EXPECT_EQ(w->doc.rawrows.size(), 7u);
    EXPECT_EQ(focus(), w->ktext1);

    // The raw rows: Space on the current row starts the analysis there, as a click.
    w->rawlb->setFocus();
    for (int i = 0; i < 3; ++i) press(Qt::Key_Down); // from the first row
    press(Qt::Key_Space);
    EXPECT_EQ(w->doc.rawsel.first(), 3);
    w->ktext1->setFocus();

    for (int i = 0; i < 5; ++i) press(Qt::Key_Tab);
    ASSERT_EQ(focus(), w->cuelen[0]);
    press(Qt::Key_Down); // arrows move within the "Cue len" buttons
    EXPECT_EQ(focus(), w->cuelen[1]);
    press(Qt::Key_Space);
    EXPECT_TRUE(w->cuelen[1]->isChecked());
    EXPECT_EQ(cfg.getint("cuelen"), 1);

    while (focus() != w->kok && focus() != w->ktext1) press(Qt::Key_Tab);
    ASSERT_EQ(focus(), w->kok);
    press(Qt::Key_Return);
    EXPECT_EQ(w->ppan1->currentIndex(), tarvok::page_cuelist);
    EXPECT_EQ(w->doc.qarray.size(), 2u) << "built from the row chosen";
    // The cue list page takes the keyboard in its rows.
    EXPECT_EQ(focus(), w->box1);
}

TEST_F(KeyboardTest, TabVisitsEveryControlOfAPageInOrder) {
    const std::vector<QWidget*> importpage = {
        w->ktext1, w->kpdf,  w->kvxl,  w->knew1, w->ksrt,     w->cuelen[0], w->fdate,
        w->fyear,  w->fpage, w->tcformat, w->out2, w->encoding, w->kok, w->rawlb};
    EXPECT_EQ(tabround(40), importpage);

    w->knew1->click();
    ASSERT_EQ(focus(), w->box1);
    press(Qt::Key_Tab, Qt::ControlModifier); // leaves the rows
    const std::vector<QWidget*> listpage = {w->KNew,      w->kparse,   w->frmrate,
                                            w->charpop,   w->ktcstart, w->kmidifile,
                                            w->Kedit,     w->krenumber, w->koptions,
                                            w->box1};
    EXPECT_EQ(tabround(40), listpage);

    // The options panel's boxes follow the rows while it is shown.
    w->Display();
    press(Qt::Key_Tab, Qt::ControlModifier);
    const std::vector<QWidget*> panel = {w->dispsel[1], w->dispsel[3], w->fzero, w->Fmidinote,
                                         w->KNew};
    const auto withpanel = tabround(40);
    ASSERT_EQ(withpanel.size(), panel.size() + listpage.size() - 1);
    EXPECT_EQ(std::vector<QWidget*>(withpanel.begin(), withpanel.begin() + 5), panel);
}

TEST_F(KeyboardTest, TabInTheRowsMovesTheColumnAndNeverTheFocus) {
    w->knew1->click();
    ASSERT_EQ(focus(), w->box1);
    w->doc.colsel = tarvok::colnum;
    press(Qt::Key_Tab);
    EXPECT_EQ(focus(), w->box1);
    EXPECT_EQ(w->doc.colsel, tarvok::colin);
    EXPECT_EQ(w->lkey->text(), "9 Tab");
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), w->koptions) << "Shift+Tab leaves the rows backwards";
    press(Qt::Key_Tab);
    EXPECT_EQ(focus(), w->box1);
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(focus(), w->KNew) << "Ctrl+Tab leaves them forwards";
    // Arrows elsewhere do not move the selection.
    press(Qt::Key_Down);
    EXPECT_EQ(w->doc.qsel, 0);
}

TEST_F(KeyboardTest, AccessKeysPressTheirKeys) {
    // The push keys' access letters click them after a short animation.
    dlg.openanswers.push_back(testsupport::datafile("window/twocues.vxl"));
    w->kvxl->click();
    ASSERT_EQ(w->ppan1->currentIndex(), tarvok::page_cuelist);
    w->doc.qarray.set(0, &tarvok::cuedata::qnum, "7");
    press(Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(w->doc.qarray[0].qnum, std::string("1")); // Renum
    press(Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(w->Kedit->lit) << "Edit";
    w->kparse->show(); // hidden after a cue-list file
    press(Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(w->doc.kparselit) << "Parse";
    dlg.saveanswers.push_back("");
    press(Qt::Key_M, Qt::AltModifier);
    QTRY_COMPARE(dlg.saves.size(), size_t{1}); // Midifile
    press(Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(w->ppan1->currentIndex(), int{tarvok::page_import}); // Back
    press(Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(w->ppan1->currentIndex(), int{tarvok::page_cuelist}); // Build
}

TEST_F(KeyboardTest, AFocusedKeyShowsItAndPressesWithSpaceOrReturn) {
    w->knew1->click();
    const QColor ring = w->Kedit->palette().color(QPalette::Highlight);
    auto ringed = [&] {
        const QImage face = w->Kedit->face();
        for (int x = 0; x < face.width(); ++x)
            if (face.pixelColor(x, 2) == ring) return true;
        return false;
    };
    EXPECT_FALSE(ringed());
    w->Kedit->setFocus();
    EXPECT_TRUE(ringed());
    EXPECT_TRUE(w->Kedit->lit);
    press(Qt::Key_Space);
    EXPECT_FALSE(w->Kedit->lit);
    press(Qt::Key_Return);
    EXPECT_TRUE(w->Kedit->lit);
    w->krenumber->setFocus();
    EXPECT_FALSE(ringed());
}

} // namespace
