// The menu bar that the splash window and the cue-list window share: File
// ("Open...", "Open Recent", "Save", "Save As", "Export" with "CSV…" and
// "Cue sheets (PDF)…", "Quit"), Edit (undo, redo, cut, copy, paste, delete,
// select all) and Options ("Small", "PDF Time Limit…"). The Edit items act on the focused text
// field or text area; the cue-list window gives undo and redo its own meaning
// and connects the File items, "Quit" and "Small".
#pragma once

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace tarvok {

enum class editcmd { undo, redo, cut, copy, paste, clear, selectall };

/// An Edit command on the focused text field or text area, as the platform's
/// do; false when no such field has the focus.
bool editfocused(editcmd cmd);

struct menuitems {
    QMenu* EditMenu = nullptr;
    QMenu* OptionsMenu = nullptr;
    QAction* FileOpen = nullptr;
    QMenu* FileOpenRecent = nullptr;
    QAction* FileSave = nullptr;
    QAction* FileSaveAs = nullptr;
    QAction* FileExportCsv = nullptr;
    QAction* FileExportSheets = nullptr;
    QAction* FileQuit = nullptr;
    QAction* EditUndo = nullptr;
    QAction* EditRedo = nullptr;
    QAction* EditCut = nullptr;
    QAction* EditCopy = nullptr;
    QAction* EditPaste = nullptr;
    QAction* EditClear = nullptr;
    QAction* EditSelectAll = nullptr;
    QAction* OptionsSmall = nullptr;
    QAction* OptionsPdfTime = nullptr;
};

/// Fills a menu bar; the Edit items are connected here.
menuitems buildmenubar(QMenuBar* bar);

/// File > Open Recent: one item per file, newest first, each opening its file
/// with `open`; a disabled item when there is none.
void fillrecentmenu(QMenu* menu, const std::vector<std::string>& files,
                    const std::function<void(const std::string&)>& open);

} // namespace tarvok
