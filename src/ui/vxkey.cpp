/*
 * Draws a push key into its off-screen face and turns presses into the `action` signal. `draw`
 * paints the fill, the centred caption, the outline and, with the focus, a dotted frame. Each
 * setter that changes a value, and each focus change, calls `redraw` to compose the face again.
 * `create` places the key before calling `open`, because `open` takes the caption size from the
 * height.
 */
#include "ui/vxkey.hpp"

#include "config/config.hpp"
#include "ui/fonts.hpp"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace tarvok {

vxkey::vxkey(QWidget* parent) : offscreenface(parent) {
    // Tells Qt that each paint covers the whole control, so it does not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Keys start without the focus; an owner must set another focus policy for Space and Return to
    // reach keyPressEvent.
    setFocusPolicy(Qt::NoFocus);
}

vxkey* vxkey::create(QWidget* parent, const QRect& geometry, const config& cfg) {
    auto* key = new vxkey(parent);
    key->litcolor = QColor(QRgb(0x80FF80));
    key->caption = QStringLiteral("Caption");
    key->Textfont = QStringLiteral("System");
    key->Bold = true;
    key->rad = 6;
    key->textsize = 0;
    key->setGeometry(geometry);
    key->open(cfg);
    return key;
}

void vxkey::open(const config& cfg) {
    Textfont = QString::fromStdString(cfg.getfont("basefont"));
    // For a 28-pixel key: 28 * 4 / 7 = 16.
    textsize = height() * 4 / 7;
    redraw();
}

void vxkey::draw(QPainter& p) {
    const int w = width();
    const int h = height();

    // The fill: from (1, 1) to the far edges, corners `rad` across.
    p.setPen(Qt::NoPen);
    p.setBrush(lit ? litcolor : offcolor);
    p.drawRoundedRect(QRectF(1, 1, w - 1, h - 1), rad / 2.0, rad / 2.0);

    if (!caption.isEmpty()) {
        const QFont font = controlfont(Textfont, textsize, Bold, Italic, underline);
        p.setFont(font);
        p.setPen(lit ? TextLitcolor : TextOffColor);
        const double textw = QFontMetricsF(font).horizontalAdvance(caption);
        const int x = static_cast<int>(std::trunc(w / 2.0 - textw / 2.0));
        // Half the height plus half the text size, raised by an eighth of the height; for h 28 and
        // size 16, trunc(14 + 8) = 22 and -28 / 8 = -3 (integer division truncates toward zero),
        // so the baseline is at 19.
        const int y = static_cast<int>(std::trunc(h / 2.0 + textsize / 2.0)) + (-h) / 8;
        p.drawText(QPointF(x, y), caption);
    }

    // The outline: rounded with fixed corners, square on very low keys.
    // One pixel wide in the key's units, so it keeps its weight at any scale.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    if (h > 12)
        p.drawRoundedRect(QRectF(0, 0, w - 1, h - 1), 3.0, 3.0);
    else
        p.drawRect(QRect(0, 0, w - 1, h - 1));

    // The keyboard focus: a dotted frame inside the outline.
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(QRect(2, 2, w - 5, h - 5));
    }
}

void vxkey::setcaption(const QString& text) {
    if (caption == text) return;
    caption = text;
    redraw();
}

void vxkey::setlit(bool on) {
    if (lit == on) return;
    lit = on;
    redraw();
}

void vxkey::setcolor(const QString& name) {
    if (name == QLatin1String("red")) {
        litcolor = QColor(QRgb(0xFF0000));
        TextLitcolor = QColor(QRgb(0xFFFFFF));
    } else if (name == QLatin1String("lime")) {
        litcolor = QColor(QRgb(0x00FF00));
        TextLitcolor = QColor(QRgb(0x000000));
    }
    redraw();
}

void vxkey::Togglelit() {
    lit = !lit;
    redraw();
}

void vxkey::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit action();
}

void vxkey::keyPressEvent(QKeyEvent* event) {
    // With the focus, Space and Return press the key as a click does.
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The keypad's Enter carries KeypadModifier; with any other key held, the press falls
        // through to the base class as other keys do.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            event->accept();
            emit action();
            return;
        }
        break;
    default:
        break;
    }
    offscreenface::keyPressEvent(event);
}

void vxkey::focusInEvent(QFocusEvent* event) {
    offscreenface::focusInEvent(event);
    redraw();
}

void vxkey::focusOutEvent(QFocusEvent* event) {
    offscreenface::focusOutEvent(event);
    redraw();
}

} // namespace tarvok
