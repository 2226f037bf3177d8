/*
 * Draws one row of the cue list, or its heading when `iscue` is false, into an off-screen picture,
 * and turns mouse input on the row into signals. `draw` lays the fields out left to right: number,
 * in, an optional out, optional L and four GPO boxes, an optional character, and then the text in
 * whatever width is left. It records each field's right edge, and `columnat` and `edgeat` read
 * those edges, so they are valid only after a draw. Column widths come from the shared view, or
 * from `defaultview` when `view` is null. On the heading, dragging a field edge reports new widths
 * through `widthdragged`; every other press emits `mdown` with the column hit.
 */
#include "ui/vxcue.hpp"

#include "cuelist/cuespan.hpp"
#include "ui/fonts.hpp"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>
#include <string_view>
#include <utility>

namespace tarvok {

namespace {

// Used in place of the view whenever `view` is null, so such rows get the default columns and
// widths.
const vxcueview defaultview{};

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

/// A text on one line: its line breaks shown as blanks.
QString oneline(std::string_view s) {
    QString t = qs(s);
    for (QChar& c : t)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2029))
            c = QLatin1Char(' ');
    return t;
}

/// How near a heading edge the pointer must be to drag it.
constexpr int32_t edgereach = 3;

} // namespace

vxcue::vxcue(QWidget* parent) : offscreenface(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // The heading shows where its edges can be dragged.
    setMouseTracking(true);
}

void vxcue::Init() {
    q = cuedata{};
    textfont = QStringLiteral("Taholma");
    textsize = kh * 5 / 6;
    litcolor = QColor(0x0000FF);
    offcolor = QColor(0x00FFFF);
    // The height holds one line plus the gap kt above and below it.
    resize(width(), 2 * kt + kh);
}

void vxcue::setkh(int32_t h) {
    kh = h;
    // For example, kh 18 gives a text size of 15.
    textsize = h * 5 / 6;
}

bool vxcue::islit(int32_t col) const {
    // A field is lit only when this row is selected and the view's selected column is `col`.
    return sel && (view ? view->colsel : defaultview.colsel) == col;
}

QColor vxcue::textcolor(const QColor& fill) const {
    // Alpha is masked off, and only pure red, pure blue and 0x008080 get white text.
    const QRgb rgb = fill.rgb() & 0xFFFFFF;
    return rgb == 0xFF0000 || rgb == 0x0000FF || rgb == 0x008080 ? QColor(Qt::white)
                                                                 : QColor(Qt::black);
}

int32_t vxcue::baseline() const {
    // For example, kh 18 and textsize 15 give trunc(9 + 7.5) = 16, plus kt, plus -18 / 8 = -2
    // (integer division truncates toward zero), for a total of kt + 14.
    return static_cast<int32_t>(std::trunc(kh / 2.0 + textsize / 2.0)) + kt + (-kh) / 8;
}

QColor vxcue::fillcolor() const {
    // Lit takes precedence over marked, and marked over off.
    return lit ? litcolor : marked ? markcolor : offcolor;
}

std::pair<QString, QString> vxcue::fitlines(const QFontMetricsF& fm, std::string_view text1,
                                            std::string_view text2, double width) {
    QString a, b;
    if (text2.empty()) {
        // A first line with a break in it shows as two lines.
        const size_t br = text1.find_first_of("\r\n");
        if (br != std::string_view::npos) {
            size_t rest = br + 1;
            if (text1[br] == '\r' && rest < text1.size() && text1[rest] == '\n') ++rest;
            a = oneline(text1.substr(0, br));
            b = oneline(text1.substr(rest));
        } else {
            a = qs(text1);
            // Too long for one line: wrapped at the last blank that fits.
            if (fm.horizontalAdvance(a) > width) {
                qsizetype fits = 0;
                while (fits < a.size() && fm.horizontalAdvance(a.left(fits + 1)) <= width) ++fits;
                // `lastIndexOf` searches backwards from index `fits`, so a blank just after the
                // last fitting character still counts. A blank at 0, or no blank at all, gives a
                // hard cut at `fits`.
                qsizetype cut = a.lastIndexOf(QLatin1Char(' '), fits);
                if (cut <= 0) cut = fits;
                b = a.mid(cut).trimmed();
                a = a.left(cut);
            }
        }
    } else {
        a = oneline(text1);
        b = oneline(text2);
    }
    // Both lines are elided to the width, so a second line that is still too long ends in "…".
    return {fm.elidedText(a, Qt::ElideRight, width), fm.elidedText(b, Qt::ElideRight, width)};
}

