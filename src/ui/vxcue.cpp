#include "ui/vxcue.hpp"

#include "ui/fonts.hpp"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace tarvok {

namespace {

const vxcueview defaultview{};

QString qs(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

vxcue::vxcue(QWidget* parent) : offscreenface(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void vxcue::Init() {
    q = cuedata{};
    textfont = QStringLiteral("Taholma");
    textsize = kh * 5 / 6;
    litcolor = QColor(0x0000FF);
    offcolor = QColor(0x00FFFF);
    resize(width(), 2 * kt + kh);
}

void vxcue::setkh(int32_t h) {
    kh = h;
    textsize = h * 5 / 6;
}

bool vxcue::islit(int32_t col) const {
    return sel && (view ? view->colsel : defaultview.colsel) == col;
}

QColor vxcue::textcolor(const QColor& fill) const {
    const QRgb rgb = fill.rgb() & 0xFFFFFF;
    return rgb == 0xFF0000 || rgb == 0x0000FF || rgb == 0x008080 ? QColor(Qt::white)
                                                                 : QColor(Qt::black);
}

int32_t vxcue::baseline() const {
    return static_cast<int32_t>(std::trunc(kh / 2.0 + textsize / 2.0)) + kt + (-kh) / 8;
}

void vxcue::redrawk(QPainter& g, int32_t& x, int32_t w, const std::string& text1,
                    const std::string& text2) {
    const QColor fill = lit ? litcolor : offcolor;
    g.setPen(Qt::NoPen);
    g.setBrush(fill);
    g.drawRoundedRect(QRect(x, kt, w - 1, numblines * kh - 1), 3.0, 3.0);
    g.setPen(textcolor(fill));
    const int32_t b = baseline();
    if (numblines < 2) {
        if (!text1.empty()) {
            const QString t = qs(text1);
            int32_t left = x + 4;
            if (jcenter) {
                const double tw = QFontMetricsF(g.font()).horizontalAdvance(t);
                left = x + static_cast<int32_t>(std::trunc(w / 2.0 - tw / 2.0));
            }
            g.drawText(QPoint(left, b), t);
        }
    } else {
        g.drawText(QPoint(x + 4, b), qs(text1));
        g.drawText(QPoint(x + 4, b + kh), qs(text2));
    }
    mh = std::max(mh, numblines * kh + 2 * kt);
    x += w + kt;
}

void vxcue::redrawgpo(QPainter& g, int32_t& x, const QString& label, bool on) {
    const QColor fill = lit ? litcolor : offcolor;
    const QColor ink = textcolor(fill);
    g.setPen(Qt::NoPen);
    g.setBrush(fill);
    g.drawRoundedRect(QRect(x, kt, 17, kh - 1), 3.0, 3.0);
    if (iscue) {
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
    x += 18 + kt;
}

const QFont& vxcue::rowfont() {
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

    mh = iscue ? 2 * kh + 2 * kt : kh + kt;
    numblines = 1;
    qnumleft = 0;
    jcenter = true;
    int32_t x = 0;

    lit = islit(colnum);
    redrawk(g, x, kh * 4, q.qnum, {});
    qnumright = x - kt;

    lit = islit(colin);
    redrawk(g, x, kh * 11 / 2, q.qin, {});
    qinright = x - kt;

    if (v.showout) {
        lit = islit(colout);
        redrawk(g, x, kh * 11 / 2, q.qout, {});
        qoutright = x - kt;
    } else {
        qoutright = 0;
    }

    if (v.showgpo) {
        lit = islit(colio);
        redrawgpo(g, x, QStringLiteral("L"), q.io);
        ioright = x - kt;
        int32_t* rights[4] = {&gpo1right, &gpo2right, &gpo3right, &gpo4right};
        for (int i = 0; i < 4; ++i) {
            lit = islit(colgpo1 + i);
            redrawgpo(g, x, QString::number(i + 1), (q.gpoenab >> i) & 1);
            *rights[i] = x - kt;
        }
    } else {
        ioright = gpo1right = gpo2right = gpo3right = gpo4right = 0;
    }

    jcenter = false;

    if (v.showchar) {
        lit = islit(colchar);
        redrawk(g, x, kh * 6, q.qchar, {});
        qcharright = x - kt;
    } else {
        qcharright = 0;
    }

    lit = islit(coltext);
    if (iscue) numblines = 2;
    if (w - x > 0) redrawk(g, x, w - x, q.qline1, q.qline2);
}

void vxcue::redraw() {
    // The picture takes the height before the drawing; the control then takes
    // the height the drawing needed, shown whole from the next paint on.
    offscreenface::redraw();
    if (height() != mh) resize(width(), mh);
}

int32_t vxcue::columnat(int32_t x) const {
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

void vxcue::mousePressEvent(QMouseEvent* event) {
    event->accept();
    const bool contextual =
        event->button() == Qt::RightButton ||
        (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier));
    emit mdown(columnat(static_cast<int32_t>(event->position().x())), contextual);
}

} // namespace tarvok
