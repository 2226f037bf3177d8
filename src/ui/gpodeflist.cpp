/*
 * Builds the eight-row GPO definition table and converts between its cells and `gpodefs` rows. The
 * constructor runs `gpodef_Open`, which creates an item in every cell, so the other methods can
 * use `item(r, c)` directly. `setdefs` and `defs` both call `commitedit` first, so an open editor
 * is finished before cells are written or read. The five check-box columns map to bits 0 to 4 of
 * one flag value.
 */
#include "ui/gpodeflist.hpp"

#include <QHeaderView>

#include <string>

namespace tarvok {

namespace {

// Column 0 holds the row number and columns 3 to 7 hold the five check boxes, so the description
// is at 3 + 5 = 8.
constexpr int coloffset = 1;
constexpr int colduration = 2;
constexpr int colflags = 3; // "In", then the outputs "1" to "4"
constexpr int coldescription = 8;

QString qs(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A null item reads as an empty string.
std::string utf8(const QTableWidgetItem* item) {
    return item ? item->text().toUtf8().toStdString() : std::string();
}

} // namespace

gpodeflist::gpodeflist(QWidget* parent) : QTableWidget(parent) {
    gpodef_Open();
}

void gpodeflist::gpodef_Open() {
    hide();
    setColumnCount(columns);
    setHorizontalHeaderLabels({QStringLiteral("GPO"), QStringLiteral("Offset"),
                               QStringLiteral("Duration"), QStringLiteral("In"),
                               QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                               QStringLiteral("4"), QStringLiteral("Description")});
    horizontalHeader()->setMinimumSectionSize(16);
    verticalHeader()->hide();
    setShowGrid(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    applywidths(widths);

    setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem;
            // The number column is enabled but neither selectable nor editable, so it cannot be
            // typed over.
            if (c == 0) {
                item->setFlags(Qt::ItemIsEnabled);
            } else if (c >= colflags && c < coldescription) {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            }
            setItem(r, c, item);
        }
    }
}

// Reads one comma-separated entry per column, starting at column 0. The digits of an entry form
// its pixel width and any other characters are skipped, so "6x0" gives 60 and an entry with no
// digits gives 0. A lone "*" stretches the last section instead of setting a width. A text with
// fewer entries than columns leaves the remaining columns as they were.
void gpodeflist::applywidths(std::string_view text) {
    int c = 0;
    while (c < columns) {
        const size_t comma = text.find(',');
        const std::string_view w = text.substr(0, comma);
        if (w == "*") {
            horizontalHeader()->setStretchLastSection(true);
        } else {
            int px = 0;
            for (char ch : w)
                if (ch >= '0' && ch <= '9') px = px * 10 + (ch - '0');
            setColumnWidth(c, px);
        }
        ++c;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
}

void gpodeflist::setdefs(const gpodefs& defs) {
    commitedit();
    for (int r = 0; r < rows; ++r) {
        // `defs` must have at least `rows` entries, because the index is not checked.
        const gpodefrow& row = defs[static_cast<size_t>(r)];
        item(r, 0)->setText(QString::number(r + 1));
        item(r, coloffset)->setText(qs(row.offset));
        item(r, colduration)->setText(qs(row.duration));
        for (int f = 0; f < 5; ++f)
            item(r, colflags + f)
                ->setCheckState(row.flags[static_cast<size_t>(f)] ? Qt::Checked : Qt::Unchecked);
        item(r, coldescription)->setText(qs(row.description));
    }
}

gpodefs gpodeflist::defs() {
    commitedit();
    gpodefs out;
    for (int r = 0; r < rows; ++r) {
        gpodefrow& row = out[static_cast<size_t>(r)];
        row.offset = utf8(item(r, coloffset));
        row.duration = utf8(item(r, colduration));
        // A row with "In" and "2" checked gives 1 + 4 = 5, and bits 0 and 2 of 5 set flags[0] and
        // flags[2].
        const int32_t flags = gpoenab2int(r);
        for (int f = 0; f < 5; ++f) row.flags[static_cast<size_t>(f)] = (flags >> f) & 1;
        row.description = utf8(item(r, coldescription));
    }
    return out;
}

int32_t gpodeflist::gpoenab2int(int row) const {
    int32_t v = 0;
    for (int f = 0; f < 5; ++f) {
        const QTableWidgetItem* box = item(row, colflags + f);
        // A missing item counts as unchecked, so the value lies in 0 to 31.
        if (box && box->checkState() == Qt::Checked) v += 1 << f;
    }
    return v;
}

void gpodeflist::commitedit() {
    if (state() != QAbstractItemView::EditingState) return;
    // Only the editor on the current cell is committed; `commitData` writes its text into the item
    // before `closeEditor` removes it.
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

} // namespace tarvok
