// The cue-list window's files: File > Open of every kind, drops, Open Recent,
// "Save" to the list's own file, the title's modified mark, the question
// before changes are lost (Quit, closing, an import), Edit > Undo and Redo,
// and the folders the file dialogs start in.
#include "qttext.hpp"
#include "windowfixture.hpp"
#include "support/files.hpp"
#include "support/tempdir.hpp"

#include "config/config.hpp"
#include "output/vxlfile.hpp"
#include "ui/cuelistw.hpp"
#include "ui/dialogs.hpp"
#include "ui/rawlistmodel.hpp"
#include "ui/recentfiles.hpp"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QMessageBox>
#include <QAbstractButton>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <climits>

#include <filesystem>
#include <memory>

namespace {

using tarvok::answer;
using tarvok::cuelistw;

constexpr const char* subtitles = "1\n00:00:01,000 --> 00:00:02,000\nHi\n\n"
                                  "2\n00:00:03,000 --> 00:00:04,500\nThere\n";
constexpr const char* cuelist = "9\t02:00:00:00\t02:00:01:00\t\tOne\t\n"
                                "3\t02:00:05:00\t02:00:06:00\t\tTwo\t\n";

class FilesTest : public testsupport::windowfixture {
protected:
    void SetUp() override {
        cfg.putint("cuelen", 0);
        showwindow();
    }

    std::string dialoguefile() {
        return file("dialogue.txt", testsupport::slurp(testsupport::datafile("window/dialogue.txt")));
    }

    void open(const std::string& path) {
        dlg.openanswers.push_back(path);
        w->menus.FileOpen->trigger();
    }

    /// A list read from a cue-list file, then changed with "Renum".
    std::string changedlist() {
        const std::string path = file("list.vxl", cuelist);
        open(path);
        w->krenumber->click();
        EXPECT_TRUE(w->isWindowModified());
        return path;
    }

