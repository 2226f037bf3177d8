/*
 * Lists the offered tracks as checkable items, each showing its clip count, with two check boxes
 * below the list. `names_` keeps the track names in the same order as the rows, so `choice` maps
 * checked rows back to names by index. The OK button is enabled only while at least one track is
 * ticked.
 */
#include "ui/trackchoice.hpp"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvok {

trackchoicedialog::trackchoicedialog(const std::string& filename,
                                     const std::vector<trackoffer>& offer, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Tracks"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Take the cues of these tracks of %1:")
                                     .arg(QString::fromStdString(filename)),
                                 this));
    tracks = new QListWidget(this);
    for (const trackoffer& t : offer) {
        auto* item = new QListWidgetItem(
            QStringLiteral("%1 (%2)").arg(QString::fromStdString(t.name)).arg(t.clips), tracks);
        // Items can be ticked but not selected.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(t.ticked ? Qt::Checked : Qt::Unchecked);
        // The name's index in `names_` is the item's row, which `choice` relies on.
        names_.push_back(t.name);
    }
    layout->addWidget(tracks);
    scenes = new QCheckBox(QStringLiteral("Scene markers (clips named \"@...\")"), this);
    muted = new QCheckBox(QStringLiteral("Muted clips"), this);
    layout->addWidget(scenes);
    layout->addWidget(muted);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Nothing ticked, nothing to import.
    auto follow = [this] {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(!choice().tracks->empty());
    };
    // `itemChanged` fires whenever a check state changes, so the OK button follows every tick; the
    // direct call below sets the button for the initial ticks.
    connect(tracks, &QListWidget::itemChanged, this, follow);
    follow();
}

sessionoptions trackchoicedialog::choice() const {
    sessionoptions opt;
    // `tracks` is always engaged, holding an empty list when nothing is ticked, so `follow` can
    // dereference it.
    opt.tracks.emplace();
    for (int i = 0; i < tracks->count(); ++i)
        if (tracks->item(i)->checkState() == Qt::Checked)
            opt.tracks->push_back(names_[static_cast<size_t>(i)]);
    opt.scenemarkers = scenes->isChecked();
    opt.muted = muted->isChecked();
    return opt;
}

} // namespace tarvok
