/*
 * Keeps each placed control at a fixed distance from the root edges it is anchored to. place
 * records a control's rectangle together with the root's size at that moment, and rebase replaces
 * that record. apply, run after each root resize, rebuilds every rectangle from its record and the
 * change in root size. Rectangles are converted between root and parent coordinates by summing the
 * positions of the parents in between.
 */
#include "ui/anchors.hpp"

#include <algorithm>

namespace tarvok {

// Adds up the positions of the ancestors below the root; if the root is not an ancestor, the
// offsets of all ancestors are summed.
QRect anchors::rootrect(const QWidget* w) const {
    QPoint offset(0, 0);
    for (const QWidget* p = w->parentWidget(); p && p != root_; p = p->parentWidget())
        offset += p->pos();
    return w->geometry().translated(offset);
}

void anchors::setrootgeometry(QWidget* w, const QRect& rect) const {
    QPoint offset(0, 0);
    for (const QWidget* p = w->parentWidget(); p && p != root_; p = p->parentWidget())
        offset += p->pos();
    w->setGeometry(rect.translated(-offset));
}

void anchors::place(QWidget* w, const QRect& rect, int edges) {
    setrootgeometry(w, rect);
    // The root size is recorded now, and later changes are measured from it. A child's conversion
    // reads its parents' current positions, so parents must be placed first.
    items_.push_back({w, rect, root_->size(), edges});
}

void anchors::rebase(QWidget* w, const QRect& rect) {
    setrootgeometry(w, rect);
    // Every record of w is updated, so duplicate entries for one control stay in step.
    for (auto& it : items_)
        if (it.w == w) {
            it.base = rect;
            it.rootsize = root_->size();
        }
}

void anchors::apply() {
    for (auto& it : items_) {
        // A destroyed control leaves a null QPointer; it is skipped and its record stays.
        if (!it.w) continue;
        const int dw = root_->width() - it.rootsize.width();
        const int dh = root_->height() - it.rootsize.height();
        const QRect now = rootrect(it.w);
        const bool l = it.edges & aleft, r = it.edges & aright;
        const bool t = it.edges & atop, b = it.edges & abottom;
        QRect next = now;
        // Example: with base left 500 and the root 40 wider, a control anchored right only moves
        // to 540; one anchored left keeps 500.
        next.moveLeft(r && !l ? it.base.left() + dw : it.base.left());
        next.moveTop(b && !t ? it.base.top() + dh : it.base.top());
        // Only a control anchored to both edges takes its size from the window;
        // any other keeps the size it has (rows set their own height).
        if (l && r) next.setWidth(std::max(0, it.base.width() + dw));
        // A root shrunk below the recorded size gives a size of 0, never a negative one.
        if (t && b) next.setHeight(std::max(0, it.base.height() + dh));
        // Comparing first means setGeometry, and the resize it causes, is skipped when nothing
        // changed.
        if (next != now) setrootgeometry(it.w, next);
    }
}

} // namespace tarvok
