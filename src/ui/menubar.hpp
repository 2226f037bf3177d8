// The menu bar that the splash window and the cue-list window share: File
// ("Save", "Save As", "Export" with "CSV…" and "Cue sheets (PDF)…", "Quit"),
// Edit (undo, cut, copy, paste, delete, select all on the focused text field
// or text area) and Options ("Small"). The owners connect "Save As", the
// exports and "Small"; "Save" has no command behind it.
#pragma once

class QAction;
class QMenuBar;

namespace tarvok {

struct menuitems {
    QAction* FileSave = nullptr;
    QAction* FileSaveAs = nullptr;
    QAction* FileExportCsv = nullptr;
    QAction* FileExportSheets = nullptr;
    QAction* FileQuit = nullptr;
    QAction* EditUndo = nullptr;
    QAction* EditCut = nullptr;
    QAction* EditCopy = nullptr;
    QAction* EditPaste = nullptr;
    QAction* EditClear = nullptr;
    QAction* EditSelectAll = nullptr;
    QAction* OptionsSmall = nullptr;
};

/// Fills a menu bar; Quit and the Edit items are connected here.
menuitems buildmenubar(QMenuBar* bar);

} // namespace tarvok
