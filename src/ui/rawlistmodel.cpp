#include "ui/rawlistmodel.hpp"

#include "document/document.hpp"

#include <QApplication>
#include <QPalette>

namespace tarvok {

rawlistmodel::rawlistmodel(const document& doc, QObject* parent)
    : QAbstractListModel(parent), doc_(doc) {}

int rawlistmodel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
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
    default:
        return {};
    }
}

void rawlistmodel::reload() {
    beginResetModel();
    endResetModel();
}

void rawlistmodel::selectionchanged() {
    const int n = rowCount();
    if (n > 0) emit dataChanged(index(0), index(n - 1), {Qt::BackgroundRole, Qt::ForegroundRole});
}

} // namespace tarvok