    std::string title() const { return testsupport::showntitle(*w).toStdString(); }
};

TEST_F(FilesTest, OpenTakesEveryKindByContentAndEndsAsItsButton) {
    struct kind {
        std::string name;
        std::string bytes;
        int page;
        size_t cues;
        size_t rawrows;
        bool parsekey; ///< "Parse" is shown, as after the import page
    };
    const std::string dialogue = testsupport::slurp(testsupport::datafile("window/dialogue.txt"));
    const std::vector<kind> kinds = {
        {"dialogue.txt", dialogue, tarvok::page_import, 0, 7, true},
        {"Dialogue.TEXT", dialogue, tarvok::page_import, 0, 7, true},
        {"reel.srt", subtitles, tarvok::page_cuelist, 2, 7, true},
        {"subtitles.txt", subtitles, tarvok::page_cuelist, 2, 7, true},
        // A cue-list file leaves the raw rows as they were.
        {"list.vxl", cuelist, tarvok::page_cuelist, 2, 7, false},
        {"list.tab", cuelist, tarvok::page_cuelist, 2, 7, false},
    };
    for (const kind& k : kinds) {
        SCOPED_TRACE(k.name);
        open(file(k.name, k.bytes));
        EXPECT_EQ(dlg.opentypes.back(), "All readable files");
        EXPECT_TRUE(dlg.messages.empty());
        EXPECT_EQ(title(), "Cue List - " + k.name);
        EXPECT_EQ(w->ppan1->currentIndex(), k.page);
        EXPECT_EQ(w->doc.qarray.size(), k.cues);
        EXPECT_EQ(w->rawmodel->rowCount(), static_cast<int>(k.rawrows));
        EXPECT_EQ(w->doc.kparsevisible, k.parsekey);
        w->KNew->click();
    }

    // Spotting lists through their dialogs: a session export (whatever its
    // name) through the track choice, a CSV file through the column mapping.
    dlg.trackanswers.push_back(tarvok::sessionoptions{});
    open(file("reel2.txt", testsupport::slurp(testsupport::datafile("session/spotting_ndf.txt"))));
    EXPECT_EQ(dlg.trackoffers.size(), 1u);
    EXPECT_EQ(w->ppan1->currentIndex(), tarvok::page_cuelist);
    EXPECT_EQ(title(), "Cue List - reel2.txt");
    EXPECT_FALSE(w->doc.qarray.empty());
    dlg.columnanswers.push_back(tarvok::csvoptions{});
    open(testsupport::datafile("csv/spotting_comma.csv"));
    EXPECT_EQ(dlg.columnstarts.size(), 1u);
    EXPECT_EQ(title(), "Cue List - spotting_comma.csv");
    EXPECT_EQ(w->doc.qarray.size(), 4u);
    dlg.messages.clear(); // what the imports passed over
    w->KNew->click();

    // A PDF is converted and its text taken in, as after "PDF".
    const std::string pdf = file("reel.pdf", testsupport::slurp(testsupport::datafile("pdf/dialogue.pdf")));
    open(pdf);
    if (!dlg.messages.empty()) GTEST_FAIL() << dlg.messages[0];
    EXPECT_EQ(title(), "Cue List - reel.txt");
    EXPECT_GT(w->rawmodel->rowCount(), 0);

    // A cancelled dialog opens nothing; a file that cannot be read is said.
    open("");
    EXPECT_GT(w->rawmodel->rowCount(), 0);
    open(tmp.path() + "/gone.srt");
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_EQ(dlg.messages[0], tmp.path() + "/gone.srt: No such file or directory");
    EXPECT_EQ(title(), "Cue List - reel.txt");
}

TEST_F(FilesTest, DroppedFilesOpenByContent) {
    auto drop = [&](const std::string& path) {
        const QList<QUrl> urls{QUrl::fromLocalFile(QString::fromStdString(path))};
        QMimeData mime;
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(100, 300), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(w.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        w->DropObject(urls);
    };
    drop(file("list.srt", subtitles));
    EXPECT_EQ(w->doc.qarray.size(), 2u);
    EXPECT_EQ(w->ppan1->currentIndex(), tarvok::page_cuelist);
    drop(file("SCRIPT.TXT", testsupport::slurp(testsupport::datafile("window/dialogue.txt"))));
    EXPECT_EQ(title(), "Cue List - SCRIPT.TXT");
    EXPECT_EQ(w->rawmodel->rowCount(), 7);
    drop(tmp.path() + "/missing.txt");
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_NE(dlg.messages[0].find("missing.txt"), std::string::npos);
}

TEST_F(FilesTest, SaveWritesTheListsOwnFileAndTheTitleShowsChanges) {
    EXPECT_EQ(w->menus.FileSave->shortcut(), QKeySequence(QKeySequence::Save));
    const std::string path = changedlist();
    EXPECT_EQ(title(), "Cue List - list.vxl*");
    w->menus.FileSave->trigger();
    EXPECT_TRUE(dlg.saves.empty()) << "the file read is written without asking";
    EXPECT_EQ(testsupport::slurp(path), "1\t02:00:00:00\t02:00:01:00\t\tOne\t\n"
                             "2\t02:00:05:00\t02:00:06:00\t\tTwo\t\n");
    EXPECT_EQ(title(), "Cue List - list.vxl");

    // A list built from a text has no file yet: "Save" asks for one, as
    // "Save As" does, and writes there from then on.
    open(dialoguefile());
    w->kok->click();
    EXPECT_EQ(title(), "Cue List - dialogue.txt*");
    const std::string saved = tmp.path() + "/reel.vxl";
    dlg.saveanswers.push_back(saved);
    w->menus.FileSave->trigger();
    ASSERT_EQ(dlg.saves.size(), 1u);
    EXPECT_EQ(dlg.saves[0].first, tmp.path() + "/dialogue.vxl");
    EXPECT_EQ(title(), "Cue List - reel.vxl");
    w->krenumber->click();
    w->menus.FileSave->trigger();
    EXPECT_EQ(dlg.saves.size(), 1u);
    EXPECT_EQ(testsupport::slurp(saved), tarvok::vxltext(w->doc.qarray));

    // "Save As" offers the list's file; a cancelled dialog writes nothing.
    dlg.saveanswers.push_back("");
    w->menus.FileSaveAs->trigger();
    EXPECT_EQ(dlg.saves.back().first, saved);
}

TEST_F(FilesTest, QuitAndClosingAskBeforeChangesAreLost) {
    struct ending {
        const char* how;
        answer given;
        bool closes;
        bool saved;
    };
    const std::vector<ending> endings = {
        {"Cancel", answer::cancel, false, false},
        {"Discard", answer::alternative, true, false},
        {"Save", answer::action, true, true},
    };
    for (const char* via : {"Quit", "close"}) {
        for (const ending& e : endings) {
            SCOPED_TRACE(std::string(via) + " " + e.how);
            SetUp();
            const std::string path = changedlist();
            const std::string before = testsupport::slurp(path);
            QSignalSpy quitting(w.get(), &cuelistw::quitrequested);
            dlg.askanswers.push_back(e.given);
            if (std::string(via) == "Quit")
                w->menus.FileQuit->trigger();
            else
                w->close();
            ASSERT_EQ(dlg.questions.size(), 1u);
            EXPECT_EQ(dlg.questions[0].message, "Save changes?");
            EXPECT_EQ(dlg.questions[0].action, "&Save");
            EXPECT_EQ(dlg.questions[0].alternative, "&Discard");
            EXPECT_TRUE(dlg.questions[0].cancel);
            EXPECT_EQ(w->isVisible(), !e.closes);
            EXPECT_EQ(quitting.count(), std::string(via) == "Quit" && e.closes ? 1 : 0);
            EXPECT_EQ(testsupport::slurp(path) != before, e.saved);
            dlg.questions.clear();
        }
    }
    // Nothing changed: nothing is asked.
    SetUp();
    open(file("list.vxl", cuelist));
    w->menus.FileQuit->trigger();
    EXPECT_TRUE(dlg.questions.empty());
    EXPECT_FALSE(w->isVisible());
}

TEST_F(FilesTest, AnImportOverChangesAsksFirst) {
    struct ending {
        const char* how;
        answer given;
        bool imported;
        bool saved;
    };
    for (const ending& e : {ending{"Cancel", answer::cancel, false, false},
                            ending{"Discard", answer::alternative, true, false},
                            ending{"Save", answer::action, true, true}}) {
        SCOPED_TRACE(e.how);
        SetUp();
        const std::string path = changedlist();
        const std::string before = testsupport::slurp(path);
        dlg.askanswers.push_back(e.given);
        open(file("reel.srt", subtitles));
        EXPECT_EQ(dlg.questions.size(), 1u);
        EXPECT_EQ(title() == "Cue List - reel.srt", e.imported);
        EXPECT_EQ(testsupport::slurp(path) != before, e.saved);
        dlg.questions.clear();
    }
    // The import buttons ask too; "Save" whose file dialog is cancelled
    // keeps the list.
    SetUp();
    open(dialoguefile());
    w->kok->click();
    dlg.askanswers.push_back(answer::action);
    dlg.saveanswers.push_back("");
    dlg.openanswers.push_back(file("list.vxl", cuelist));
    w->kvxl->click();
    EXPECT_EQ(dlg.questions.size(), 1u);
    EXPECT_EQ(w->doc.qarray.size(), 3u);
}

TEST_F(FilesTest, UndoAndRedoInTheEditMenuNameTheirStep) {
    EXPECT_EQ(w->menus.EditUndo->shortcut(), QKeySequence(QKeySequence::Undo));
    EXPECT_EQ(w->menus.EditRedo->shortcut(), QKeySequence(QKeySequence::Redo));
    const std::string path = changedlist();
    EXPECT_EQ(w->menus.EditUndo->text(), "&Undo Renumber");
    EXPECT_EQ(w->menus.EditRedo->text(), "&Redo");
    w->menus.EditUndo->trigger();
    EXPECT_EQ(w->vxcue1[0]->q.qnum, "9");
    EXPECT_EQ(title(), "Cue List - list.vxl");
    EXPECT_EQ(w->menus.EditUndo->text(), "&Undo Import");
    EXPECT_EQ(w->menus.EditRedo->text(), "&Redo Renumber");
    w->menus.EditRedo->trigger();
    EXPECT_EQ(w->vxcue1[0]->q.qnum, "1");
    EXPECT_EQ(title(), "Cue List - list.vxl*");

    // Undoing an import brings the raw rows back too.
    dlg.askanswers.push_back(answer::alternative);
    open(dialoguefile());
    EXPECT_EQ(w->rawmodel->rowCount(), 7);
    w->menus.EditUndo->trigger();
    EXPECT_EQ(w->rawmodel->rowCount(), 0);
    EXPECT_EQ(w->doc.qarray.size(), 2u);
}

TEST_F(FilesTest, OpenRecentOffersTheLastTenNewestFirst) {
    for (int i = 0; i < 12; ++i) open(file("l" + std::to_string(i) + ".vxl", cuelist));
    const auto files = tarvok::recentfiles(cfg).list();
    ASSERT_EQ(files.size(), 10u);
    EXPECT_EQ(files.front(), tmp.path() + "/l11.vxl");
    EXPECT_EQ(files.back(), tmp.path() + "/l2.vxl");

    emit w->menus.FileOpenRecent->aboutToShow();
    const QList<QAction*> items = w->menus.FileOpenRecent->actions();
    ASSERT_EQ(items.size(), 10);
    EXPECT_EQ(items[0]->text(), QString::fromStdString("&1 " + tmp.path() + "/l11.vxl"));
    items[5]->trigger();
    EXPECT_EQ(title(), "Cue List - l6.vxl");
    EXPECT_EQ(tarvok::recentfiles(cfg).list().front(), tmp.path() + "/l6.vxl");

    // A file that went away is said and leaves the list.
    std::filesystem::remove(tmp.path() + "/l8.vxl");
    emit w->menus.FileOpenRecent->aboutToShow();
    for (QAction* a : w->menus.FileOpenRecent->actions())
        if (a->text().endsWith("/l8.vxl")) a->trigger();
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_NE(dlg.messages[0].find("l8.vxl"), std::string::npos);
    EXPECT_EQ(tarvok::recentfiles(cfg).list().size(), 9u);
    // Saving counts as well.
    dlg.saveanswers.push_back(tmp.path() + "/saved.vxl");
    w->menus.FileSaveAs->trigger();
    EXPECT_EQ(tarvok::recentfiles(cfg).list().front(), tmp.path() + "/saved.vxl");
}

// Two windows (two programs) on one settings file: each file opened stays
// on the list, whichever window opened it, and each window's menu offers the
// list as written. An entry longer than any path is no file and is not offered.
TEST(RecentFiles, TwoWindowsKeepBothListsAndSkipImpossibleEntries) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/tarvok.ini";
    tarvok::config first(path), second(path);
    tarvok::recentfiles(first).add("/scripts/a.txt");
    tarvok::recentfiles(second).add("/scripts/b.txt");
    tarvok::recentfiles(first).add("/scripts/c.txt");
    const std::vector<std::string> all{"/scripts/c.txt", "/scripts/b.txt", "/scripts/a.txt"};
    /// The list as a program starting now finds it.
    const auto ondisk = [&] {
        tarvok::config fresh(path);
        return tarvok::recentfiles(fresh).list();
    };
    EXPECT_EQ(tarvok::recentfiles(first).list(), all);
    EXPECT_EQ(ondisk(), all);
    tarvok::recentfiles(second).remove("/scripts/a.txt");
    EXPECT_EQ(ondisk(), (std::vector<std::string>{"/scripts/c.txt", "/scripts/b.txt"}));

    first.putconfig("recent1", "/" + std::string(1000000, 'x'));
    first.putconfig("recent2", "/" + std::string(PATH_MAX - 2, 'y'));
    const auto listed = ondisk();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].size(), PATH_MAX - 1u);
}

