/*
 * Draws and edits the timecode display. `settc`, the cursor steps and the key and mouse handlers
 * change `tcstr` or `kursor` and then call `redraw`, which has `draw` compose the face off-screen.
 * `draw` lays the string out as eleven characters of equal width, and `kursorat` relies on the
 * same layout when it maps a click back to a character. `open` must run after the control has its
 * size, because the text size and the baseline are derived from the height.
 */
#include "ui/tcdisp.hpp"

#include "config/config.hpp"
#include "timecode/vxsr.hpp"
#include "ui/fonts.hpp"
#include "ui/keycodes.hpp"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tarvok {

namespace {

// Positions 2, 5 and 8 are the colons of "HH:MM:SS:FF", and the cursor steps over them.
bool isseparator(int32_t position) {
    return position == 2 || position == 5 || position == 8;
}

} // namespace

tcdisp::tcdisp(QWidget* parent) : offscreenface(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Keys reach the display through its owner; it never takes the focus itself.
    setFocusPolicy(Qt::NoFocus);
}

void tcdisp::open(const config& cfg) {
    Textfont = QString::fromStdString(cfg.getfont("basefont"));
    setheight(height());
    setkursor(openkursor);
}

void tcdisp::draw(QPainter& p) {
    const int w = width();
    const int h = height();
    const QFont font = controlfont(Textfont, textsize, Bold);
    p.setFont(font);

    const QString text = QString::fromStdString(tcstr);
    const int g = static_cast<int>(QFontMetricsF(font).horizontalAdvance(text));
    const double corner = rad / 2.0;

    p.setPen(Qt::NoPen);
    p.setBrush(lit ? litcolor : offcolor);
    if (border)
        p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), corner, corner);
    else
        p.drawRoundedRect(QRectF(0, 0, w, h), corner, corner);

    const int x = (w - g) / 2;
    if (highlight) {
        // The cursor box: the character's left edge, a little narrower than a
        // character, in the colour the fill does not use.
        p.setBrush(lit ? offcolor : litcolor);
        // The box assumes eleven characters of equal width: with g = 110 pixels and kursor 3, the
        // box starts 30 pixels right of the text and is 11 pixels wide.
        const int left = static_cast<int>(std::trunc(x + g * kursor / 11.0));
        const int boxw = static_cast<int>(std::trunc(g / 10.0));
        p.drawRoundedRect(QRectF(left, 1, boxw, h - 2), corner, corner);
    }

    p.setPen(lit ? textlitcolor : textoffcolor);
    // With `fshowstop` false, only the first nine characters, "HH:MM:SS:", are drawn.
    p.drawText(QPointF(x, centerY), fshowstop ? text : text.left(9));

    if (border) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(0, 0, w - 1, h - 1), corner, corner);
    }
}

void tcdisp::settc(std::string_view timecode) {
    if (tcstr == timecode) return;
    // The new text is stored even when no redraw follows, so the next redraw shows it.
    tcstr = std::string(timecode);
    // A running display that hides the frames changes only on whole seconds.
    if (fshowstop || (tcstr.size() >= 2 && tcstr.compare(tcstr.size() - 2, 2, "00") == 0)) redraw();
}

void tcdisp::setkursor(int32_t position) {
    if (kursor == position) return;
    kursor = position;
    redraw();
}

void tcdisp::setheight(int32_t h) {
    resize(width(), h);
    // For example, h = 28 gives a text size of 20 and, through `settextsize`, a baseline of (84 +
    // 80) / 8 = 20.
    settextsize(h * 5 / 7);
}

void tcdisp::settextsize(int32_t size) {
    textsize = size;
    centerY = (height() * 3 + size * 4) / 8;
    redraw();
}

void tcdisp::inckursor() {
    ++kursor;
    // From 1 the cursor skips the colon at 2 and lands on 3; from 10 it would reach 11 and is held
    // at 10, the last frames digit.
    if (isseparator(kursor)) ++kursor;
    if (kursor >= 11) kursor = 10;
    redraw();
}

void tcdisp::deckursor() {
    if (kursor > 0) {
        --kursor;
        // From 3 the cursor skips back over the colon to 1; at 0 it stays, but the face is redrawn
        // anyway.
        if (isseparator(kursor)) --kursor;
    }
    redraw();
}

void tcdisp::inctc() {
    settc(vxsr::inctcstr(tcstr, mathstd));
}

void tcdisp::dectc() {
    settc(vxsr::dectcstr(tcstr, mathstd));
}

void tcdisp::Negtc() {
    settc(vxsr::negtcstr(tcstr, mathstd));
}

void tcdisp::addkey(std::string_view key) {
    if (key.empty()) return;
    // Only the first byte of the key decides what happens; the arrow codes come from keycodes.
    const int code = static_cast<unsigned char>(key.front());
    switch (code) {
    case key_left:
        deckursor();
        return;
    case key_right:
        inckursor();
        return;
    case key_up:
        inctc();
        return;
    case key_down:
        dectc();
        return;
    default:
        break;
    }
    if (code >= '0' && code <= '9') {
        // The digit replaces the character under the cursor; on a short text it
        // is appended.
        const auto at = static_cast<size_t>(std::clamp<int32_t>(kursor, 0, 11));
        std::string next = tcstr.substr(0, std::min(at, tcstr.size()));
        next += static_cast<char>(code);
        if (at + 1 < tcstr.size()) next += tcstr.substr(at + 1);
        // Digit entry sets `tcstr` directly, without going through `settc`, and leaves the redraw
        // to `inckursor`. For example, "00:00:00:00" with the cursor at 3 and key 5 gives
        // "00:50:00:00".
        tcstr = std::move(next);
        inckursor();
        return;
    }
    // Any key that is neither an arrow nor a digit goes to the owner.
    emit keyout(code);
}

int32_t tcdisp::kursorat(int x) const {
    const int c = textsize * 9 / 16;
    int32_t position = 0;
    if (c != 0) {
        // With textsize 12, c is 6, and a click on the centre gives trunc(31.5) = 31 and 31 / 6 =
        // 5; that is a colon, so the cursor goes to 6. A click far left gives a negative result,
        // which is clamped to 0.
        const auto offset = static_cast<int32_t>(std::trunc(x - width() / 2.0 + c * 21 / 4.0));
        position = offset / c;
    }
    position = std::clamp<int32_t>(position, 0, 10);
    if (isseparator(position)) ++position;
    return position;
}

void tcdisp::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // Without `highlight`, clicks are accepted but do not move the cursor.
    if (!highlight) return;
    setkursor(kursorat(static_cast<int>(event->position().x())));
}

void tcdisp::keyPressEvent(QKeyEvent* event) {
    const int code = keycode(*event);
    // Keys that `keycode` does not map fall through to QWidget's default handling.
    if (code == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    addkey(keystring(code));
}

} // namespace tarvok
