/*
 * Shows the document's raw rows in a Qt list view, one text row per entry. Selected rows take
 * their colours from the application palette, and the first selected row, cached in `start_`, gets
 * a start mark. `reload` resets the whole model, and `selectionchanged` refreshes only the roles
 * that depend on the selection. Each call reads `doc_` directly, so the document must outlive the
 * model.
 */
#include "ui/rawlistmodel.hpp"

#include "document/document.hpp"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <array>

namespace tarvok {

namespace {

/// The mark of the row where the Build starts, and the blank of equal size
/// that keeps the other rows' text in line with it.
const QPixmap& startmark(bool start) {
    // The pixmaps are built once, on the first call, when a QApplication must already exist.
    static const std::array<QPixmap, 2> marks = [] {
        constexpr int size = 10;
        QPixmap blank(size, size), arrow(size, size);
        blank.fill(Qt::transparent);
        arrow.fill(Qt::transparent);
        QPainter p(&arrow);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x008080));
        // This draws a triangle from the left edge at x = 1 to a tip at (9, 5).
        const QPointF tip[3] = {{1, 0}, {size - 1, size / 2.0}, {1, size}};
        p.drawPolygon(tip, 3);
        return std::array<QPixmap, 2>{blank, arrow};
    }();
    return marks[start ? 1 : 0];
}

} // namespace

rawlistmodel::rawlistmodel(const document& doc, QObject* parent)
    : QAbstractListModel(parent), doc_(doc) {}

int rawlistmodel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // The count is clamped because Qt counts rows with int.
    return static_cast<int>(std::min<size_t>(doc_.rawrows.size(), INT32_MAX));
}

QVariant rawlistmodel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0) return {};
    const size_t row = static_cast<size_t>(index.row());
    if (row >= doc_.rawrows.size()) return {};
    switch (role) {
    case Qt::DisplayRole: {
        const std::string_view s = doc_.rawrows[row];
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    }
    case Qt::BackgroundRole:
        if (doc_.rawsel.selected(row)) return QApplication::palette().brush(QPalette::Highlight);
        return {};
    case Qt::ForegroundRole:
        if (doc_.rawsel.selected(row))
            return QApplication::palette().brush(QPalette::HighlightedText);
        return {};
    case Qt::DecorationRole:
        // The comparison is done in int64_t, so a negative `start_` matches no row.
        return startmark(static_cast<int64_t>(row) == start_);
    case Qt::ToolTipRole:
        if (static_cast<int64_t>(row) == start_) return tr("The Build starts at this row.");
        return {};
    default:
        return {};
    }
}

void rawlistmodel::reload() {
    beginResetModel();
    start_ = doc_.rawsel.first();
    endResetModel();
}

void rawlistmodel::selectionchanged() {
    start_ = doc_.rawsel.first();
    // An empty list emits nothing, since index(-1) would be invalid. The text role is left out
    // because the text does not change.
    const int n = rowCount();
    if (n > 0)
        emit dataChanged(index(0), index(n - 1),
                         {Qt::BackgroundRole, Qt::ForegroundRole, Qt::DecorationRole});
}

int64_t rawlistmodel::startrow() const {
    return start_;
}

} // namespace tarvok
