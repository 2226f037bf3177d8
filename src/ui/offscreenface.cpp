#include "ui/offscreenface.hpp"

#include <QPainter>

#include <algorithm>

namespace tarvok {

void offscreenface::redraw() {
    compose();
    update();
}

QColor offscreenface::background() const {
    return palette().color(QPalette::Window);
}

void offscreenface::compose() {
    ++redraws_;
    // A widget without area still gets a face: drawing it is what lays a
    // cue row out.
    QImage pic(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    pic.fill(background());
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing, false);
    draw(p);
    p.end();
    face_ = std::move(pic);
}

void offscreenface::paintEvent(QPaintEvent*) {
    if (face_.size() != size()) compose();
    QPainter p(this);
    p.drawImage(0, 0, face_);
}

void offscreenface::resizeEvent(QResizeEvent*) {
    // A new size needs a new face; it is composed when the widget next paints.
    face_ = QImage();
}

} // namespace tarvok
