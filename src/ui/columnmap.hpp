// The column mapping of a CSV or TSV file: its delimiter, whether the first
// row names the columns, which column gives each cue field, and a preview of
// the first rows as the choices read them.
#pragma once

#include "import/csvimport.hpp"

#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QTableWidget;

namespace tarvok {

class columnmapdialog : public QDialog {
    Q_OBJECT

public:
    static constexpr size_t previewrows = 8;

    /// `start` gives the counting standard and the first choices: a delimiter
    /// of 0 and an automatic header are detected, no mapping is guessed.
    columnmapdialog(const std::string& filename, std::string text, const csvoptions& start,
                    QWidget* parent = nullptr);

    /// The choices as shown: delimiter, header yes or no, the mapping.
    csvoptions options() const { return opt_; }

    QComboBox* delimiter = nullptr;
    QCheckBox* header = nullptr;
    std::array<QComboBox*, csvfieldcount> fields{};
    /// What plain numbers in the in and out columns count: not said, frames
    /// or seconds.
    QComboBox* numbers = nullptr;
    QTableWidget* preview = nullptr;
    QLabel* problem = nullptr;
    QDialogButtonBox* buttons = nullptr;

private:
    /// Reads the preview again with the delimiter and header shown; the
    /// mapping is guessed anew, as the columns may have changed.
    void reread();
    void showpreview(const csvpreview& p);
    void takefields();

    std::string text_;
    csvoptions opt_;
    bool showing_ = false;  ///< the controls are being filled: their signals are ours
    bool readable_ = false; ///< the preview read the file
};

} // namespace tarvok
