// One row of the cue rows view: a cue drawn as a line of rounded field boxes
// (number, in, out, the "L" and four GPO boxes, character, text in two lines),
// or, with `iscue` false, the heading row with the field names. A mouse-down
// reports the column code of the field under the pointer.
//
// Which fields are shown and which column is selected belong to the window;
// the row reads them from the `vxcueview` it is given. The row is composed in
// an off-screen picture, its face (`face()`, the row's `p`), and copied onto
// the control in one step.
#pragma once

#include "cuelist/cuedata.hpp"
#include "timecode/vxsr.hpp"
#include "ui/offscreenface.hpp"

#include <QColor>
#include <QFont>
#include <QString>

#include <array>
#include <cstdint>

class QFontMetricsF;
class QPainter;

namespace tarvok {

/// The fields whose width the user sets by dragging their right edge in the heading.
enum widthfield : int32_t { width_num, width_in, width_out, width_char, widthfields };

/// The window's values that a row reads while drawing.
struct vxcueview {
    int32_t colsel = 0;
    bool showout = false;
    bool showgpo = true;
    bool showchar = true;
    /// The widths of the number, in, out and character fields (`widthfield`);
    /// 0 draws a field at its designed width. The text takes what is left.
    std::array<int32_t, widthfields> widths{};
    /// The counting standard durations are shown in.
    vxsr::tcstd std = vxsr::tcstd::fps25;
};

class vxcue : public offscreenface {
    Q_OBJECT

public:
    explicit vxcue(QWidget* parent = nullptr);

    bool lit = false; ///< the field being drawn is the selected one
    int32_t kh = 24;  ///< line height
    int32_t kt = 5;   ///< top margin of the boxes and the gap after each box
    QColor litcolor{0x00FF00};
    QColor offcolor{Qt::black};
    bool jcenter = false;
    int32_t qinright = 0;
    int32_t qoutright = 0;
    int32_t qcharright = 0;
    int32_t mh = 0; ///< height the last drawing needed
    bool iscue = true;
    int32_t qnumleft = 0;
    int32_t gpo1right = 0;
    int32_t qnumright = 0;
    int32_t gpo2right = 0;
    int32_t gpo3right = 0;
    int32_t gpo4right = 0;
    cuedata q; ///< the cue shown (a copy: the list may change under a modal dialog)
    int32_t ioright = 0;
    bool sel = false;
    /// The row's cue is one of several selected: its boxes are drawn in `markcolor`.
    bool marked = false;
    QColor markcolor{0xA8D0FF};
    int32_t numblines = 1;

    QString textfont;      ///< empty: the toolkit's default font
    int32_t textsize = 20; ///< pixel size of the text

    /// The window's selection and display flags; none means the defaults.
    const vxcueview* view = nullptr;

    /// A new empty cue, the font "Taholma" at kh * 5 / 6, the row colours, and
    /// the height 2 * kt + kh.
    void Init();
    /// A new line height; the text size follows, the control's height does not.
    void setkh(int32_t h);
    /// Draws the row and gives the control the height the drawing needed.
    void redraw() override;
    /// Column code of a point at x (the mouse test).
    int32_t columnat(int32_t x) const;
    /// In the heading: the field whose right edge lies within a few pixels
    /// of x, which a drag there widens or narrows; -1 for none.
    int32_t edgeat(int32_t x) const;
    /// The width a field is drawn at.
    int32_t fieldwidth(widthfield f) const;
    /// The whole cue as its tooltip shows it; empty for the heading and the empty row.
    QString cuetip() const;

    /// The two text lines as they fit `width`: a first line alone is wrapped
    /// onto the second, and what does not fit ends in "…".
    static std::pair<QString, QString> fitlines(const QFontMetricsF& fm, std::string_view text1,
                                                std::string_view text2, double width);

    /// The narrowest a field can be dragged to.
    static constexpr int32_t minwidth = 24;

signals:
    /// A mouse-down: the column code and whether it was a contextual click
    /// (right button, or the primary button with Control), and the keys held.
    void mdown(int col, bool contextual, Qt::KeyboardModifiers modifiers = {});
    /// The heading's edge of a field was dragged to give it `width`; `done`
    /// when the button is let go.
    void widthdragged(int field, int width, bool done);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void draw(QPainter& g) override;
    /// White, the ground the fields stand on.
    QColor background() const override;
    void redrawk(QPainter& g, int32_t& x, int32_t w, std::string_view text1,
                 std::string_view text2);
    QColor fillcolor() const;
    void redrawgpo(QPainter& g, int32_t& x, const QString& label, bool on);
    QColor textcolor(const QColor& fill) const;
    int32_t baseline() const;
    bool islit(int32_t col) const;
    /// The font of `textfont` at `textsize`, made again only when either changed.
    const QFont& rowfont();

    // Finding a font's family asks the font database each time: a row drawn
    // again while the list scrolls keeps the font it had.
    QFont font_;
    QString fontfamily_;
    int32_t fontsize_ = -1;
    int32_t dragging_ = -1; ///< the field whose edge is being dragged
    int32_t dragfrom_ = 0;  ///< where the drag began, and the field's width then
    int32_t dragwidth_ = 0;
};

} // namespace tarvok
