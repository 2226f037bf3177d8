// A widget whose whole face is composed in an off-screen image and copied onto
// it in one step when it paints, so a redraw never flickers. Subclasses
// compose the face in `compose`, starting from `beginface`.
#pragma once

#include <QImage>
#include <QWidget>

namespace tarvok {

class offscreenface : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    /// Composes the face again and schedules a paint.
    void redraw();

    /// The composed face (what the widget shows).
    const QImage& face() const { return face_; }
    /// How many times the face has been composed.
    int redraws() const { return redraws_; }

protected:
    /// Draws the face into a picture begun with `beginface` and ends with `setface`.
    virtual void compose() = 0;

    /// A new picture of the widget's size, filled with the window background;
    /// a null picture (and no face) when the widget has no area.
    QImage beginface();
    void setface(QImage picture) { face_ = std::move(picture); }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage face_;
    int redraws_ = 0;
};

} // namespace tarvok
