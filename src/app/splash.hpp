// The splash window: the logo and the name, shown at start-up. Its timer fires
// once, 2000 ms after the window opens; the application then hides it and
// shows the cue-list window. It stays in existence, hidden, for the whole run.
#pragma once

#include "ui/menubar.hpp"

#include <QMainWindow>
#include <QPixmap>

class QLabel;
class QTimer;

namespace tarvok {

class splash : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int delayms = 2000;

    explicit splash(QWidget* parent = nullptr);

    /// Shows the window and starts its timer.
    void open();

    QLabel* ImageWell1 = nullptr;
    QLabel* Label1 = nullptr;
    QTimer* Timer1 = nullptr;
    menuitems menus;

    /// The logo, drawn at a size.
    static QPixmap logo(int width, int height);

signals:
    /// The timer fired, or the user closed the window before it did.
    void done();

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace tarvok
