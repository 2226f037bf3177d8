// The application object: start-up with the splash window, documents opened
// by the system, "Small", the menus, closing, and the handler for failures
// that no operation handled. The tests share one application and run in order.
#include "apptest.hpp"
#include "qttext.hpp"
#include "support/files.hpp"
#include "support/replacements.hpp"
#include "support/tempdir.hpp"

#include "app/splash.hpp"
#include "ui/cuelistw.hpp"
#include "ui/rawlistmodel.hpp"
#include "ui/vxkey.hpp"

#include <QAction>
#include <QFileOpenEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <new>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define TARVOK_LEAKCHECK 1
#else
#define TARVOK_LEAKCHECK 0
#endif

namespace {

using apptest::app;
using apptest::dlg;

std::string dialoguetext() {
    std::ifstream f(testsupport::datafile("window/dialogue.txt"), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Throws from its event handler what the test asks for.
class thrower : public QObject {
public:
    int kind = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        if (kind == 0) return std::vector<int>{}.at(3) == 0;
        if (kind == 2) throw std::bad_alloc();
        throw std::runtime_error("something else");
    }
};

TEST(Application, StartShowsSplashAndOpensDocumentsAtOnce) {
    testsupport::tempdir dir;
    const std::string script = dir.path() + "/Script.TXT";
    testsupport::writebytes(script, dialoguetext());
    EXPECT_FALSE(app->haswindow());

    // A file that cannot be read is said, and no window is made for it.
    app->OpenDocument(dir.path() + "/gone.txt");
    ASSERT_EQ(dlg->messages.size(), 1u);
    EXPECT_EQ(dlg->messages[0], dir.path() + "/gone.txt: No such file or directory");
    EXPECT_FALSE(app->haswindow());
    dlg->messages.clear();

    EXPECT_EQ(app->mainwindow().windowTitle(), "Untitled");
    EXPECT_EQ(app->mainwindow().Label1->text(), "Tarvok");
    EXPECT_EQ(app->mainwindow().Timer1->interval(), 2000);
    EXPECT_TRUE(app->mainwindow().Timer1->isSingleShot());

    app->start({QString::fromStdString(script)});
    EXPECT_TRUE(app->mainwindow().isVisible());
    // The document is taken in before the splash timer fires.
    ASSERT_TRUE(app->haswindow());
    EXPECT_EQ(testsupport::showntitle(app->window()), "Cue List - Script.TXT");
    EXPECT_EQ(app->window().rawmodel->rowCount(), 7);

    // "Save As" from the splash window does nothing.
    app->mainwindow().menus.FileSaveAs->trigger();
    EXPECT_TRUE(dlg->saves.empty());

    QTRY_VERIFY_WITH_TIMEOUT(!app->mainwindow().isVisible(), 5000);
    EXPECT_TRUE(app->window().isVisible());
}

TEST(Application, DocumentsFromTheSystemGoByTheirContent) {
    testsupport::tempdir dir;
    struct doc {
        std::string name;
        std::string bytes;
        int page;      ///< the page the import ends on, as its button's does
        size_t cues;   ///< cues in the list afterwards
        size_t rows;   ///< raw rows afterwards
    };
    const std::string srt = "1\n00:00:01,000 --> 00:00:02,000\nHi\n";
    const std::string vxl = "9\t02:00:00:00\t\t\tOne\t\n";
    for (const auto& [name, bytes, page, cues, rows] : std::vector<doc>{
             {"notes.mytxt", dialoguetext(), tarvok::page_import, 0, 7},
             {"notes.text", dialoguetext(), tarvok::page_import, 0, 7},
             {"a.TXT", dialoguetext(), tarvok::page_import, 0, 7},
             {"list.srt", srt, tarvok::page_cuelist, 1, 3},
             {"subtitles.txt", srt, tarvok::page_cuelist, 1, 3},
             {"list.vxl", vxl, tarvok::page_cuelist, 1, 0},
             {"list.tab", vxl, tarvok::page_cuelist, 1, 0}}) {
        SCOPED_TRACE(name);
        const std::string path = dir.path() + "/" + name;
        testsupport::writebytes(path, bytes);
        app->window().doc.KNew_Action();
        app->window().doc.rawrows.clear();
        QFileOpenEvent ev(QString::fromStdString(path));
        QCoreApplication::sendEvent(app, &ev);
        EXPECT_EQ(testsupport::showntitle(app->window()),
                  QString::fromStdString("Cue List - " + name));
        EXPECT_EQ(app->window().ppan1->currentIndex(), page);
        EXPECT_EQ(app->window().doc.qarray.size(), cues);
        EXPECT_EQ(app->window().doc.rawrows.size(), rows);
    }
    // A file that no longer exists is said, and the list stays.
    QFileOpenEvent gone(QString::fromStdString(dir.path() + "/gone.txt"));
    QCoreApplication::sendEvent(app, &gone);
    ASSERT_EQ(dlg->messages.size(), 1u);
    EXPECT_NE(dlg->messages[0].find("gone.txt"), std::string::npos);
    EXPECT_EQ(app->window().doc.qarray.size(), 1u);
    dlg->messages.clear();
}

TEST(Application, SmallSizesTheCueListWindowWithEveryKeyInside) {
    // 400 high, and as narrow towards 600 as the keys allow.
    const QSize small(tarvok::cuelistw::keyswidth, 400);
    app->mainwindow().menus.OptionsSmall->trigger();
    QTRY_COMPARE(app->window().content->size(), small);
    app->window().resize(800, 700);
    app->window().menus.OptionsSmall->trigger();
    QTRY_COMPARE(app->window().content->size(), small);
    tarvok::cuelistw& w = app->window();
    for (QWidget* key : std::initializer_list<QWidget*>{w.ktext1, w.kpdf, w.kvxl, w.knew1, w.ksrt,
                                                      w.kok, w.KNew, w.kparse, w.kmidifile,
                                                      w.Kedit, w.krenumber, w.kgpo, w.koptions}) {
        const QRect r(key->mapTo(w.content, QPoint(0, 0)), key->size());
        EXPECT_TRUE(w.content->rect().contains(r)) << key->objectName().toStdString();
    }
}

TEST(Application, OutOfRangeFailureShowsMessageAndProgramRunsOn) {
    dlg->messages.clear();
    thrower t;
    QEvent ev(QEvent::User);
    QCoreApplication::sendEvent(&t, &ev);
    ASSERT_EQ(dlg->messages.size(), 1u);
    EXPECT_EQ(dlg->messages[0], "An OutOfBounds Exception error has occurred!");

    // Other failures are silent.
    t.kind = 1;
    QCoreApplication::sendEvent(&t, &ev);
    EXPECT_EQ(dlg->messages.size(), 1u);

    // A failure inside a control's handler, reached by a click. Unwinding
    // through Qt's event dispatch frees nothing on the way, so the click's
    // event data is leaked once: not a leak of ours.
#if TARVOK_LEAKCHECK
    __lsan::ScopedDisabler qtleaks;
#endif
    QPushButton button;
    int before = 0, after = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++before;
        (void)std::vector<int>(2).at(5);
        ++after;
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0); // the operation ended where it failed
    ASSERT_EQ(dlg->messages.size(), 2u);
    EXPECT_EQ(dlg->messages[1], "An OutOfBounds Exception error has occurred!");

    // Events go on being handled.
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    QTRY_VERIFY(ran);
}

TEST(Application, OutOfMemoryShowsMessageAndProgramRunsOn) {
    dlg->messages.clear();
    thrower t;
    t.kind = 2;
    QEvent ev(QEvent::User);
    QCoreApplication::sendEvent(&t, &ev);
    ASSERT_EQ(dlg->messages.size(), 1u);
    EXPECT_EQ(dlg->messages[0], tarvok::application::outofmemory);
}

TEST(Application, SettingsThatCannotBeSavedAreSaidOnce) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/tarvok.ini";
    testsupport::writebytes(path, "cuelen\n0\n");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const tarvok::config saved = app->settings();
    dlg->messages.clear();
    app->settings() = tarvok::config(path);
    tarvok::cuelistw& w = app->window();
    w.KNew->click();
    // Two changes, each a click through the event loop.
    for (int button : {1, 2}) {
        QTest::mouseClick(w.cuelen[static_cast<size_t>(button)], Qt::LeftButton);
        EXPECT_EQ(app->settings().getint("cuelen"), button);
    }
    ASSERT_EQ(dlg->messages.size(), 1u);
    EXPECT_EQ(dlg->messages[0], "The settings could not be saved to " + path +
                                    ": the file is write-protected. Changes are kept until the "
                                    "program ends.");
    EXPECT_EQ(testsupport::slurp(path), "cuelen\n0\n");
    app->settings() = saved;
}

