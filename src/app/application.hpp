// The application object: opens the settings store, shows the splash window
// and then the one cue-list window, hands documents the system asks it to
// open to the right import, handles "Small", and catches failures that no
// operation handled so that the program runs on.
#pragma once

#include "config/config.hpp"

#include <QApplication>

#include <memory>
#include <string>

namespace tarvok {

class cuelistw;
class dialogs;
class splash;

class application : public QApplication {
    Q_OBJECT

public:
    static constexpr const char* outofbounds = "An OutOfBounds Exception error has occurred!";
    static constexpr const char* outofmemory =
        "Not enough memory to complete the operation. The program goes on.";

    /// Opens the user's settings under "tarvok" and the desktop's dialogs.
    application(int& argc, char** argv);
    /// For tests: the settings store and the dialogs are given.
    application(int& argc, char** argv, std::unique_ptr<config> cfg, std::unique_ptr<dialogs> dlg);
    ~application() override;

    /// The program's name and version, as --version shows them.
    static void identify();

    /// Shows the splash window, starts its timer, and opens the files named.
    void start(const QStringList& files);

    /// The one cue-list window, created (and shown) when it does not exist yet.
    cuelistw& window();
    bool haswindow() const { return window_ != nullptr; }
    splash& mainwindow() { return *splash_; }
    config& settings() { return *cfg_; }
    dialogs& dialogbox() { return *dlg_; }

    /// A document the system asks the program to open (from the command line
    /// too): the importer is chosen by the content. A file that cannot be
    /// read is reported and makes no window.
    void OpenDocument(const std::string& path);
    /// "Quit" from either window's menus: the cue-list window closes (it may
    /// refuse), the splash window goes, and the program ends.
    void Quit();
    /// "Small": the cue-list window at 600 by 400.
    void OptionsSmall();
    /// The splash timer: the splash window hides and the cue-list window shows.
    void Timer1_Action();

    bool notify(QObject* receiver, QEvent* event) override;
    /// Says, once each, that the settings file could not be read or saved.
    void reportsettings();

protected:
    bool event(QEvent* event) override;

private:
    void Event_Open();

    std::unique_ptr<config> cfg_;
    std::unique_ptr<dialogs> dlg_;
    std::unique_ptr<splash> splash_;
    std::unique_ptr<cuelistw> window_;
};

} // namespace tarvok
