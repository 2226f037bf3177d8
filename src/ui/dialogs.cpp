/*
 * Implements the dialogs interface over Qt widgets: each call builds a modal message box, input
 * dialog, file dialog or choice dialog over the parent, runs it, and turns its result into the
 * interface's answer, optional or path. The file dialogs share one folder store: startfolder reads
 * the folder kept under folderkey of the file kind, and remember writes back the folder of a
 * chosen file, skipping an empty choice, so a cancel leaves the store unchanged.
 */
#include "ui/dialogs.hpp"

#include "config/config.hpp"
#include "io/fileio.hpp"
#include "ui/columnmap.hpp"
#include "ui/sheetchoice.hpp"
#include "ui/trackchoice.hpp"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace tarvok {

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// The none case and any value outside the enumeration fall out of the switch to NoIcon.
QMessageBox::Icon qticon(dialogicon icon) {
    switch (icon) {
    case dialogicon::note:
        return QMessageBox::Information;
    case dialogicon::caution:
        return QMessageBox::Warning;
    case dialogicon::stop:
        return QMessageBox::Critical;
    case dialogicon::question:
        return QMessageBox::Question;
    case dialogicon::none:
        break;
    }
    return QMessageBox::NoIcon;
}

class qtdialogs : public dialogs {
public:
    qtdialogs(QWidget* parent, config* folders) : parent_(parent), folders_(folders) {}

    void message(const std::string& text) override {
        QMessageBox box(QMessageBox::NoIcon, QString(), qs(text), QMessageBox::Ok, parent_);
        box.exec();
    }

    answer ask(const question& q) override {
        QMessageBox box(parent_);
        box.setIcon(qticon(q.icon));
        box.setText(qs(q.message));
        if (!q.explanation.empty()) box.setInformativeText(qs(q.explanation));
        // The action button takes AcceptRole and becomes the default, so Enter answers with it;
        // the alternative gets NoRole so Qt does not treat it as an accept or reject.
        QPushButton* act = box.addButton(qs(q.action), QMessageBox::AcceptRole);
        QPushButton* alt =
            q.alternative.empty() ? nullptr : box.addButton(qs(q.alternative), QMessageBox::NoRole);
        QPushButton* can = q.cancel ? box.addButton(QMessageBox::Cancel) : nullptr;
        box.setDefaultButton(act);
        if (can) box.setEscapeButton(can);
        box.exec();
        // The action button is checked first, then the alternative; alt is tested for null so a
        // null clickedButton cannot match a missing alternative.
        if (box.clickedButton() == act) return answer::action;
        if (alt && box.clickedButton() == alt) return answer::alternative;
        // Closing a question without cancel button counts as its default.
        return can ? answer::cancel : answer::action;
    }

    std::optional<int32_t> asknumber(const numberquestion& q) override {
        bool ok = false;
        // The step is 1 and the spin box is bounded to q.min..q.max; ok is false when the dialog
        // is cancelled.
        const int32_t n = QInputDialog::getInt(parent_, qs(q.title), qs(q.message), q.value, q.min,
                                               q.max, 1, &ok);
        if (!ok) return std::nullopt;
        return n;
    }

    std::string openfile(const filetype& type) override {
        const std::string kind(type.name);
        const QString path = QFileDialog::getOpenFileName(parent_, QString(), startfolder(kind),
                                                          qs(dialogfilter(type)));
        // Called on cancel as well: remember ignores the empty path.
        remember(kind, path);
        return path.toStdString();
    }

