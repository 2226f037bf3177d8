// The functions of pango, cairo and glib that the cue sheets call, looked up
// when sheets are first written. The programs are not linked with those
// libraries: every other output, and every start, goes without them and the
// thirty-odd libraries they bring (fonts, shaping, X11).
#pragma once

#include "output/libloader.hpp"

#include <cairo-pdf.h>
#include <cairo.h>
#include <glib-object.h>
#include <glib.h>
#include <pango/pangocairo.h>

#include <optional>
#include <string>

namespace tarvok {

/// The libraries the sheets need.
enum class sheetlib { glib, gobject, pango, pangocairo, cairo };

/// Every function the sheets call, with the library that has it.
#define TARVOK_SHEET_FUNCTIONS(X)                                                                  \
    X(gobject, g_object_unref)                                                                     \
    X(pango, pango_font_description_free)                                                          \
    X(pango, pango_font_description_from_string)                                                   \
    X(pango, pango_layout_get_baseline)                                                            \
    X(pango, pango_layout_get_iter)                                                                \
    X(pango, pango_layout_get_size)                                                                \
    X(pango, pango_layout_get_unknown_glyphs_count)                                                \
    X(pango, pango_layout_iter_free)                                                               \
    X(pango, pango_layout_iter_get_baseline)                                                       \
    X(pango, pango_layout_iter_get_line_extents)                                                   \
    X(pango, pango_layout_iter_get_line_readonly)                                                  \
    X(pango, pango_layout_iter_get_line_yrange)                                                    \
    X(pango, pango_layout_iter_get_run_readonly)                                                   \
    X(pango, pango_layout_iter_next_line)                                                          \
    X(pango, pango_layout_iter_next_run)                                                           \
    X(pango, pango_layout_new)                                                                     \
    X(pango, pango_layout_set_ellipsize)                                                           \
    X(pango, pango_layout_set_font_description)                                                    \
    X(pango, pango_layout_set_height)                                                              \
    X(pango, pango_layout_set_text)                                                                \
    X(pango, pango_layout_set_width)                                                               \
    X(pango, pango_layout_set_wrap)                                                                \
    X(pangocairo, pango_cairo_context_set_font_options)                                            \
    X(pangocairo, pango_cairo_context_set_resolution)                                              \
    X(pangocairo, pango_cairo_create_context)                                                      \
    X(pangocairo, pango_cairo_show_layout)                                                         \
    X(pangocairo, pango_cairo_show_layout_line)                                                    \
    X(cairo, cairo_clip)                                                                           \
    X(cairo, cairo_create)                                                                         \
    X(cairo, cairo_destroy)                                                                        \
    X(cairo, cairo_fill_preserve)                                                                  \
    X(cairo, cairo_font_options_create)                                                            \
    X(cairo, cairo_font_options_destroy)                                                           \
    X(cairo, cairo_font_options_set_hint_metrics)                                                  \
    X(cairo, cairo_font_options_set_hint_style)                                                    \
    X(cairo, cairo_move_to)                                                                        \
    X(cairo, cairo_pdf_surface_add_outline)                                                        \
    X(cairo, cairo_pdf_surface_create_for_stream)                                                  \
    X(cairo, cairo_pdf_surface_set_metadata)                                                       \
    X(cairo, cairo_rectangle)                                                                      \
    X(cairo, cairo_restore)                                                                        \
    X(cairo, cairo_save)                                                                           \
    X(cairo, cairo_set_line_width)                                                                 \
    X(cairo, cairo_set_source_rgb)                                                                 \
    X(cairo, cairo_show_page)                                                                      \
    X(cairo, cairo_status)                                                                         \
    X(cairo, cairo_status_to_string)                                                               \
    X(cairo, cairo_stroke)                                                                         \
    X(cairo, cairo_surface_destroy)                                                                \
    X(cairo, cairo_surface_finish)                                                                 \
    X(cairo, cairo_surface_status)

/// One pointer per function, named and typed after it.
struct sheetlibs {
#define TARVOK_SHEET_POINTER(library, name) decltype(&::name) name = nullptr;
    TARVOK_SHEET_FUNCTIONS(TARVOK_SHEET_POINTER)
#undef TARVOK_SHEET_POINTER
};

/// Opens the libraries with `loader` and finds every function. Returns the
/// reason, naming the library or the function that is missing, when one is.
[[nodiscard]] std::optional<std::string> loadsheetlibs(sheetlibs& libs, const libloader& loader);

/// The functions as the dynamic linker finds them, or why they cannot be had.
struct sheetlibsload {
    sheetlibs libs;
    std::optional<std::string> error;
};

/// The system's libraries, opened by the first call (from whichever thread)
/// and kept, as is the reason when they cannot be.
const sheetlibsload& systemsheetlibs();

} // namespace tarvok
