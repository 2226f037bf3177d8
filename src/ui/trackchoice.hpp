// The track choice of a session export: the tracks that hold clips, each with
// a check box, and whether scene markers and muted clips are taken too.
#pragma once

#include "import/sessionimport.hpp"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QDialogButtonBox;
class QListWidget;

namespace tarvok {

class trackchoicedialog : public QDialog {
    Q_OBJECT

public:
    trackchoicedialog(const std::string& filename, const std::vector<trackoffer>& offer,
                      QWidget* parent = nullptr);

    /// The ticked tracks in the order offered, and the two boxes.
    sessionoptions choice() const;

    QListWidget* tracks = nullptr;
    QCheckBox* scenes = nullptr;
    QCheckBox* muted = nullptr;
    QDialogButtonBox* buttons = nullptr;

private:
    std::vector<std::string> names_;
};

} // namespace tarvok
