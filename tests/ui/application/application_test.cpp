// The application object: start-up with the splash window, documents opened
// by the system, "Small", the menus, closing, and the handler for failures
// that no operation handled. The tests share one application and run in order.
#include "apptest.hpp"
#include "support/tempdir.hpp"

#include "app/splash.hpp"
#include "ui/cuelistw.hpp"
#include "ui/rawlistmodel.hpp"

#include <QAction>
#include <QFileOpenEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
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
        throw std::runtime_error("something else");
    }
};

TEST(Application, StartShowsSplashAndOpensDocumentsAtOnce) {
    testsupport::tempdir dir;
    const std::string script = dir.path() + "/Script.TXT";
    testsupport::writebytes(script, dialoguetext());
    EXPECT_FALSE(app->haswindow());
    EXPECT_EQ(app->mainwindow().windowTitle(), "Untitled");
    EXPECT_EQ(app->mainwindow().Label1->text(), "Tarvok");
    EXPECT_EQ(app->mainwindow().Timer1->interval(), 2000);
    EXPECT_TRUE(app->mainwindow().Timer1->isSingleShot());

    app->start({QString::fromStdString(script)});
    EXPECT_TRUE(app->mainwindow().isVisible());
    // The document is taken in before the splash timer fires.
    ASSERT_TRUE(app->haswindow());
    EXPECT_EQ(app->window().windowTitle(), "Cue List - Script.TXT");
    EXPECT_EQ(app->window().rawmodel->rowCount(), 7);

    // "Save As" from the splash window does nothing.
    app->mainwindow().menus.FileSaveAs->trigger();
    EXPECT_TRUE(dlg->saves.empty());

    QTRY_VERIFY_WITH_TIMEOUT(!app->mainwindow().isVisible(), 5000);
    EXPECT_TRUE(app->window().isVisible());
}

TEST(Application, DocumentsFromTheSystemGoByTheirLastThreeCharacters) {
    testsupport::tempdir dir;
    struct doc {
        std::string name;
        bool taken;
    };
    for (const auto& [name, taken] : std::vector<doc>{
             {"notes.mytxt", true}, {"list.vxl", false}, {"notes.text", false}, {"a.TXT", true}}) {
        const std::string path = dir.path() + "/" + name;
        testsupport::writebytes(path, dialoguetext());
        app->window().doc.title = "Cue List";
        QFileOpenEvent ev(QString::fromStdString(path));
        QCoreApplication::sendEvent(app, &ev);
        EXPECT_EQ(app->window().windowTitle() == QString::fromStdString("Cue List - " + name),
                  taken)
            << name;
    }
    // A file that no longer exists is ignored without a message.
    QFileOpenEvent gone(QString::fromStdString(dir.path() + "/gone.txt"));
    QCoreApplication::sendEvent(app, &gone);
    EXPECT_TRUE(dlg->messages.empty());
}

TEST(Application, SmallSizesTheCueListWindow) {
    app->mainwindow().menus.OptionsSmall->trigger();
    QTRY_COMPARE(app->window().content->size(), QSize(600, 400));
    app->window().resize(800, 700);
    app->window().menus.OptionsSmall->trigger();
    QTRY_COMPARE(app->window().content->size(), QSize(600, 400));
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
