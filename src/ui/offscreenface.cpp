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
    // cue row out. The picture has the screen's pixels (twice as many each
    // way at a scale of 2), and the drawing is in the widget's own units.
    const qreal ratio = devicePixelRatioF();
    const QSize logical(std::max(width(), 1), std::max(height(), 1));
    QImage pic(logical * ratio, QImage::Format_RGB32);
    pic.setDevicePixelRatio(ratio);
    pic.fill(background());
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing, false);
    draw(p);
    p.end();
    face_ = std::move(pic);
}

void offscreenface::paintEvent(QPaintEvent*) {
    // A face of another size, or made for a screen of another scale, is made again.
    const qreal ratio = devicePixelRatioF();
    if (face_.size() != size() * ratio || face_.devicePixelRatio() != ratio) compose();
    QPainter p(this);
    p.drawImage(0, 0, face_);
}

void offscreenface::resizeEvent(QResizeEvent*) {
    // A new size needs a new face; it is composed when the widget next paints.
    face_ = QImage();
}

} // namespace tarvok
