#include "ui/offscreenface.hpp"

#include <QPainter>

namespace tarvok {

void offscreenface::redraw() {
    compose();
    update();
}

QImage offscreenface::beginface() {
    ++redraws_;
    if (width() <= 0 || height() <= 0) {
        face_ = QImage();
        return {};
    }
    QImage pic(width(), height(), QImage::Format_RGB32);
    pic.fill(palette().color(QPalette::Window));
    return pic;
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
