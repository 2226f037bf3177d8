// Dialogue lists printed to PDF for the PDF import's tests: the lines of a
// text, in a fixed-width font, each run of text at its column as a table
// writer places its cells, one page per form feed.
#pragma once

#include <string>
#include <string_view>

namespace testsupport {

/// Writes the PDF of `text` (UTF-8 lines; "\f" starts a new page). Runs of
/// text that two blanks or more keep apart are placed at their columns.
/// Returns an empty text, or why the PDF could not be written.
std::string writelistpdf(const std::string& path, std::string_view text);

} // namespace testsupport