void vxcue::redrawk(QPainter& g, int32_t& x, int32_t w, std::string_view text1,
                    std::string_view text2) {
    const QColor fill = fillcolor();
    g.setPen(Qt::NoPen);
    g.setBrush(fill);
    // Each box is one pixel narrower and shorter than its slot.
    g.drawRoundedRect(QRect(x, kt, w - 1, numblines * kh - 1), 3.0, 3.0);
    g.setPen(textcolor(fill));
    const int32_t b = baseline();
    // The text keeps 4 pixels from each side of its box; what does not fit ends in "…".
    const QFontMetricsF fm(g.font());
    // Never negative, even for a field narrower than 9 pixels.
    const double room = std::max(0, w - 9);
    if (numblines < 2) {
        if (!text1.empty()) {
            const QString t = fm.elidedText(oneline(text1), Qt::ElideRight, room);
            int32_t left = x + 4;
            if (jcenter) {
                const double tw = fm.horizontalAdvance(t);
                // The centring uses the width of the elided text, so a cut text stays centred.
                left = x + static_cast<int32_t>(std::trunc(w / 2.0 - tw / 2.0));
            }
            g.drawText(QPoint(left, b), t);
        }
    } else {
        const auto [first, second] =
            iscue ? fitlines(fm, text1, text2, room) : std::pair{qs(text1), qs(text2)};
        g.drawText(QPoint(x + 4, b), first);
        g.drawText(QPoint(x + 4, b + kh), second);
    }
    // `mh` collects the tallest field, and `redraw` reads it to size the control.
    mh = std::max(mh, numblines * kh + 2 * kt);
    // `x` moves past the field and the kt gap, so the next field starts there.
    x += w + kt;
}

void vxcue::redrawgpo(QPainter& g, int32_t& x, const QString& label, bool on) {
    const QColor fill = fillcolor();
    const QColor ink = textcolor(fill);
    g.setPen(Qt::NoPen);
    g.setBrush(fill);
    g.drawRoundedRect(QRect(x, kt, 17, kh - 1), 3.0, 3.0);
    if (iscue) {
        // On a cue row, an output that is set shows as a filled square in the text colour.
        if (on) g.fillRect(QRect(x + 4, kt + 4, 9, kh - 9), ink);
    } else {
        // The heading's bold stays for the rest of the row.
        QFont f = g.font();
        f.setBold(true);
        g.setFont(f);
        g.setPen(ink);
        g.drawText(QPoint(x + 4, baseline()), label);
    }
    mh = std::max(mh, kh + 2 * kt);
    // The next field starts after the 17-pixel box, one more pixel and the kt gap.
    x += 18 + kt;
}

const QFont& vxcue::rowfont() {
    // The font is rebuilt only when the family or the size has changed since the last call, so
    // repeated draws reuse it.
    if (fontsize_ != textsize || fontfamily_ != textfont) {
        font_ = controlfont(textfont, textsize);
        fontfamily_ = textfont;
        fontsize_ = textsize;
    }
    return font_;
}

QColor vxcue::background() const {
    return Qt::white;
}

void vxcue::draw(QPainter& g) {
    const vxcueview& v = view ? *view : defaultview;
    const int32_t w = width();
    g.setFont(rowfont());

    // The starting height; `redrawk` and `redrawgpo` raise `mh` to at least each field's height
    // plus 2 * kt.
    mh = iscue ? 2 * kh + 2 * kt : kh + kt;
    numblines = 1;
    qnumleft = 0;
    jcenter = true;
    int32_t x = 0;

    lit = islit(colnum);
    redrawk(g, x, fieldwidth(width_num), q.qnum, {});
    // Each right edge is x - kt, the end of the field's slot without the gap.
    qnumright = x - kt;

    lit = islit(colin);
    redrawk(g, x, fieldwidth(width_in), q.qin, {});
    qinright = x - kt;

    if (v.showout) {
        lit = islit(colout);
        redrawk(g, x, fieldwidth(width_out), q.qout, {});
        qoutright = x - kt;
    } else {
        // A hidden field gets 0, which `columnat` and `edgeat` pass over for any x of 0 or more.
        qoutright = 0;
    }

    if (v.showgpo) {
        lit = islit(colio);
        redrawgpo(g, x, QStringLiteral("L"), q.io);
        ioright = x - kt;
        int32_t* rights[4] = {&gpo1right, &gpo2right, &gpo3right, &gpo4right};
        for (int i = 0; i < 4; ++i) {
            lit = islit(colgpo1 + i);
            // Bit i of `gpoenab` stands for GPO i + 1.
            redrawgpo(g, x, QString::number(i + 1), (q.gpoenab >> i) & 1);
            *rights[i] = x - kt;
        }
    } else {
        ioright = gpo1right = gpo2right = gpo3right = gpo4right = 0;
    }

    // Only the number, in and out fields and the GPO boxes are centred; the character and the text
    // start at the left.
    jcenter = false;

    if (v.showchar) {
        lit = islit(colchar);
        redrawk(g, x, fieldwidth(width_char), q.qchar, {});
        qcharright = x - kt;
    } else {
        qcharright = 0;
    }

    lit = islit(coltext);
    if (iscue) numblines = 2;
    // The text takes all the remaining width and is skipped when none is left; a press past the
    // last field still gives `coltext`.
    if (w - x > 0) redrawk(g, x, w - x, q.qline1, q.qline2);
}

