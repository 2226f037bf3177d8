/*
 * Shows a modal dialog with two groups of radio buttons, one for paper size and one for sheet
 * layout, preset from a given `sheetchoice`. Once the dialog is accepted, the caller reads the
 * checked buttons back through `choice`.
 */
#include "ui/sheetchoice.hpp"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvok {

sheetchoicedialog::sheetchoicedialog(const sheetchoice& start, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Cue sheets"));
    auto* layout = new QVBoxLayout(this);
    // Each group holds its two buttons, which exclude each other.
    auto group = [&](const QString& title, QRadioButton*& first, const QString& firsttext,
                     QRadioButton*& second, const QString& secondtext) {
        auto* g = new QGroupBox(title, this);
        auto* v = new QVBoxLayout(g);
        first = new QRadioButton(firsttext, g);
        second = new QRadioButton(secondtext, g);
        v->addWidget(first);
        v->addWidget(second);
        layout->addWidget(g);
    };
    // Radio buttons that share a parent group box are auto-exclusive, so once the start values are
    // checked, each group has exactly one button on.
    group(QStringLiteral("Paper"), a4, QStringLiteral("A4"), letter, QStringLiteral("US Letter"));
    group(QStringLiteral("Sheets"), percharacter, QStringLiteral("One section per character"),
          single, QStringLiteral("The whole list in one table"));
    (start.paper == papersize::letter ? letter : a4)->setChecked(true);
    (start.layout == sheetlayout::single ? single : percharacter)->setChecked(true);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

sheetchoice sheetchoicedialog::choice() const {
    // Only `letter` and `single` are read, so any other state of a group maps to A4 or to one
    // section per character, the same fallbacks the start values use.
    return {.paper = letter->isChecked() ? papersize::letter : papersize::a4,
            .layout = single->isChecked() ? sheetlayout::single : sheetlayout::percharacter};
}

} // namespace tarvok
