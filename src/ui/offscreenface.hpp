// A widget whose whole face is composed in an off-screen picture and copied
// onto it in one step when it paints, so a redraw never flickers. Subclasses
// draw the face in `draw`, on a new picture of the widget's size filled with
// their background; the key, the timecode display and the cue rows are drawn
// this way.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class QPainter;

namespace tarvok {

class offscreenface : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    /// Composes the face again and schedules a paint.
    virtual void redraw();

    /// The composed face (what the widget shows), at the screen's device pixel ratio.
    const QImage& face() const { return face_; }
    /// How many times the face has been composed.
    int redraws() const { return redraws_; }

protected:
    /// Draws the face. `p` paints without antialiasing on a picture of the
    /// widget's size (at least one pixel each way) filled with `background`.
    virtual void draw(QPainter& p) = 0;
    /// The colour a new picture starts in: the window background.
    virtual QColor background() const;

    /// A new picture, `draw` on it, and the picture kept as the face.
    void compose();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage face_;
    int redraws_ = 0;
};

} // namespace tarvok
