#include "ui/dialogs.hpp"

#include "ui/columnmap.hpp"
#include "ui/sheetchoice.hpp"
#include "ui/trackchoice.hpp"

#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace tarvok {

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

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
    explicit qtdialogs(QWidget* parent) : parent_(parent) {}

    void message(const std::string& text) override {
        QMessageBox box(QMessageBox::NoIcon, QString(), qs(text), QMessageBox::Ok, parent_);
        box.exec();
    }

    answer ask(const question& q) override {
        QMessageBox box(parent_);
        box.setIcon(qticon(q.icon));
        box.setText(qs(q.message));
        if (!q.explanation.empty()) box.setInformativeText(qs(q.explanation));
        QPushButton* act = box.addButton(qs(q.action), QMessageBox::AcceptRole);
        QPushButton* alt =
            q.alternative.empty() ? nullptr : box.addButton(qs(q.alternative), QMessageBox::NoRole);
        QPushButton* can = q.cancel ? box.addButton(QMessageBox::Cancel) : nullptr;
        box.setDefaultButton(act);
        if (can) box.setEscapeButton(can);
        box.exec();
        if (box.clickedButton() == act) return answer::action;
        if (alt && box.clickedButton() == alt) return answer::alternative;
        // Closing a question without cancel button counts as its default.
        return can ? answer::cancel : answer::action;
    }

    std::string openfile(const filetype& type) override {
        return QFileDialog::getOpenFileName(parent_, QString(), QString(), qs(dialogfilter(type)))
            .toStdString();
    }

    std::string savefile(const std::string& defaultname, const std::string& filter) override {
        QString f = qs(filter);
        if (!f.contains('(')) f = QStringLiteral("%1 (*.%1)").arg(f);
        return QFileDialog::getSaveFileName(parent_, QString(), qs(defaultname), f).toStdString();
    }

    std::optional<sessionoptions> choosetracks(const std::string& filename,
                                               const std::vector<trackoffer>& offer) override {
        trackchoicedialog box(filename, offer, parent_);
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

private:
    QPointer<QWidget> parent_;
};

} // namespace

std::unique_ptr<dialogs> makeqtdialogs(QWidget* parent) {
    return std::make_unique<qtdialogs>(parent);
}

std::string dialogfilter(const filetype& type) {
    std::string out(type.name);
    out += " (";
    std::string_view exts = type.extensions;
    bool firstext = true;
    while (!exts.empty()) {
        const size_t semi = exts.find(';');
        std::string_view ext = exts.substr(0, semi);
        if (!ext.empty()) {
            if (!firstext) out += ' ';
            out += '*';
            out += ext;
            firstext = false;
        }
        if (semi == std::string_view::npos) break;
        exts.remove_prefix(semi + 1);
    }
    out += ')';
    return out;
}

} // namespace tarvok
