/*
 * Builds the shared File, Edit and Options menus and returns their actions in a `menuitems`, so
 * each window can connect the ones it needs. Each Edit action is connected to `editfocused`, which
 * finds the focused QLineEdit, QTextEdit or QPlainTextEdit and runs the command through the
 * `applyedit` template. `fillrecentmenu` rebuilds the Open Recent submenu from a file list each
 * time it is called.
 */
#include "ui/menubar.hpp"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <type_traits>

namespace tarvok {

namespace {

/// One Edit command on a text field or a text area; only deleting the
/// selection differs between them.
template <class textwidget> void applyedit(textwidget* edit, editcmd cmd) {
    switch (cmd) {
    case editcmd::undo:
        edit->undo();
        break;
    case editcmd::redo:
        edit->redo();
        break;
    case editcmd::cut:
        edit->cut();
        break;
    case editcmd::copy:
        edit->copy();
        break;
    case editcmd::paste:
        edit->paste();
        break;
    case editcmd::clear:
        // The text areas delete the selection through their cursor. QTextCursor works on the
        // shared document, so removing text through the returned cursor changes the widget's text.
        if constexpr (std::is_same_v<textwidget, QLineEdit>)
            edit->del();
        else
            edit->textCursor().removeSelectedText();
        break;
    case editcmd::selectall:
        edit->selectAll();
        break;
    }
}

QAction* item(QMenu* menu, const QString& text, const QKeySequence& keys = {}) {
    QAction* a = menu->addAction(text);
    // An empty key sequence leaves the action without a shortcut.
    if (!keys.isEmpty()) a->setShortcut(keys);
    return a;
}

} // namespace

bool editfocused(editcmd cmd) {
    QWidget* w = QApplication::focusWidget();
    // QTextEdit and QPlainTextEdit are unrelated classes, so each is tried separately. Any other
    // focus widget, or no focus widget, gives false.
    if (auto* line = qobject_cast<QLineEdit*>(w))
        applyedit(line, cmd);
    else if (auto* text = qobject_cast<QTextEdit*>(w))
        applyedit(text, cmd);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        applyedit(plain, cmd);
    else
        return false;
    return true;
}

menuitems buildmenubar(QMenuBar* bar) {
    menuitems m;
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    m.FileOpen = item(file, QStringLiteral("&Open\u2026"), QKeySequence::Open);
    m.FileOpenRecent = file->addMenu(QStringLiteral("Open &Recent"));
    m.FileOpenRecent->setObjectName(QStringLiteral("FileOpenRecent"));
    file->addSeparator();
    m.FileSave = item(file, QStringLiteral("Save"), QKeySequence::Save);
    m.FileSaveAs = item(file, QStringLiteral("Save As"));
    QMenu* exports = file->addMenu(QStringLiteral("Export"));
    exports->setObjectName(QStringLiteral("ExportMenu"));
    m.FileExportCsv = item(exports, QStringLiteral("CSV\u2026"));
    m.FileExportSheets = item(exports, QStringLiteral("Cue sheets (PDF)\u2026"));
    file->addSeparator();
    m.FileQuit = item(file, QStringLiteral("&Quit"), QKeySequence::Quit);
    // QuitRole lets the platform move Quit into its application menu, as macOS does.
    m.FileQuit->setMenuRole(QAction::QuitRole);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    m.EditMenu = edit;
    m.EditUndo = item(edit, QStringLiteral("&Undo"), QKeySequence::Undo);
    m.EditRedo = item(edit, QStringLiteral("&Redo"), QKeySequence::Redo);
    edit->addSeparator();
    m.EditCut = item(edit, QStringLiteral("Cu&t"), QKeySequence::Cut);
    m.EditCopy = item(edit, QStringLiteral("&Copy"), QKeySequence::Copy);
    m.EditPaste = item(edit, QStringLiteral("&Paste"), QKeySequence::Paste);
    m.EditClear = item(edit, QStringLiteral("&Delete"), QKeySequence::Delete);
    edit->addSeparator();
    m.EditSelectAll = item(edit, QStringLiteral("Select &All"), QKeySequence::SelectAll);

    QMenu* options = bar->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("OptionsMenu"));
    m.OptionsMenu = options;
    m.OptionsSmall = item(options, QStringLiteral("Small"));
    m.OptionsPdfTime = item(options, QStringLiteral("PDF Time Limit\u2026"));

    const std::pair<QAction*, editcmd> edits[] = {
        {m.EditUndo, editcmd::undo},   {m.EditRedo, editcmd::redo}, {m.EditCut, editcmd::cut},
        {m.EditCopy, editcmd::copy},   {m.EditPaste, editcmd::paste},
        {m.EditClear, editcmd::clear}, {m.EditSelectAll, editcmd::selectall}};
    // Each lambda captures its command by value, and the action is the context object, so the
    // connection ends when the action is deleted. The result of `editfocused` is dropped, so the
    // item does nothing when no text field has the focus.
    for (auto [action, cmd] : edits)
        QObject::connect(action, &QAction::triggered, action, [c = cmd] { editfocused(c); });
    return m;
}

void fillrecentmenu(QMenu* menu, const std::vector<std::string>& files,
                    const std::function<void(const std::string&)>& open) {
    // Clearing first makes repeated calls replace the items instead of adding to them.
    menu->clear();
    if (files.empty()) menu->addAction(QStringLiteral("No Recent Files"))->setEnabled(false);
    int n = 0;
    for (const std::string& f : files) {
        // The first nine get their number as access key.
        ++n;
        // A literal & is doubled so it is shown as a character instead of marking an access key;
        // "R&D.txt" shows as typed.
        QString text = QString::fromStdString(f).replace('&', QStringLiteral("&&"));
        // Items 1 to 9 read "&1 name" to "&9 name"; the tenth and later items have no number.
        if (n < 10) text = QStringLiteral("&%1 %2").arg(n).arg(text);
        // The lambda copies both `open` and `f`, so neither the list nor the caller's function has
        // to outlive the menu.
        QObject::connect(menu->addAction(text), &QAction::triggered, menu,
                         [open, f] { open(f); });
    }
}

} // namespace tarvok
