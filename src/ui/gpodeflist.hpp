// The GPO definition list: eight definitions, each with its number, an offset,
// a duration, the "In" flag, the outputs "1" to "4" and a description. The
// offset, duration and description are edited in place, the flags are check
// boxes. What the list shows comes from the settings and goes back to them
// through `gpodefs` rows.
#pragma once

#include "cuelist/gpodef.hpp"

#include <QTableWidget>

#include <cstdint>
#include <string_view>

namespace tarvok {

class gpodeflist : public QTableWidget {
    Q_OBJECT

public:
    static constexpr int columns = 9;
    static constexpr int rows = 8;
    /// Column widths; "*" gives the last column the rest of the width.
    static constexpr std::string_view widths = "35,60,60,20,20,20,20,20,*";

    explicit gpodeflist(QWidget* parent = nullptr);

    /// The opening step: columns, headings, widths and eight empty rows; hidden.
    void gpodef_Open();

    /// Shows the rows given (the number column is always "1" to "8").
    void setdefs(const gpodefs& defs);
    /// The rows as shown, with an edit still in progress taken in first.
    gpodefs defs();
    /// Definition flags of a row from its check boxes: 1 "In" + 2 "1" + 4 "2"
    /// + 8 "3" + 16 "4".
    int32_t gpoenab2int(int row) const;

private:
    void applywidths(std::string_view text);
    /// Ends an edit in progress, keeping what was typed.
    void commitedit();
};

} // namespace tarvok