void vxcue::redraw() {
    // The picture takes the height before the drawing; the control then takes
    // the height the drawing needed, shown whole from the next paint on.
    offscreenface::redraw();
    if (height() != mh) resize(width(), mh);
}

int32_t vxcue::columnat(int32_t x) const {
    // The checks run left to right and rely on the edges from the last draw increasing in that
    // order.
    if (x < qnumright) return colnum;
    if (x < qinright) return colin;
    if (x < qoutright) return colout;
    if (x < ioright) return colio;
    if (x < gpo1right) return colgpo1;
    if (x < gpo2right) return colgpo2;
    if (x < gpo3right) return colgpo3;
    if (x < gpo4right) return colgpo4;
    if (x < qcharright) return colchar;
    return coltext;
}

int32_t vxcue::fieldwidth(widthfield f) const {
    const vxcueview& v = view ? *view : defaultview;
    // A positive width in the view wins; otherwise the defaults scale with kh, so kh 18 gives 72
    // for the number, 108 for the character and 99 for in and out.
    if (v.widths[f] > 0) return v.widths[f];
    switch (f) {
    case width_num:
        return kh * 4;
    case width_char:
        return kh * 6;
    default:
        return kh * 11 / 2;
    }
}

int32_t vxcue::edgeat(int32_t x) const {
    const std::pair<int32_t, widthfield> edges[] = {{qnumright, width_num},
                                                    {qinright, width_in},
                                                    {qoutright, width_out},
                                                    {qcharright, width_char}};
    // The first match in this order wins, and it comes back as the `widthfield` value. Edges of
    // the L and GPO boxes and of the text cannot be dragged.
    for (const auto& [right, f] : edges)
        if (right > 0 && std::abs(x - right) <= edgereach) return f;
    return -1;
}

QString vxcue::cuetip() const {
    // There is no tip on the heading, nor for a row whose data equals a default `cuedata`.
    if (!iscue || q == cuedata{}) return {};
    const vxcueview& v = view ? *view : defaultview;
    QString tip = tr("Cue %1").arg(qs(q.qnum));
    if (!q.qchar.empty()) tip += QStringLiteral(" – ") + qs(q.qchar);
    tip += QLatin1Char('\n') + qs(q.qin);
    if (!q.qout.empty()) tip += QStringLiteral(" – ") + qs(q.qout);
    const std::string duration = durationtext(q, v.std);
    if (!duration.empty()) tip += QStringLiteral("  (%1)").arg(qs(duration));
    for (std::string_view line : {q.qline1.view(), q.qline2.view()})
        if (!line.empty()) tip += QLatin1Char('\n') + qs(line);
    return tip;
}

bool vxcue::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        const QString tip = cuetip();
        auto* help = static_cast<QHelpEvent*>(e);
        if (tip.isEmpty())
            QToolTip::hideText();
        else // as rich text, so that no cue's text is taken for markup
            QToolTip::showText(
                help->globalPos(),
                QStringLiteral("<p style='white-space:pre-wrap'>%1</p>")
                    .arg(tip.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))),
                this);
        // Returning true keeps the base class from handling the tooltip event as well.
        return true;
    }
    return offscreenface::event(e);
}

void vxcue::mousePressEvent(QMouseEvent* event) {
    event->accept();
    const auto x = static_cast<int32_t>(event->position().x());
    // Only a left press near an edge on the heading starts a drag, and it emits no `mdown`. The
    // start width is kept so that each move can report it plus the pointer's offset.
    if (!iscue && event->button() == Qt::LeftButton && edgeat(x) >= 0) {
        dragging_ = edgeat(x);
        dragfrom_ = x;
        dragwidth_ = fieldwidth(static_cast<widthfield>(dragging_));
        return;
    }
    // A right click, or a left click with Control held, counts as a context click.
    const bool contextual =
        event->button() == Qt::RightButton ||
        (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier));
    emit mdown(columnat(x), contextual, event->modifiers());
}

void vxcue::mouseMoveEvent(QMouseEvent* event) {
    const auto x = static_cast<int32_t>(event->position().x());
    if (dragging_ >= 0) {
        // Widths sent during the drag carry false, and none is below `minwidth`.
        emit widthdragged(dragging_, std::max(minwidth, dragwidth_ + x - dragfrom_), false);
        return;
    }
    // Mouse tracking delivers moves with no button held, so the heading shows the split cursor
    // over a draggable edge.
    if (!iscue) setCursor(edgeat(x) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void vxcue::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_ < 0) return;
    const auto x = static_cast<int32_t>(event->position().x());
    // The drag is ended before the final width is emitted with true.
    const int32_t field = std::exchange(dragging_, -1);
    emit widthdragged(field, std::max(minwidth, dragwidth_ + x - dragfrom_), true);
}

} // namespace tarvok
