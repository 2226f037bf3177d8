// The raw line list of the import page as a list model over the document's
// rows: the view asks only for the rows it shows, so a list of a million rows
// opens at once and costs no widget per row. The selection is the document's
// (`rawsel`) and is shown as the rows' highlight.
#pragma once

#include <QAbstractListModel>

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

private:
    const document& doc_;
};

} // namespace tarvok
