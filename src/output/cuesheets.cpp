#include "output/cuesheets.hpp"

#include "cuelist/charfilter.hpp"
#include "cuelist/cuespan.hpp"
#include "io/encoding.hpp"
#include "io/fileio.hpp"
#include "output/pagebreak.hpp"
#include "output/printtext.hpp"
#include "output/sheetlibs.hpp"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

namespace tarvok {

namespace {

// Sizes in points (1/72 inch), the unit of the PDF surface.
constexpr double margin = 32;
constexpr double cellpadx = 4;
constexpr double cellpady = 3;
constexpr double minrowheight = 22; ///< room to note a take by hand
constexpr double headgap = 4;       ///< between the header lines
constexpr double tablegap = 8;      ///< between the header and the table
constexpr double rulewidth = 0.5;
constexpr double shadegray = 0.88; ///< the table head's background
constexpr double rulegray = 0.45;
constexpr double points = 72;  ///< pango resolution: one font point per unit
constexpr double slack = 0.01; ///< a line touching a part's edge is not in it

constexpr const char* bodyfont = "DejaVu Sans, Sans 9";
constexpr const char* boldfont = "DejaVu Sans, Sans Bold 8";
constexpr const char* monofont = "DejaVu Sans Mono, Monospace 8";
constexpr const char* headingfont = "DejaVu Sans, Sans Bold 14";
constexpr const char* infofont = "DejaVu Sans, Sans 8.5";

// Column widths; the text column takes what is left. The cue and character
// columns are at least this wide, and wider for the widest entry of up to
// `cuechars` or `charchars` characters, so that those stand on one line.
constexpr double cuewidth = 38;
constexpr double charwidth = 72;
constexpr size_t cuechars = 8;
constexpr size_t charchars = 16;
constexpr double takeswidth = 46;
constexpr double noteswidth = 76;
constexpr double countwidth = 60;
constexpr double totalwidth = 100;
constexpr std::string_view timesample = "00:00:00:00";
constexpr std::string_view continued = "cont.";
/// Text is laid out in blocks of at most this many bytes: a layout's cost
/// grows faster than its text, and a long word is wrapped within its block.
constexpr size_t blockbytes = 4096;
/// Lines a heading may take; a longer one ends in "…".
constexpr int headinglines = 2;
/// Bytes of a bookmark's text; a longer one ends in "…".
constexpr size_t outlinebytes = 200;
/// Characters no font has that the warning names; the rest are counted.
constexpr size_t namedmissing = 10;

double topt(int pangounits) {
    return static_cast<double>(pangounits) / PANGO_SCALE;
}
int topango(double pt) {
    return static_cast<int>(pt * PANGO_SCALE);
}

/// Owns an object of the libraries: `release` is the library's function that frees it.
template <typename Object, typename Release> struct releaser {
    Release* release = nullptr;
    void operator()(Object* p) const { release(p); }
};
template <typename Object, typename Release>
using owned = std::unique_ptr<Object, releaser<Object, Release>>;

using layoutptr = owned<PangoLayout, void(gpointer)>;
using contextptr = owned<PangoContext, void(gpointer)>;
using fontptr = owned<PangoFontDescription, void(PangoFontDescription*)>;
using surfaceptr = owned<cairo_surface_t, void(cairo_surface_t*)>;
using cairoptr = owned<cairo_t, void(cairo_t*)>;

/// The text cut to `most` bytes at a character boundary, with "…" when cut.
std::string shortened(std::string_view text, size_t most) {
    if (text.size() <= most) return std::string(text);
    size_t at = most;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return std::string(text.substr(0, at)) + "\u2026";
}

enum class fontkind { body, bold, mono, heading, info };

struct column {
    std::string_view title;
    double width;
    fontkind font;
};

/// The text of one cell: its blocks stacked, each at its top within the cell.
struct cell {
    std::vector<layoutptr> blocks;
    std::vector<double> tops;
    double height = 0;
};

/// One table row: the cells by column (without blocks when empty) and where
/// it may be divided.
struct tablerow {
    std::vector<cell> cells;
    rowheight measure;
    std::string number; ///< shown again, with `continued`, where the row goes on
    bool toolong = false; ///< it passed the height it was given and was not laid out whole
};

struct section {
    std::string heading;
    std::string outline; ///< the bookmark's text
    std::vector<column> columns;
    std::vector<tablerow> rows;
    std::vector<pagerows> pages;
};

cairo_status_t tostream(void* closure, const unsigned char* data, unsigned int length) {
    auto* os = static_cast<std::ostream*>(closure);
    os->write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
    return *os ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

class sheetwriter {
public:
    sheetwriter(const sheetlibs& lib, cairo_t* cr, const sheetjob& job, double width, double height)
        : lib_(lib), cr_(cr), job_(job), width_(width), height_(height),
          ctx_(lib.pango_cairo_create_context(cr), {lib.g_object_unref}) {
        lib_.pango_cairo_context_set_resolution(ctx_.get(), points);
        // Metrics as designed, not fitted to a screen's pixels.
        cairo_font_options_t* opts = lib_.cairo_font_options_create();
        lib_.cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
        lib_.cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
        lib_.pango_cairo_context_set_font_options(ctx_.get(), opts);
        lib_.cairo_font_options_destroy(opts);
        for (const char* f : {bodyfont, boldfont, monofont, headingfont, infofont})
            fonts_.emplace_back(lib_.pango_font_description_from_string(f),
                                fontptr::deleter_type{lib_.pango_font_description_free});
    }

    double tablewidth() const { return width_ - 2 * margin; }

    /// A layout of text already printable; the characters no font has are noted.
    layoutptr layout(std::string_view text, fontkind font, double width, int lines = 0) const {
        layoutptr l(lib_.pango_layout_new(ctx_.get()), {lib_.g_object_unref});
        lib_.pango_layout_set_font_description(l.get(), fonts_[static_cast<size_t>(font)].get());
        if (width > 0) {
            lib_.pango_layout_set_width(l.get(), topango(width));
            lib_.pango_layout_set_wrap(l.get(), PANGO_WRAP_WORD_CHAR);
        }
        if (lines > 0) {
            lib_.pango_layout_set_height(l.get(), -lines);
            lib_.pango_layout_set_ellipsize(l.get(), PANGO_ELLIPSIZE_END);
        }
        lib_.pango_layout_set_text(l.get(), text.data(), static_cast<int>(text.size()));
        notemissing(l.get());
        return l;
    }

    /// The characters that no installed font has, as found so far.
    const std::set<char32_t>& missing() const { return missing_; }

    double heightof(PangoLayout* l) const {
        int w = 0, h = 0;
        lib_.pango_layout_get_size(l, &w, &h);
        return topt(h);
    }
    double widthof(PangoLayout* l) const {
        int w = 0, h = 0;
        lib_.pango_layout_get_size(l, &w, &h);
        return topt(w);
    }

    double textwidth(std::string_view text, fontkind font) const {
        return widthof(layout(text, font, 0).get());
    }

    /// A row of cells; its height is the tallest cell's, and it may be
    /// divided between lines where no cell has a line across the cut. A cell
    /// taller than `most` is laid out no further, and the row is `toolong`.
    tablerow makerow(const section& s, const std::vector<std::string>& texts, std::string number,
                     double most) const {
        tablerow row;
        row.number = std::move(number);
        double tallest = 0;
        std::vector<std::pair<double, double>> lines; // top and bottom of every line
        for (size_t c = 0; c < s.columns.size(); ++c) {
            cell& cl = row.cells.emplace_back();
            if (c >= texts.size() || texts[c].empty()) continue;
            const std::string text = printable(texts[c]);
            for (std::string_view block : textblocks(text, blockbytes)) {
                if (cl.height > most) {
                    row.toolong = true;
                    break;
                }
                layoutptr l = layout(block, s.columns[c].font, s.columns[c].width - 2 * cellpadx);
                PangoLayoutIter* it = lib_.pango_layout_get_iter(l.get());
                do {
                    int y0 = 0, y1 = 0;
                    lib_.pango_layout_iter_get_line_yrange(it, &y0, &y1);
                    lines.emplace_back(cellpady + cl.height + topt(y0),
                                       cellpady + cl.height + topt(y1));
                } while (lib_.pango_layout_iter_next_line(it));
                lib_.pango_layout_iter_free(it);
                cl.tops.push_back(cl.height);
                cl.height += heightof(l.get());
                cl.blocks.push_back(std::move(l));
            }
            tallest = std::max(tallest, cl.height);
        }
        row.toolong = row.toolong || tallest > most;
        row.measure.height = std::max(minrowheight, tallest + 2 * cellpady);
        for (const auto& line : lines) {
            const double bottom = line.second;
            const bool across = std::any_of(lines.begin(), lines.end(), [&](const auto& other) {
                return other.first < bottom && bottom < other.second;
            });
            if (!across) row.measure.cuts.push_back(bottom);
        }
        std::sort(row.measure.cuts.begin(), row.measure.cuts.end());
        row.measure.cuts.erase(std::unique(row.measure.cuts.begin(), row.measure.cuts.end()),
                               row.measure.cuts.end());
        return row;
    }

    /// The text column takes the width the fixed columns leave.
    std::vector<column> columns(std::vector<column> cols) const {
        double fixed = 0;
        for (const column& c : cols) fixed += c.width;
        for (column& c : cols)
            if (c.width == 0) c.width = std::max(tablewidth() - fixed, 2 * cuewidth);
        return cols;
    }

    double timewidth() const { return textwidth(timesample, fontkind::mono) + 2 * cellpadx + 1; }

    /// The header's two lines for a heading; the page label's room is kept
    /// for the widest "page M of M".
    struct header {
        layoutptr heading;
        layoutptr info;
        double labelwidth;
        double height;
    };
    header makeheader(const section& s) const {
        const std::string widest = pagelabel(s.pages.size(), s.pages.size());
        const double labelwidth = textwidth(widest, fontkind::info) + headgap;
        header h{layout(printable(s.heading), fontkind::heading, tablewidth() - labelwidth,
                        headinglines),
                 layout(printable(infotext()), fontkind::info, tablewidth()), labelwidth, 0};
        h.height = heightof(h.heading.get()) + headgap + heightof(h.info.get()) + tablegap;
        return h;
    }

    double headrowheight(const section& s) const {
        double h = 0;
        for (const column& c : s.columns)
            h = std::max(h,
                         heightof(layout(c.title, fontkind::bold, c.width - 2 * cellpadx).get()));
        return h + 2 * cellpady;
    }

    std::string infotext() const {
        return "Source: " + job_.source + "    Frame rate: " + job_.ratelabel +
               "    Start: " + job_.tcstart + "    Date: " + job_.date;
    }

    static std::string pagelabel(size_t n, size_t of) {
        return "page " + std::to_string(n) + " of " + std::to_string(of);
    }

    /// The height the rows have on a page of the section.
    double bodyheight(const section& s) const {
        // A continued row's part gets its top padding again: room for it
        // is kept at the foot of every page.
        return height_ - 2 * margin - makeheader(s).height - headrowheight(s) - cellpady;
    }

    /// Breaks the section's rows into pages below its header and table head.
    void paginate(section& s) const {
        std::vector<rowheight> heights;
        heights.reserve(s.rows.size());
        for (const tablerow& r : s.rows) heights.push_back(r.measure);
        // The header's height depends on the page count only through the
        // label's width; a second pass settles it.
        for (int pass = 0; pass < 2; ++pass) s.pages = breakpages(heights, bodyheight(s));
    }

    void render(const section& s, cairo_surface_t* surface) {
        const header h = makeheader(s);
        const double headrow = headrowheight(s);
        for (size_t p = 0; p < s.pages.size(); ++p) {
            if (p == 0) {
                const std::string name = shortened(printable(s.outline), outlinebytes);
                const std::string link = "page=" + std::to_string(pageno_ + 1);
                lib_.cairo_pdf_surface_add_outline(surface, CAIRO_PDF_OUTLINE_ROOT, name.c_str(),
                                                   link.c_str(), CAIRO_PDF_OUTLINE_FLAG_OPEN);
            }
            // 1. Header: heading and page label, then the job's facts.
            double y = margin;
            draw(h.heading.get(), margin, y);
            layoutptr label = layout(pagelabel(p + 1, s.pages.size()), fontkind::info, 0);
            const double baseline = topt(lib_.pango_layout_get_baseline(h.heading.get())) -
                                    topt(lib_.pango_layout_get_baseline(label.get()));
            draw(label.get(), width_ - margin - widthof(label.get()), y + baseline);
            y += heightof(h.heading.get()) + headgap;
            draw(h.info.get(), margin, y);
            y += heightof(h.info.get()) + tablegap;
            // 2. Table head, shaded.
            double x = margin;
            for (const column& c : s.columns) {
                lib_.cairo_rectangle(cr_, x, y, c.width, headrow);
                lib_.cairo_set_source_rgb(cr_, shadegray, shadegray, shadegray);
                lib_.cairo_fill_preserve(cr_);
                stroke();
                layoutptr t = layout(c.title, fontkind::bold, c.width - 2 * cellpadx);
                draw(t.get(), x + cellpadx, y + cellpady);
                x += c.width;
            }
            y += headrow;
            // 3. The rows, or the parts of them this page holds.
            for (const rowpiece& piece : s.pages[p]) y += drawpiece(s, s.rows[piece.row], piece, y);
            lib_.cairo_show_page(cr_);
            ++pageno_;
        }
    }

private:
    /// Notes the characters of a layout that no installed font has: pango
    /// gives each such glyph as the character with a flag set.
    void notemissing(PangoLayout* l) const {
        if (lib_.pango_layout_get_unknown_glyphs_count(l) == 0) return;
        PangoLayoutIter* it = lib_.pango_layout_get_iter(l);
        do {
            const PangoLayoutRun* run = lib_.pango_layout_iter_get_run_readonly(it);
            if (run == nullptr) continue;
            for (int g = 0; g < run->glyphs->num_glyphs; ++g) {
                const PangoGlyph glyph = run->glyphs->glyphs[g].glyph;
                if ((glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0)
                    missing_.insert(static_cast<char32_t>(glyph & ~PANGO_GLYPH_UNKNOWN_FLAG));
            }
        } while (lib_.pango_layout_iter_next_run(it));
        lib_.pango_layout_iter_free(it);
    }

    void draw(PangoLayout* l, double x, double y) {
        lib_.cairo_set_source_rgb(cr_, 0, 0, 0);
        lib_.cairo_move_to(cr_, x, y);
        lib_.pango_cairo_show_layout(cr_, l);
    }

    /// Draws the lines of a layout placed at (x, y) that lie, at least in
    /// part, between `from` and `to` of its height: the lines of one part of
    /// a divided row, without the others hidden underneath.
    void drawlines(PangoLayout* l, double x, double y, double from, double to) {
        lib_.cairo_set_source_rgb(cr_, 0, 0, 0);
        PangoLayoutIter* it = lib_.pango_layout_get_iter(l);
        do {
            int y0 = 0, y1 = 0;
            lib_.pango_layout_iter_get_line_yrange(it, &y0, &y1);
            if (topt(y1) > from + slack && topt(y0) < to - slack) {
                PangoRectangle logical{};
                lib_.pango_layout_iter_get_line_extents(it, nullptr, &logical);
                lib_.cairo_move_to(cr_, x + topt(logical.x),
                                   y + topt(lib_.pango_layout_iter_get_baseline(it)));
                lib_.pango_cairo_show_layout_line(cr_,
                                                  lib_.pango_layout_iter_get_line_readonly(it));
            }
        } while (lib_.pango_layout_iter_next_line(it));
        lib_.pango_layout_iter_free(it);
    }

    void stroke() {
        lib_.cairo_set_source_rgb(cr_, rulegray, rulegray, rulegray);
        lib_.cairo_set_line_width(cr_, rulewidth);
        lib_.cairo_stroke(cr_);
    }

    /// Draws the part of a row a page holds; returns the height it takes.
    double drawpiece(const section& s, const tablerow& row, const rowpiece& piece, double y) {
        const bool cont = piece.from > 0;
        const double top = cont ? cellpady : 0; // a continued part starts below its padding
        const double h = piece.to - piece.from + top;
        double x = margin;
        for (size_t c = 0; c < s.columns.size(); ++c) {
            const double w = s.columns[c].width;
            lib_.cairo_save(cr_);
            // The clip keeps the lines of this part alone.
            lib_.cairo_rectangle(cr_, x, y + top, w, h - top);
            lib_.cairo_clip(cr_);
            if (cont && c == 0) {
                // A continued cue shows its number again, marked.
                layoutptr l = layout(row.number + "\n" + std::string(continued), s.columns[c].font,
                                     w - 2 * cellpadx);
                draw(l.get(), x + cellpadx, y + cellpady);
            } else {
                // Each block that lies in the part, shifted up by the part shown before.
                const cell& cl = row.cells[c];
                for (size_t b = 0; b < cl.blocks.size(); ++b) {
                    const double from = piece.from - cellpady - cl.tops[b];
                    const double to = piece.to - cellpady - cl.tops[b];
                    if (to <= 0 || from >= heightof(cl.blocks[b].get())) continue;
                    drawlines(cl.blocks[b].get(), x + cellpadx,
                              y + top - piece.from + cellpady + cl.tops[b], from, to);
                }
            }
            lib_.cairo_restore(cr_);
            lib_.cairo_rectangle(cr_, x, y, w, h);
            stroke();
            x += w;
        }
        return h;
    }

    const sheetlibs& lib_;
    cairo_t* cr_;
    const sheetjob& job_;
    double width_;
    double height_;
    contextptr ctx_;
    std::vector<fontptr> fonts_;
    size_t pageno_ = 0;
    mutable std::set<char32_t> missing_;
};

/// A name as a message quotes it: printable, and not too long to read.
std::string quoted(std::string_view name) {
    return "\"" + shortened(printable(name), 40) + "\"";
}

/// What a row too tall to print takes, for the messages.
std::string toolongwords() {
    return "it would take more than " + std::to_string(mostcuepages) + " pages";
}

/// The cover: each character with its cue count and the sum of its cues'
/// durations, then the whole list's. A name too long to print is the error.
std::optional<std::string> coversection(const sheetwriter& w, const cuelist& qarray,
                                        vxsr::tcstd std, section& s) {
    s.heading = std::string(coverheading);
    s.outline = s.heading;
    s.columns = w.columns({{"Character", 0, fontkind::body},
                           {"Cues", countwidth, fontkind::body},
                           {"Total duration", totalwidth, fontkind::mono}});
    const double most = static_cast<double>(mostcuepages) * w.bodyheight(s);
    int64_t all = 0;
    for (const charcount& c : charactercounts(qarray)) {
        int64_t total = 0;
        for (size_t i : cuesof(qarray, c.name)) total += spanframes(qarray[i], std).value_or(0);
        all += total;
        s.rows.push_back(w.makerow(
            s, {std::string(charheading(c.name)), std::to_string(c.cues), spantext(total, std)}, {},
            most));
        if (s.rows.back().toolong)
            return "the character name " + quoted(c.name) +
                   " is too long for the cue sheets: " + toolongwords();
    }
    if (qarray.empty())
        s.rows.push_back(w.makerow(s, {"No cues"}, {}, most));
    else
        s.rows.push_back(w.makerow(
            s, {std::string(allcharacters), std::to_string(qarray.size()), spantext(all, std)}, {},
            most));
    return std::nullopt;
}

std::string cuetext(const cuedata& q) {
    if (q.qline2.empty()) return q.qline1;
    return q.qline1.str() + "\n" + q.qline2.str();
}

/// A cue as a message names it: its number, else its place in the list,
/// and its character.
std::string cuename(const cuedata& q, size_t index) {
    std::string name = q.qnum.empty() ? "the cue at place " + std::to_string(index + 1)
                                      : "cue " + shortened(printable(q.qnum), 40);
    if (!charname(q).empty()) name += " (" + shortened(printable(charname(q)), 40) + ")";
    return name;
}

/// The characters of a UTF-8 text (its bytes that start one).
size_t utf8length(std::string_view text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

/// A column as wide as `least`, or as the widest of the rows' `field` texts
/// that have at most `most` characters with the cell's padding.
double fitwidth(const sheetwriter& w, const cuelist& qarray, const std::vector<size_t>& rows,
                std::string_view (*field)(const cuedata&), size_t most, double least) {
    double widest = 0;
    std::string_view last;
    for (size_t i : rows) {
        const std::string_view t = field(qarray[i]);
        if (t == last || utf8length(t) > most) continue; // runs of one character are common
        last = t;
        widest = std::max(widest, w.textwidth(t, fontkind::body));
    }
    return std::max(least, std::ceil(widest) + 2 * cellpadx + 1);
}

/// A section of cues. A cue too long to print is the error.
std::optional<std::string> cuesection(const sheetwriter& w, const cuelist& qarray,
                                      const std::vector<size_t>& rows, std::string heading,
                                      bool charcolumn, vxsr::tcstd std, section& s) {
    s.heading = std::move(heading);
    s.outline = s.heading;
    const double tw = w.timewidth();
    const auto number = [](const cuedata& q) { return std::string_view(q.qnum); };
    std::vector<column> cols{{"Cue", fitwidth(w, qarray, rows, number, cuechars, cuewidth),
                              fontkind::body}};
    if (charcolumn)
        cols.push_back({"Character", fitwidth(w, qarray, rows, charname, charchars, charwidth),
                        fontkind::body});
    for (std::string_view t : {"In", "Out", "Duration"}) cols.push_back({t, tw, fontkind::mono});
    cols.push_back({"Text", 0, fontkind::body});
    cols.push_back({"Takes", takeswidth, fontkind::body});
    cols.push_back({"Notes", noteswidth, fontkind::body});
    s.columns = w.columns(std::move(cols));
    const double most = static_cast<double>(mostcuepages) * w.bodyheight(s);
    s.rows.reserve(rows.size());
    for (size_t i : rows) {
        const cuedata& q = qarray[i];
        std::vector<std::string> texts{q.qnum};
        if (charcolumn) texts.emplace_back(charname(q));
        texts.insert(texts.end(), {q.qin, q.qout, durationtext(q, std), cuetext(q)});
        s.rows.push_back(w.makerow(s, texts, q.qnum, most));
        if (s.rows.back().toolong)
            return cuename(q, i) + " is too long for the cue sheets: " + toolongwords();
    }
    return std::nullopt;
}

/// The warning about characters that no installed font has.
std::string missingwarning(const std::set<char32_t>& missing) {
    std::string text = "No installed font has these characters, which print as boxes:";
    size_t named = 0;
    for (char32_t cp : missing) {
        if (named++ == namedmissing) break;
        char code[16];
        std::snprintf(code, sizeof code, " U+%04X (", static_cast<unsigned>(cp));
        text += (named > 1 ? "," : "") + std::string(code);
        appendutf8(text, cp);
        text += ")";
    }
    if (missing.size() > namedmissing)
        text += ", and " + std::to_string(missing.size() - namedmissing) + " more";
    return text;
}

} // namespace

std::string_view paperlocale(const char* lcall, const char* lcpaper, const char* lang) {
    for (const char* v : {lcall, lcpaper, lang})
        if (v && *v) return v;
    return {};
}

papersize paperoflocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos) return papersize::a4;
    std::string_view territory = locale.substr(underscore + 1);
    territory = territory.substr(0, territory.find_first_of(".@"));
    static constexpr std::string_view letter[] = {"US", "CA", "PR", "MX", "GT", "SV", "HN", "NI",
                                                  "CR", "PA", "DO", "CO", "VE", "CL", "PH"};
    return std::find(std::begin(letter), std::end(letter), territory) != std::end(letter)
               ? papersize::letter
               : papersize::a4;
}

std::optional<sourcedate> sourcedateof(const char* epoch, std::string& error) {
    if (epoch == nullptr || *epoch == '\0') return std::nullopt;
    const std::string_view text(epoch);
    const bool digits =
        text.size() <= 12 && text.find_first_not_of("0123456789") == std::string_view::npos;
    std::tm utc{};
    const std::time_t seconds = digits ? static_cast<std::time_t>(std::stoll(std::string(text))) : 0;
    char day[16] = {}, created[32] = {};
    if (!digits || !gmtime_r(&seconds, &utc) ||
        !std::strftime(day, sizeof day, "%Y-%m-%d", &utc) ||
        !std::strftime(created, sizeof created, "%Y-%m-%dT%H:%M:%SZ", &utc)) {
        error = "SOURCE_DATE_EPOCH: '" + std::string(text) +
                "' is not a whole number of seconds since 1970-01-01";
        return std::nullopt;
    }
    return sourcedate{day, created};
}

paperpoints pointsof(papersize paper) {
    switch (paper) {
    case papersize::letter:
        return {612, 792}; // 8.5 by 11 inches
    case papersize::a4:
        break;
    }
    return {595.2756, 841.8898}; // 210 by 297 mm
}

namespace {

/// Writes the PDF with the libraries' functions in `lib`.
std::optional<std::string> writesheets(const sheetlibs& lib, std::ostream& os,
                                       const cuelist& qarray, const sheetjob& job, vxsr::tcstd std,
                                       sheetwarnings* warnings) {
    const paperpoints size = pointsof(job.paper);
    surfaceptr surface(
        lib.cairo_pdf_surface_create_for_stream(tostream, &os, size.width, size.height),
        {lib.cairo_surface_destroy});
    cairoptr cr(lib.cairo_create(surface.get()), {lib.cairo_destroy});
    if (lib.cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        return std::string(lib.cairo_status_to_string(lib.cairo_status(cr.get())));

    const std::string title = printable(std::string(coverheading) + " " + job.source);
    lib.cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    lib.cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Tarvok");
    if (!job.created.empty())
        lib.cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE,
                                           job.created.c_str());

    sheetwriter w(lib, cr.get(), job, size.width, size.height);
    // 1. Sections: the cover, then the characters' or the single table.
    // A cue too long to print is refused before anything is drawn.
    std::vector<section> sections;
    if (auto problem = coversection(w, qarray, std, sections.emplace_back())) return problem;
    if (job.layout == sheetlayout::single) {
        if (!qarray.empty()) {
            std::vector<size_t> all(qarray.size());
            for (size_t i = 0; i < all.size(); ++i) all[i] = i;
            if (auto problem = cuesection(w, qarray, all, std::string(allcharacters), true, std,
                                          sections.emplace_back()))
                return problem;
        }
    } else {
        for (const charcount& c : charactercounts(qarray))
            if (auto problem =
                    cuesection(w, qarray, cuesof(qarray, c.name), std::string(charheading(c.name)),
                               false, std, sections.emplace_back()))
                return problem;
    }
    // 2. Pages, then drawing.
    for (section& s : sections) w.paginate(s);
    for (const section& s : sections) w.render(s, surface.get());

    lib.cairo_surface_finish(surface.get());
    if (lib.cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return std::string(lib.cairo_status_to_string(lib.cairo_surface_status(surface.get())));
    if (!os) return std::string("the PDF could not be written");
    if (warnings && !w.missing().empty()) warnings->push_back(missingwarning(w.missing()));
    return std::nullopt;
}

} // namespace

std::optional<std::string> Writecuesheets(std::ostream& os, const cuelist& qarray,
                                          const sheetjob& job, vxsr::tcstd std,
                                          sheetwarnings* warnings) {
    const sheetlibsload& loaded = systemsheetlibs();
    if (loaded.error) return loaded.error;
    return writesheets(loaded.libs, os, qarray, job, std, warnings);
}

std::optional<std::string> Writecuesheets(std::ostream& os, const cuelist& qarray,
                                          const sheetjob& job, vxsr::tcstd std,
                                          const libloader& loader, sheetwarnings* warnings) {
    sheetlibs lib;
    if (auto reason = loadsheetlibs(lib, loader)) return reason;
    return writesheets(lib, os, qarray, job, std, warnings);
}

std::optional<fileerror> savecuesheets(const std::string& path, const cuelist& qarray,
                                       const sheetjob& job, vxsr::tcstd std, protectedfile mode,
                                       sheetwarnings* warnings) {
    std::ostringstream os;
    if (auto reason = Writecuesheets(os, qarray, job, std, warnings))
        return fileerror{path, *reason};
    return writefile(path, std::move(os).str(), mode);
}

} // namespace tarvok
