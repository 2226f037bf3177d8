// The choices of the cue sheets: the paper, and one section per character or
// the whole list in one table.
#pragma once

#include "output/cuesheets.hpp"

#include <QDialog>

class QDialogButtonBox;
class QRadioButton;

namespace tarvok {

class sheetchoicedialog : public QDialog {
    Q_OBJECT

public:
    /// The dialog with `start` chosen.
    explicit sheetchoicedialog(const sheetchoice& start, QWidget* parent = nullptr);

    sheetchoice choice() const;

    QRadioButton* a4 = nullptr;
    QRadioButton* letter = nullptr;
    QRadioButton* percharacter = nullptr;
    QRadioButton* single = nullptr;
    QDialogButtonBox* buttons = nullptr;
};

} // namespace tarvok
