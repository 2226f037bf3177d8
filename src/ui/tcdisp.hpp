// A self-drawn timecode display "HH:MM:SS:FF" that edits in place: a cursor
// box marks one digit, typed digits overwrite it, the arrows move the cursor
// or step the timecode by one frame, and a click puts the cursor on the
// clicked digit. Every other key goes back to the owner through `keyout`.
//
// The face is composed in an off-screen image by `redraw` and copied onto the
// control in one step when it paints.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include "timecode/vxsr.hpp"
#include "ui/offscreenface.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvok {

class config;

class tcdisp : public offscreenface {
    Q_OBJECT

public:
    explicit tcdisp(QWidget* parent = nullptr);

    // Properties. Owners may set `kursor`, `highlight` and `offcolor` directly.
    std::string tcstr = "00:00:00:00";
    QString Textfont = QStringLiteral("tahoma");
    QColor Textcolor{QRgb(0x000000)}; ///< not used in drawing
    int32_t textsize = 12;
    bool Bold = true;
    int32_t kursor = 0; ///< 0-based index of the character under the cursor
    /// Where the cursor stands when the control opens: the first minutes digit.
    static constexpr int32_t openkursor = 3;
    int32_t Tag = 0;
    bool highlight = false; ///< the cursor box is drawn and clicks move it
    int32_t centerY = 0;    ///< baseline of the text
    bool border = true;
    int32_t rad = 6;
    QColor litcolor{QRgb(0x00FF40)};
    QColor offcolor{QRgb(0xD0D0D0)};
    bool lit = false;
    QColor textlitcolor{QRgb(0xFFFFFF)};
    QColor textoffcolor{QRgb(0x000000)};
    bool fshowfrms = true;
    int32_t tcfrms = 0;
    bool fstopped = true;
    /// When false only "HH:MM:SS:" is drawn, and a new timecode is drawn only
    /// when it ends in "00".
    bool fshowstop = true;
    /// The counting standard of the frame steps and `Negtc`; the owner sets
    /// the one in force.
    vxsr::tcstd mathstd = vxsr::tcstd::fps25;

    /// The opening step, once the control has its size: font from the
    /// "basefont" setting, `setheight` with the current height, cursor at 3.
    void open(const config& cfg);

    void settc(std::string_view timecode);
    void setkursor(int32_t position);
    /// Height becomes h and the text size 5/7 of it.
    void setheight(int32_t h);
    /// Text size and the baseline that goes with it.
    void settextsize(int32_t size);
    void inckursor();
    void deckursor();
    /// One frame later / earlier in the counting standard `mathstd`.
    void inctc();
    void dectc();
    /// The day complement of the timecode.
    void Negtc();
    /// Keyboard entry by the key's first byte: arrows, digits; anything else
    /// raises `keyout`.
    void addkey(std::string_view key);

    /// The cursor position a mouse-down at x gives (always a digit, 0 to 10).
    int32_t kursorat(int x) const;

signals:
    void keyout(int code);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void draw(QPainter& p) override;
};

} // namespace tarvok
