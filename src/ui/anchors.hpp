// Edge anchoring for controls placed at fixed coordinates: each control keeps
// its distance to the window edges it is anchored to when the window is
// resized; a control anchored left and right stretches, one anchored right
// only moves. Coordinates are those of the root widget (the window's content
// area), whatever container a control sits in.
#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

namespace tarvok {

enum anchoredge : int { aleft = 1, atop = 2, aright = 4, abottom = 8 };

class anchors {
public:
    explicit anchors(QWidget* root) : root_(root) {}

    /// Places `w` at `rect` (root coordinates) and anchors it to `edges` at the
    /// root's present size. Parents must be placed before their children.
    void place(QWidget* w, const QRect& rect, int edges);
    /// A new place for an anchored control, kept from the root's present size on.
    void rebase(QWidget* w, const QRect& rect);
    /// Follows a resize of the root.
    void apply();
    /// Where a control stands in root coordinates.
    QRect rootrect(const QWidget* w) const;

private:
    struct item {
        QPointer<QWidget> w;
        QRect base;
        QSize rootsize;
        int edges;
    };
    void setrootgeometry(QWidget* w, const QRect& rect) const;

    QWidget* root_;
    std::vector<item> items_;
};

} // namespace tarvok
