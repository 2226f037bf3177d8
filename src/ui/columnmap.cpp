/*
 * Lets the user choose how a delimited text is split into cue fields. The constructor builds the
 * controls and shows a first preview. Changing the separator or the header choice calls reread,
 * which drops the mapping and previews again. showpreview writes a preview's detected settings and
 * guessed mapping back into opt_ and the controls. takefields turns the combo choices into
 * opt_.mapping and enables OK. showing_ makes the signals raised by showpreview's own control
 * changes return at once.
 */
#include "ui/columnmap.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace tarvok {

namespace {

struct delimiterentry {
    const char* caption;
    char delimiter;
};
// reread selects from this array by the separator combo's index, so the combo items are added in
// this same order.
constexpr delimiterentry delimiters[] = {{"Comma", ','}, {"Semicolon", ';'}, {"Tab", '\t'}};

// One caption per cue field, in the index order of fields and of the mapping's columns.
constexpr std::array<const char*, csvfieldcount> fieldcaptions = {
    "Cue number", "Character", "In", "Out", "Line 1", "Line 2"};

/// The choices for plain numbers in the time columns, the first none.
struct numberentry {
    const char* caption;
    std::optional<numberunit> unit;
};
// The first entry has no unit, which leaves the count to the heading; takefields reads this array
// by the combo index.
constexpr numberentry numberentries[] = {
    {"As the heading says", std::nullopt},
    {"Frames", numberunit::frames},
    {"Seconds", numberunit::seconds},
};

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

/// A cell as one preview line.
QString cellline(const std::string& cell) {
    QString s = qs(cell);
    // A line break would make the cell taller than one row, so each break becomes a space.
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

} // namespace

columnmapdialog::columnmapdialog(const std::string& filename, std::string text,
                                 const csvoptions& start, QWidget* parent)
    : QDialog(parent), text_(std::move(text)), opt_(start) {
    setWindowTitle(QStringLiteral("Columns"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Which columns of %1 give the cues:").arg(qs(filename)), this));

    auto* form = new QFormLayout;
    delimiter = new QComboBox(this);
    for (const delimiterentry& d : delimiters) delimiter->addItem(QString::fromUtf8(d.caption));
    form->addRow(QStringLiteral("Separator"), delimiter);
    header = new QCheckBox(QStringLiteral("The first row names the columns"), this);
    form->addRow(QString(), header);
    for (size_t f = 0; f < csvfieldcount; ++f) {
        fields[f] = new QComboBox(this);
        form->addRow(QString::fromUtf8(fieldcaptions[f]), fields[f]);
    }
    numbers = new QComboBox(this);
    for (const numberentry& n : numberentries) numbers->addItem(QString::fromUtf8(n.caption));
    form->addRow(QStringLiteral("Plain numbers in In and Out count"), numbers);
    layout->addLayout(form);

    preview = new QTableWidget(this);
    preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(preview);
    problem = new QLabel(this);
    problem->setWordWrap(true);
    layout->addWidget(problem);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The first preview is shown before the signals are connected; showpreview still ends with
    // takefields, which sets the OK button.
    showpreview(previewcsv(text_, opt_, previewrows));
    // Separator and header choices change the columns, so they read the text again; field and
    // number choices only remap, so they just take the fields.
    connect(delimiter, &QComboBox::currentIndexChanged, this, [this] { reread(); });
    connect(header, &QCheckBox::toggled, this, [this] { reread(); });
    for (QComboBox* box : fields)
        connect(box, &QComboBox::currentIndexChanged, this, [this] { takefields(); });
    connect(numbers, &QComboBox::currentIndexChanged, this, [this] { takefields(); });
}

void columnmapdialog::reread() {
    if (showing_) return;
    // The separator combo holds the entries of delimiters in order, so its index selects the
    // character.
    opt_.delimiter = delimiters[static_cast<size_t>(delimiter->currentIndex())].delimiter;
    opt_.header = header->isChecked() ? csvheader::yes : csvheader::no;
    // With no mapping in opt_, previewcsv guesses one for the new columns, and showpreview adopts
    // it.
    opt_.mapping.reset();
    showpreview(previewcsv(text_, opt_, previewrows));
}

void columnmapdialog::showpreview(const csvpreview& p) {
    // Each clear, setCurrentIndex and setChecked below fires a connected signal; until showing_ is
    // cleared, reread and takefields return at once.
    showing_ = true;
    opt_.delimiter = p.delimiter;
    opt_.header = p.header ? csvheader::yes : csvheader::no;
    opt_.mapping = p.mapping;
    // A detected delimiter that is not in the list leaves the combo where it was, while opt_ keeps
    // the detected character.
    for (size_t i = 0; i < std::size(delimiters); ++i)
        if (delimiters[i].delimiter == p.delimiter) delimiter->setCurrentIndex(static_cast<int>(i));
    header->setChecked(p.header);

    QStringList columns;
    for (size_t c = 0; c < p.columns; ++c) {
        // Columns are numbered from 1; for example, the third column headed "Name" shows as "3:
        // Name".
        QString name = QString::number(c + 1);
        if (c < p.headings.size() && !p.headings[c].empty())
            name += QStringLiteral(": ") + qs(p.headings[c]);
        columns << name;
    }
    for (size_t f = 0; f < csvfieldcount; ++f) {
        QComboBox* box = fields[f];
        box->clear();
        box->addItem(QStringLiteral("(none)"));
        box->addItems(columns);
        const auto& col = p.mapping.column[f];
        // Entry 0 is "(none)", so column c is entry c + 1; a mapped column at or past the
        // preview's column count falls back to none.
        box->setCurrentIndex(col && *col < p.columns ? static_cast<int>(*col) + 1 : 0);
    }
    // A choice made stays while the columns are read again; a mapping given
    // (the last one remembered) brings its own.
    for (size_t i = 0; i < std::size(numberentries); ++i)
        if (p.mapping.numbers && numberentries[i].unit == p.mapping.numbers)
            numbers->setCurrentIndex(static_cast<int>(i));

    preview->clear();
    preview->setColumnCount(static_cast<int>(p.columns));
    preview->setRowCount(static_cast<int>(p.rows.size()));
    preview->setHorizontalHeaderLabels(columns);
    // A row with fewer cells than p.columns leaves its remaining cells empty.
    for (size_t r = 0; r < p.rows.size(); ++r)
        for (size_t c = 0; c < p.rows[r].size(); ++c)
            preview->setItem(static_cast<int>(r), static_cast<int>(c),
                             new QTableWidgetItem(cellline(p.rows[r][c])));
    problem->setText(qs(p.error));
    problem->setVisible(!p.error.empty());
    // readable_ is stored for takefields, which runs once showing_ is cleared, so that the OK
    // button follows this preview.
    readable_ = p.error.empty();
    showing_ = false;
    takefields();
}

void columnmapdialog::takefields() {
    if (showing_) return;
    csvmapping m;
    for (size_t f = 0; f < csvfieldcount; ++f) {
        const int index = fields[f]->currentIndex();
        // Index 0 is "(none)" and leaves the field's column unset.
        if (index > 0) m.column[f] = static_cast<size_t>(index - 1);
    }
    // The max turns the -1 index of an empty selection into the first entry.
    m.numbers = numberentries[static_cast<size_t>(std::max(numbers->currentIndex(), 0))].unit;
    opt_.mapping = m;
    // A file that cannot be read, or no column taken: nothing to import.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(readable_ && !m.empty());
}

} // namespace tarvok
