// The timecode keypad: a small modal window with a numeric keypad around a
// timecode display (`poz`). The caller puts a timecode into the display, shows
// the window modally and takes the display's text afterwards when `kvalid` is
// true. One window serves the whole application; it is hidden, not closed,
// between uses, so the display keeps its timecode, and its screen position is
// kept in the settings under "keybd"; each edit starts with the cursor where
// the first one does.
#pragma once

#include "timecode/vxsr.hpp"

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>

class QPushButton;

namespace tarvok {

class config;
class tcdisp;
class vxkey;

class keybd : public QDialog {
    Q_OBJECT

public:
    /// A keypad window, opened at once (position, captions, display).
    explicit keybd(config& cfg, QWidget* parent = nullptr);

    /// The application's one keypad window, created on first use. After the
    /// window was closed with its close box, the next use opens it anew.
    static keybd& instance(config& cfg);

    /// Shows the window modally; returns `kvalid` when it hides.
    bool showmodal();
    /// The whole protocol: `tc` into the display (which steps frames in the
    /// counting standard `std`) with the cursor where the display opens it,
    /// a modal showing, and the displayed text when the user accepted it.
    std::optional<std::string> edit(const std::string& tc, vxsr::tcstd std);

    std::string markstr = "11:11:11:11"; ///< what "Mark" puts into the display
    int32_t targetvec = 0;               ///< attached by a caller; not read here
    int32_t targetindex = 0;
    uint8_t targetcmd = 0;
    bool fvisible = false;
    /// The last showing ended with the user accepting the timecode.
    bool kvalid = false;

    // Controls, left to right and top to bottom.
    QPushButton* BevelButton12 = nullptr; ///< "<"
    tcdisp* poz = nullptr;
    QPushButton* BevelButton11 = nullptr; ///< ">"
    QPushButton* decpoz = nullptr;        ///< "-"
    QPushButton* kreset = nullptr;        ///< "CLR"
    QPushButton* kneg = nullptr;          ///< "NEG"
    QPushButton* incpoz = nullptr;        ///< "+"
    QPushButton* kmark = nullptr;         ///< "Mark"
    QPushButton* numk[10] = {};
    vxkey* kabort = nullptr;
    vxkey* kok = nullptr;

    /// The top edge a window moved to `top` keeps: raised to the available top
    /// of the first screen when exactly one screen is attached.
    static int snaptop(int top, int screens, int availabletop);

    /// The opening sequence (position, captions, display), run on creation.
    void Event_Open();
    /// The last showing was ended with the close box.
    bool closedbybox() const { return closed_; }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void accept_tc();
    void abort_tc();
    void poz_keyout(int code);
    void moved();

    config* cfg_;
    bool closed_ = false;
    bool opening_ = false;
    bool snapping_ = false;
};

} // namespace tarvok