    std::string savefile(const std::string& defaultname, const std::string& filter) override {
        QString f = qs(filter);
        // A filter without a parenthesis is taken as a bare extension, so "mid" becomes "mid
        // (*.mid)".
        if (!f.contains('(')) f = QStringLiteral("%1 (*.%1)").arg(f);
        // The kind is the text before " (", so "mid (*.mid)" gives "mid"; with no " (" find gives
        // npos and substr keeps the whole filter.
        const std::string kind = filter.substr(0, filter.find(" ("));
        // A bare default name goes into the folder last used; a full path stands.
        QString start = qs(defaultname);
        if (QFileInfo(start).isRelative() && !startfolder(kind).isEmpty())
            start = QDir(startfolder(kind)).filePath(start);
        // The dialog asks nothing about a file that is there: a write-protected
        // one is asked about once, by the writer, and any other here.
        const QString path = QFileDialog::getSaveFileName(parent_, QString(), start, f, nullptr,
                                                          QFileDialog::DontConfirmOverwrite);
        if (path.isEmpty()) return {};
        const QFileInfo there(path);
        if (there.exists() && !writeprotected(path.toStdString())) {
            question q;
            q.icon = dialogicon::caution;
            q.message = there.fileName().toStdString() + " already exists. Replace it?";
            q.action = "&Replace";
            q.cancel = true;
            // Any answer but Replace, including cancel, returns an empty path, and the folder is
            // then not remembered.
            if (ask(q) != answer::action) return {};
        }
        remember(kind, path);
        return path.toStdString();
    }

    std::optional<sessionoptions> choosetracks(const std::string& filename,
                                               const std::vector<trackoffer>& offer) override {
        trackchoicedialog box(filename, offer, parent_);
        // The dialog lives on the stack, so its choice is read before it is destroyed and only
        // when it was accepted.
        if (box.exec() != QDialog::Accepted) return std::nullopt;
        return box.choice();
    }

    std::optional<csvoptions> choosecolumns(const std::string& filename, const std::string& text,
                                            const csvoptions& start) override {
        columnmapdialog box(filename, text, start, parent_);
        if (box.exec() != QDialog::Accepted) return std::nullopt;
        return box.options();
    }

    std::optional<sheetchoice> choosesheets(const sheetchoice& start) override {
        sheetchoicedialog box(start, parent_);
        if (box.exec() != QDialog::Accepted) return std::nullopt;
        return box.choice();
    }

    std::optional<std::string> asktext(const std::string& title,
                                       const std::string& label) override {
        bool ok = false;
        const QString text =
            QInputDialog::getText(parent_, qs(title), qs(label), QLineEdit::Normal, QString(), &ok);
        if (!ok) return std::nullopt;
        return text.toStdString();
    }

private:
    QString startfolder(const std::string& kind) const {
        // Without a store this gives an empty string, which Qt's file dialogs take as the working
        // folder.
        return folders_ ? qs(folders_->getstring(folderkey(kind))) : QString();
    }

    void remember(const std::string& kind, const QString& chosen) {
        if (folders_ && !chosen.isEmpty())
            folders_->putconfig(folderkey(kind), QFileInfo(chosen).absolutePath().toStdString());
    }

    // QPointer turns null if the parent widget is deleted, so later dialogs open without a parent
    // instead of holding a dangling pointer.
    QPointer<QWidget> parent_;
    config* folders_;
};

} // namespace

std::unique_ptr<dialogs> makeqtdialogs(QWidget* parent, config* folders) {
    return std::make_unique<qtdialogs>(parent, folders);
}

std::string folderkey(std::string_view kind) {
    return "folder " + std::string(kind);
}

std::string dialogfilter(const filetype& type) {
    std::string out(type.name);
    out += " (";
    std::string_view exts = type.extensions;
    bool firstext = true;
    // Extensions are split at ';' and empty pieces are skipped: a name "Text" with ".txt;;.csv;"
    // gives "Text (*.txt *.csv)"; with no extensions the result is "Text ()".
    while (!exts.empty()) {
        const size_t semi = exts.find(';');
        std::string_view ext = exts.substr(0, semi);
        if (!ext.empty()) {
            if (!firstext) out += ' ';
            out += '*';
            out += ext;
            firstext = false;
        }
        // When no ';' is left this piece was the last one; otherwise the loop drops the piece and
        // its separator and goes on.
        if (semi == std::string_view::npos) break;
        exts.remove_prefix(semi + 1);
    }
    out += ')';
    return out;
}

} // namespace tarvok
