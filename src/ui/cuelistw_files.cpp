// The cue-list window's files: File > Open and Open Recent, files dropped or
// opened by the system, "Save" and "Save As", the question before changes
// are lost, and undo and redo of the list.
#include "ui/cuelistw.hpp"

#include "ui/dialogs.hpp"
#include "ui/rawlistmodel.hpp"
#include "ui/recentfiles.hpp"

#include <QAction>
#include <QMenu>
#include <QUrl>

namespace tarvok {

void cuelistw::FileOpen_Action() {
    const std::string path = dlg_.openfile(FileTypes1.any);
    if (!path.empty()) opendocument(path);
}

void cuelistw::opendocument(const std::string& path) {
    doctype kind = doctype::none;
    if (auto err = detectfile(path, kind)) {
        dlg_.message(err->message());
        return;
    }
    opendocument(path, kind);
}

void cuelistw::opendocument(const std::string& path, doctype kind) {
    if (holdback([=, this] { opendocument(path, kind); })) return;
    if (kind == doctype::none || !newfile()) return;
    if (takein(path, kind)) addrecent(path);
}

void cuelistw::DropObject(const QList<QUrl>& urls) {
    for (const QUrl& url : urls)
        if (url.isLocalFile()) opendocument(url.toLocalFile().toStdString());
}

void cuelistw::fillrecent() {
    recentfiles recent(cfg_);
    fillrecentmenu(menus.FileOpenRecent, recent.list(), [this](const std::string& path) {
        doctype kind = doctype::none;
        if (auto err = detectfile(path, kind)) {
            // A file that went away leaves the list.
            dlg_.message(err->message());
            recentfiles(cfg_).remove(path);
            return;
        }
        opendocument(path, kind);
    });
}

void cuelistw::addrecent(const std::string& path) {
    recentfiles(cfg_).add(path);
}

bool cuelistw::savelist(const std::string& path) {
    bool kept = false;
    if (auto err = writeasking([&](protectedfile mode) { return doc.save(path, mode); }, &kept)) {
        dlg_.message("The cue list could not be saved to " + err->path + ": " + err->reason);
        return false;
    }
    if (kept) return false;
    addrecent(path);
    showtitle();
    return true;
}

bool cuelistw::_FileSaveAs_Action() {
    // The list's own file, else one named after the file it came from, beside it.
    const std::string start = doc.vxlpath.empty() ? doc.exportname("vxl") : doc.vxlpath;
    const std::string path = dlg_.savefile(start, dialogfilter(FileTypes1.VXL));
    return !path.empty() && savelist(path);
}

bool cuelistw::FileSave_Action() {
    return doc.vxlpath.empty() ? _FileSaveAs_Action() : savelist(doc.vxlpath);
}

bool cuelistw::Chk4save() {
    if (!doc.modified()) return true;
    question q;
    q.icon = dialogicon::caution;
    q.message = "Save changes?";
    q.explanation = "The cue list has changes that have not been saved.";
    q.action = "&Save";
    q.alternative = "&Discard";
    q.cancel = true;
    switch (dlg_.ask(q)) {
    case answer::action:
        return FileSave_Action();
    case answer::alternative:
        return true;
    case answer::cancel:
        break;
    }
    return false;
}

bool cuelistw::newfile() {
    if (!Chk4save()) return false;
    // An encoding chosen for the file shown is not the next file's.
    if (!doc.lastsource.path.empty()) doc.setencoding(0);
    return true;
}

void cuelistw::EditUndo_Action() {
    if (editfocused(editcmd::undo) || !doc.undo()) return;
    rawmodel->reload();
    showstate();
}

void cuelistw::EditRedo_Action() {
    if (editfocused(editcmd::redo) || !doc.redo()) return;
    rawmodel->reload();
    showstate();
}

} // namespace tarvok