// The desktop's file dialogs: each kind starts in the folder last used for it.
TEST(FileDialogs, StartInTheFolderLastUsedForTheirKind) {
    testsupport::tempdir a, b;
    testsupport::writebytes(a.path() + "/x.txt", "x\n");
    tarvok::config cfg;
    const auto dlg = tarvok::makeqtdialogs(nullptr, &cfg);
    QString seen;
    // Takes the dialog as it opens: notes its folder and picks `pick`, or cancels.
    auto answer = [&](const QString& pick) {
        QTimer::singleShot(0, [&seen, pick] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            seen = d->directory().absolutePath();
            if (pick.isEmpty()) {
                d->reject();
            } else {
                d->selectFile(pick);
                QMetaObject::invokeMethod(d, "accept");
            }
        });
    };
    answer(QString::fromStdString(a.path() + "/x.txt"));
    EXPECT_EQ(dlg->openfile(tarvok::FileTypes1.text), a.path() + "/x.txt");
    EXPECT_EQ(cfg.getstring(tarvok::folderkey("text/plain")), a.path());

    answer({});
    dlg->openfile(tarvok::FileTypes1.text);
    EXPECT_EQ(seen.toStdString(), a.path());

    // Another kind keeps its own folder; a save puts its default name there.
    cfg.putconfig(tarvok::folderkey("mid"), b.path());
    answer(QString::fromStdString(b.path() + "/take.mid"));
    EXPECT_EQ(dlg->savefile("take.mid", "mid"), b.path() + "/take.mid");
    EXPECT_EQ(seen.toStdString(), b.path());
    EXPECT_EQ(cfg.getstring(tarvok::folderkey("text/plain")), a.path());
}

