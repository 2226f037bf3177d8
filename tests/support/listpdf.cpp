/*
 * Draws text into a PDF with cairo, with one run of text at each of its columns. writelistpdf
 * splits the text at newlines and form feeds and hands each line to drawline. After each line it
 * moves down one leading, starting a new page at a form feed or once the next line would pass the
 * bottom margin. drawline places each run at its character column times the advance of "M", so
 * runs line up as in a fixed-width table.
 */
#include "support/listpdf.hpp"

#include <cairo-pdf.h>
#include <cairo.h>

#include <vector>

namespace testsupport {

namespace {

constexpr double pagewidth = 612, pageheight = 792, margin = 36, fontsize = 8, leading = 11;

/// The characters (not bytes) of UTF-8 text before `at`.
size_t column(std::string_view line, size_t at) {
    size_t col = 0;
    for (size_t i = 0; i < at; ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++col;
    return col;
}

void drawline(cairo_t* cr, std::string_view line, double y, double advance) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        size_t end = i;
        // A single blank stays inside a run; a run ends only where two blanks start, so "101
        // NORA" gives "101" at column 0 and "NORA" at column 5.
        while (end < line.size() &&
               !(line[end] == ' ' && end + 1 < line.size() && line[end + 1] == ' '))
            ++end;
        const std::string run(line.substr(i, end - i));
        cairo_move_to(cr, margin + advance * static_cast<double>(column(line, i)), y);
        cairo_show_text(cr, run.c_str());
        i = end;
    }
}

} // namespace

std::string writelistpdf(const std::string& path, std::string_view text) {
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), pagewidth, pageheight);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, fontsize);
    cairo_text_extents_t m;
    cairo_text_extents(cr, "M", &m);
    double y = margin + leading;
    size_t start = 0;
    // The "<=" also draws an empty last line for empty text or text ending in a newline; start
    // then passes the size and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find_first_of("\n\f", start);
        if (end == std::string_view::npos) end = text.size();
        drawline(cr, text.substr(start, end - start), y, m.x_advance);
        y += leading;
        if (end < text.size() && text[end] == '\f') {
            cairo_show_page(cr);
            y = margin + leading;
            // A "\f\n" pair counts as one page break, not a break followed by an empty line.
            if (end + 1 < text.size() && text[end + 1] == '\n') ++end;
        } else if (y > pageheight - margin) {
            cairo_show_page(cr);
            y = margin + leading;
        }
        start = end + 1;
    }
    cairo_destroy(cr);
    // Finishing writes the file, so write errors show in the status read after it.
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    return status == CAIRO_STATUS_SUCCESS ? std::string() : cairo_status_to_string(status);
}

} // namespace testsupport
