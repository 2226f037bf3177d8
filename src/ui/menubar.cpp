#include "ui/menubar.hpp"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tarvok {

namespace {

enum class editcmd { undo, cut, copy, paste, clear, selectall };

// The Edit items act on the focused text field or text area, as the platform's do.
void editfocused(editcmd cmd) {
    QWidget* w = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        switch (cmd) {
        case editcmd::undo:
            line->undo();
            break;
        case editcmd::cut:
            line->cut();
            break;
        case editcmd::copy:
            line->copy();
            break;
        case editcmd::paste:
            line->paste();
            break;
        case editcmd::clear:
            line->del();
            break;
        case editcmd::selectall:
            line->selectAll();
            break;
        }
        return;
    }
    auto apply = [cmd](auto* edit) {
        switch (cmd) {
        case editcmd::undo:
            edit->undo();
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
            edit->textCursor().removeSelectedText();
            break;
        case editcmd::selectall:
            edit->selectAll();
            break;
        }
    };
    if (auto* text = qobject_cast<QTextEdit*>(w))
        apply(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        apply(plain);
}

QAction* item(QMenu* menu, const QString& text, const QKeySequence& keys = {}) {
    QAction* a = menu->addAction(text);
    if (!keys.isEmpty()) a->setShortcut(keys);
    return a;
}

} // namespace

menuitems buildmenubar(QMenuBar* bar) {
    menuitems m;
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    m.FileSave = item(file, QStringLiteral("Save"), QKeySequence::Save);
    m.FileSaveAs = item(file, QStringLiteral("Save As"));
    m.FileQuit = item(file, QStringLiteral("&Quit"), QKeySequence::Quit);
    m.FileQuit->setMenuRole(QAction::QuitRole);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    m.EditUndo = item(edit, QStringLiteral("&Undo"), QKeySequence::Undo);
    edit->addSeparator();
    m.EditCut = item(edit, QStringLiteral("Cu&t"), QKeySequence::Cut);
    m.EditCopy = item(edit, QStringLiteral("&Copy"), QKeySequence::Copy);
    m.EditPaste = item(edit, QStringLiteral("&Paste"), QKeySequence::Paste);
    m.EditClear = item(edit, QStringLiteral("&Delete"));
    edit->addSeparator();
    m.EditSelectAll = item(edit, QStringLiteral("Select &All"), QKeySequence::SelectAll);

    QMenu* options = bar->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("OptionsMenu"));
    m.OptionsSmall = item(options, QStringLiteral("Small"));

    const std::pair<QAction*, editcmd> edits[] = {
        {m.EditUndo, editcmd::undo},   {m.EditCut, editcmd::cut},
        {m.EditCopy, editcmd::copy},   {m.EditPaste, editcmd::paste},
        {m.EditClear, editcmd::clear}, {m.EditSelectAll, editcmd::selectall}};
    for (auto [action, cmd] : edits)
        QObject::connect(action, &QAction::triggered, action, [c = cmd] { editfocused(c); });
    QObject::connect(m.FileQuit, &QAction::triggered, m.FileQuit, [] {
        QApplication::closeAllWindows();
        QApplication::quit();
    });
    return m;
}

} // namespace tarvok
