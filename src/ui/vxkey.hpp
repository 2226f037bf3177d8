// A self-drawn push key: a rounded rectangle with a centred caption, lit or
// unlit. It acts on mouse-down (signal `action`), and on Space or Return when
// its owner lets it take the focus, which it then shows; it only draws and
// reports, and what lighting means is up to the window that owns it.
//
// The face is composed in an off-screen image by `redraw` and copied onto the
// key in one step when it paints.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include "ui/offscreenface.hpp"

#include <cstdint>

namespace tarvok {

class config;

class vxkey : public offscreenface {
    Q_OBJECT

public:
    /// A key with the control's own defaults (font "tahoma", size 12).
    explicit vxkey(QWidget* parent = nullptr);

    /// A key as the windows place them: lit colour &h80FF80, caption "Caption",
    /// font "System", size 0, at `geometry`, then opened with `cfg`.
    static vxkey* create(QWidget* parent, const QRect& geometry, const config& cfg);

    // Properties. Owners may set them directly and call `redraw` when needed.
    QColor litcolor{QRgb(0x00FF40)};
    QColor offcolor{QRgb(0xD0D0D0)};
    bool lit = false;
    QString caption;
    QString Textfont = QStringLiteral("tahoma");
    QColor TextLitcolor{QRgb(0x000000)};
    QColor TextOffColor{QRgb(0x000000)};
    int32_t textsize = 12;
    bool Bold = true;
    bool underline = false;
    bool Italic = false;
    int32_t kursor = 0; ///< stored only
    int32_t Tag = 0;    ///< number attached by the owner
    int32_t rad = 6;    ///< corner size of the fill
    bool border = true; ///< stored only; the outline is always drawn

    /// The opening step, once the key has its size: the caption font becomes
    /// the "basefont" setting and the caption size 4/7 of the height.
    void open(const config& cfg);

    void setcaption(const QString& text);
    void setlit(bool on);
    /// "red": red lit fill with a white caption; "lime": lime lit fill with a
    /// black caption; any other name changes nothing. Redraws in every case.
    void setcolor(const QString& name);
    void Togglelit();

signals:
    /// Every mouse-down in the key.
    void action();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void draw(QPainter& p) override;
};

} // namespace tarvok