// A settings file that is no settings file is said once, naming where it
// will be kept; the program goes on with the default settings.
TEST(Application, SettingsThatCannotBeReadAreSaidOnce) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/tarvok.ini";
    testsupport::writebytes(path, "cuelen\n2\nbasefont\nCaf\xE9\n");
    const tarvok::config saved = app->settings();
    dlg->messages.clear();
    app->settings() = tarvok::config(path);
    for (int i = 0; i < 2; ++i) {
        bool ran = false;
        QTimer::singleShot(0, [&] { ran = true; });
        QTRY_VERIFY(ran);
    }
    ASSERT_EQ(dlg->messages.size(), 1u);
    EXPECT_EQ(dlg->messages[0], "The settings file " + path +
                                    " cannot be read: the file is not UTF-8 text. The program "
                                    "starts with its default settings; the file is kept as " +
                                    path + ".unreadable when a setting is next saved.");
    dlg->messages.clear();
    app->settings() = saved;
}

// One user action is one replacement of the settings file: opening a session
// export stores the tracks chosen (two settings) and the recent file, and the
// file is replaced once, when the click has been handled.
TEST(Application, OneOpenIsOneReplacementOfTheSettings) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/tarvok.ini";
    const tarvok::config saved = app->settings();
    app->settings() = tarvok::config(path);
    app->settings().putint("cuelen", 0);
    tarvok::cuelistw& w = app->window();
    w.KNew->click();
    if (w.doc.modified()) dlg->askanswers.push_back(tarvok::answer::alternative);
    const std::string session = testsupport::datafile("session/spotting_ndf.txt");
    dlg->openanswers.push_back(session);
    tarvok::sessionoptions tracks;
    tracks.tracks = std::vector<std::string>{"NORA", "DAN"};
    dlg->trackanswers.push_back(tracks);
    dlg->messages.clear();
    testsupport::replacements seen(path);
    QTest::mouseClick(w.ktext1, Qt::LeftButton);
    EXPECT_EQ(testsupport::showntitle(w), "Cue List - spotting_ndf.txt");
    EXPECT_EQ(seen.count(), 1);
    const tarvok::config reread(path);
    EXPECT_EQ(reread.getstring("recent1"), session);
    EXPECT_EQ(reread.getint("sessiontrackslast"), 1);
    EXPECT_EQ(reread.getstring("sessiontracks1"), "spotting_ndf.txt\tNORA\tDAN");
    dlg->messages.clear();
    w.KNew->click();
    app->settings() = saved;
}

TEST(Application, ClosingTheCueListWindowQuitsOnlyWithoutSplash) {
    // With the splash window showing, closing the cue-list window does not quit.
    app->mainwindow().show();
    QTimer::singleShot(0, [] { app->window().close(); });
    QTimer::singleShot(500, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QCoreApplication::exec(), 7);

    app->mainwindow().hide();
    app->window().show();
    QTimer::singleShot(0, [] { app->window().close(); });
    QTimer::singleShot(3000, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

} // namespace