// A file that is there is asked about once: a write-protected one not in
// the dialog (the writer asks), any other in the dialog, after the choice.
TEST(FileDialogs, AnOutputThatIsThereIsAskedAboutOnce) {
    testsupport::tempdir dir;
    const std::string writable = dir.path() + "/take.mid";
    const std::string locked = dir.path() + "/locked.mid";
    testsupport::writebytes(writable, "old");
    testsupport::writebytes(locked, "old");
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
    const auto dlg = tarvok::makeqtdialogs();
    std::vector<QString> asked;
    // Picks `pick` in the file dialog, then answers every question that
    // follows with `replace`, noting what it asked.
    auto answer = [&](const std::string& pick, bool replace) {
        QTimer::singleShot(0, [&asked, pick, replace] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            d->selectFile(QString::fromStdString(pick));
            QTimer::singleShot(0, [&asked, replace] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                asked.push_back(box->text());
                QAbstractButton* b = replace ? box->buttons().front() : box->button(QMessageBox::Cancel);
                if (!replace)
                    for (QAbstractButton* x : box->buttons())
                        if (box->buttonRole(x) == QMessageBox::RejectRole) b = x;
                b->click();
            });
            QMetaObject::invokeMethod(d, "accept");
        });
    };
    answer(locked, true);
    EXPECT_EQ(dlg->savefile("take.mid", "mid"), locked);
    EXPECT_TRUE(asked.empty()) << asked.front().toStdString();
    answer(writable, false);
    EXPECT_EQ(dlg->savefile("take.mid", "mid"), "");
    answer(writable, true);
    EXPECT_EQ(dlg->savefile("take.mid", "mid"), writable);
    EXPECT_EQ(asked, (std::vector<QString>{"take.mid already exists. Replace it?",
                                           "take.mid already exists. Replace it?"}));
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

} // namespace
