// The raw line list of the import page as a list model over the document's
// rows: the view asks only for the rows it shows, so a list of a million rows
// opens at once and costs no widget per row. The selection is the document's
// (`rawsel`) and is shown as the rows' highlight; the row where the Build
// starts, the first selected one, is marked with an arrow.
#pragma once

#include <QAbstractListModel>

#include <cstdint>

namespace tarvok {

class document;

class rawlistmodel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit rawlistmodel(const document& doc, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    /// The rows were replaced or added to: the view reads them again.
    void reload();
    /// The selection changed: the highlight is drawn again.
    void selectionchanged();
    /// The row marked as where the Build starts; -1 for none.
    int64_t startrow() const;

private:
    const document& doc_;
    int64_t start_ = -1; ///< the row where the Build starts, -1 for none
};

} // namespace tarvok
