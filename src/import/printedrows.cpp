/*
 * Recovers where each row stood on its printed page from the kept text the rows are views into.
 * marginof walks back from a row to the start of its line, but never past the row before.
 * pagestarts asks marginof about every row after the first.
 */
#include "import/printedrows.hpp"

#include <cstring>

namespace tarvok {

namespace {

/// Whether the view lies in the text.
bool within(std::string_view view, std::string_view text) {
    // An empty text contains no view, so rows of a list with nothing kept get no margin.
    return !text.empty() && view.data() >= text.data() &&
           view.data() + view.size() <= text.data() + text.size();
}

} // namespace

rowmargin marginof(const rowlist& rows, size_t i) {
    rowmargin m;
    if (!rows.kept()) return m;
    const std::string_view text(*rows.kept());
    const std::string_view row = rows[i];
    if (!within(row, text)) return m;
    // Back from the row to the end of the row before (or the text's start).
    const char* stop = text.data();
    // The walk back stops at the end of the row before, but only when that row lies in the text
    // and starts earlier. This keeps the indent and the form-feed search from reaching into it.
    if (i > 0 && within(rows[i - 1], text) && rows[i - 1].data() < row.data())
        stop = rows[i - 1].data() + rows[i - 1].size();
    const char* linestart = row.data();
    // A line break, carriage return or form feed starts the row's line.
    while (linestart > stop && linestart[-1] != '\n' && linestart[-1] != '\r' &&
           linestart[-1] != '\f')
        --linestart;
    m.newpage = std::memchr(stop, '\f', static_cast<size_t>(row.data() - stop)) != nullptr;
    for (const char* p = linestart; p < row.data(); ++p)
        m.indent += *p == '\t' ? 8 - m.indent % 8 : 1;
    return m;
}

std::vector<uint32_t> pagestarts(const rowlist& rows) {
    std::vector<uint32_t> starts;
    // One scan of the whole text spares the per-row walks when no page ever breaks.
    if (!rows.kept() || std::memchr(rows.kept()->data(), '\f', rows.kept()->size()) == nullptr)
        return starts;
    // Starting at 1 leaves out a form feed before the first row, which starts no page after the
    // first.
    for (size_t i = 1; i < rows.size(); ++i)
        if (marginof(rows, i).newpage) starts.push_back(static_cast<uint32_t>(i));
    return starts;
}

} // namespace tarvok
