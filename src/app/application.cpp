#include "app/application.hpp"

#include "app/splash.hpp"
#include "import/doctype.hpp"
#include "ui/cuelistw.hpp"
#include "ui/dialogs.hpp"
#include "ui/recentfiles.hpp"

#include <QFileOpenEvent>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>
#include <new>
#include <stdexcept>

namespace tarvok {

application::application(int& argc, char** argv)
    : application(argc, argv, std::make_unique<config>(), nullptr) {
    cfg_->initconfig("tarvok");
}

application::application(int& argc, char** argv, std::unique_ptr<config> cfg,
                         std::unique_ptr<dialogs> dlg)
    : QApplication(argc, argv), cfg_(std::move(cfg)), dlg_(std::move(dlg)) {
    // The desktop's dialogs remember the folders in the settings.
    if (!dlg_) dlg_ = makeqtdialogs(nullptr, cfg_.get());
    identify();
    // The desktop matches the windows to the installed entry and its icon.
    setDesktopFileName(QStringLiteral("tarvok"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("tarvok"), QIcon(splash::logo(256, 256))));
    // The program ends with "Quit" or when the cue-list window closes while
    // the splash window is hidden, not merely when no window is showing.
    setQuitOnLastWindowClosed(false);
    Event_Open();
}

void application::identify() {
    setApplicationName(QStringLiteral("Tarvok"));
    setApplicationVersion(QStringLiteral(TARVOK_VERSION));
}

application::~application() {
    window_.reset();
    splash_.reset();
}

void application::Event_Open() {
    splash_ = std::make_unique<splash>();
    const menuitems& m = splash_->menus;
    connect(m.OptionsSmall, &QAction::triggered, this, [this] { OptionsSmall(); });
    connect(m.OptionsPdfTime, &QAction::triggered, this, [this] { window().pdftime_Action(); });
    connect(m.FileQuit, &QAction::triggered, this, [this] { Quit(); });
    connect(m.FileOpen, &QAction::triggered, this, [this] { window().FileOpen_Action(); });
    connect(m.FileOpenRecent, &QMenu::aboutToShow, this, [this] {
        fillrecentmenu(splash_->menus.FileOpenRecent, recentfiles(*cfg_).list(),
                       [this](const std::string& path) { OpenDocument(path); });
    });
    connect(splash_.get(), &splash::done, this, [this] { Timer1_Action(); });
}

void application::start(const QStringList& files) {
    splash_->open();
    for (const QString& f : files) OpenDocument(f.toStdString());
}

cuelistw& application::window() {
    if (!window_) {
        window_ = std::make_unique<cuelistw>(*cfg_, *dlg_);
        connect(window_.get(), &cuelistw::optionsSmall, this, [this] { OptionsSmall(); });
        connect(window_.get(), &cuelistw::quitrequested, this, [this] { Quit(); });
        connect(window_.get(), &cuelistw::closed, this, [this] {
            if (!splash_->isVisible()) quit();
        });
        window_->show();
    }
    return *window_;
}

void application::Timer1_Action() {
    splash_->hide();
    cuelistw& w = window();
    w.show();
    w.raise();
    w.activateWindow();
}

void application::OpenDocument(const std::string& path) {
    // A file that cannot be read is said before any window is made for it.
    doctype kind = doctype::none;
    if (auto err = detectfile(path, kind)) {
        dlg_->message(err->message());
        return;
    }
    window().opendocument(path, kind);
}

void application::OptionsSmall() {
    // 600 by 400, but never so narrow that a key lies outside the window.
    cuelistw& w = window();
    w.resize(std::max(600, cuelistw::keyswidth), 400 + (w.height() - w.content->height()));
    w.show();
}

void application::Quit() {
    // The cue-list window may keep the program running: its changes are
    // offered for saving first, and Cancel keeps it open.
    if (window_ && window_->isVisible() && !window_->close()) return;
    // The splash window goes without its timer bringing up the cue-list
    // window, which would keep the program running.
    splash_->Timer1->stop();
    splash_->hide();
    quit();
}

bool application::event(QEvent* e) {
    if (e->type() == QEvent::FileOpen) {
        OpenDocument(static_cast<QFileOpenEvent*>(e)->file().toStdString());
        return true;
    }
    return QApplication::event(e);
}

bool application::notify(QObject* receiver, QEvent* e) {
    bool handled = true;
    {
        // What one event's handling changes in the settings (an Open: the
        // folder, the recent files, the import's choices) is written in one
        // replacement of the file, when the handling has ended.
        const configbatch onechange(*cfg_);
        try {
            handled = QApplication::notify(receiver, e);
        } catch (const std::out_of_range&) {
            dlg_->message(outofbounds);
        } catch (const std::bad_alloc&) {
            dlg_->message(outofmemory);
        } catch (const std::length_error&) {
            dlg_->message(outofmemory);
        } catch (...) {
            // Any other failure ends the operation silently; the program runs on.
        }
    }
    reportsettings();
    return handled;
}

void application::reportsettings() {
    // A settings file that could not be read or written is said once; the
    // program goes on with the settings in memory.
    if (auto failure = cfg_->unreportedloadfailure()) {
        std::string text = "The settings file " + failure->path + " cannot be read: " +
                           failure->reason + ". The program starts with its default settings";
        if (!cfg_->asidepath().empty())
            text += "; the file is kept as " + cfg_->asidepath() + " when a setting is next saved";
        dlg_->message(text + ".");
    }
    if (auto failure = cfg_->unreportedfailure())
        dlg_->message("The settings could not be saved to " + failure->path + ": " +
                      failure->reason + ". Changes are kept until the program ends.");
}

} // namespace tarvok
