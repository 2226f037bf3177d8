/*
 * Draws the logo and builds the splash window: a logo label, a name label, a menu bar with its
 * export items turned off, and a single-shot timer. open() shows the window and starts the timer,
 * whose timeout emits done through the connection. Closing the window only hides it, and if the
 * timer is still running, closeEvent stops it and emits done itself. Either way, done comes once
 * for each open().
 */
#include "app/splash.hpp"

#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace tarvok {

QPixmap splash::logo(int width, int height) {
    QPixmap pic(width, height);
    pic.fill(Qt::white);
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing, true);
    // One scale fits the 480 by 340 drawing inside the given size and keeps its shape, and the
    // translate centres it; for 960 by 340, s is min(2, 1) = 1 and the drawing shifts 240 across.
    const double s = std::min(width / 480.0, height / 340.0);
    p.translate((width - 480 * s) / 2, (height - 340 * s) / 2);
    p.scale(s, s);

    // A speech balloon holding a row of cue marks, with a timecode strip below.
    QPainterPath balloon;
    balloon.addRoundedRect(QRectF(60, 30, 360, 200), 40, 40);
    QPainterPath tail;
    tail.moveTo(150, 220);
    tail.lineTo(120, 290);
    tail.lineTo(210, 225);
    tail.closeSubpath();
    // Uniting the tail with the rounded rectangle gives one outline, so the pen draws no seam
    // where they meet.
    balloon = balloon.united(tail);
    QLinearGradient fill(0, 30, 0, 290);
    fill.setColorAt(0, QColor(0x2E7D5B));
    fill.setColorAt(1, QColor(0x1B4D6B));
    p.setPen(QPen(QColor(0x12324A), 6));
    p.setBrush(fill);
    p.drawPath(balloon);

    p.setPen(Qt::NoPen);
    const int heights[] = {60, 110, 80, 140, 100, 70, 120, 90};
    for (int i = 0; i < 8; ++i) {
        p.setBrush(i == 3 ? QColor(0x80FF80) : QColor(0xE8F4EC));
        const int h = heights[i];
        // Each bar is centred on y 130; the tallest, h 140, spans 60 to 200.
        p.drawRoundedRect(QRectF(100 + i * 38, 130 - h / 2.0, 22, h), 8, 8);
    }
    p.setBrush(QColor(0x12324A));
    p.drawRoundedRect(QRectF(230, 262, 200, 44), 10, 10);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(26);
    mono.setBold(true);
    p.setFont(mono);
    p.setPen(QColor(0x80FF80));
    p.drawText(QRectF(230, 262, 200, 44), Qt::AlignCenter, QStringLiteral("00:00:00:00"));
    return pic;
}

splash::splash(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Untitled"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    menus = buildmenubar(menuBar());
    // There is no cue list here to export.
    menus.FileExportCsv->setEnabled(false);
    menus.FileExportSheets->setEnabled(false);

    auto* content = new QWidget(this);
    content->setAutoFillBackground(true);
    ImageWell1 = new QLabel(content);
    ImageWell1->setGeometry(65, 0, 480, 340);
    ImageWell1->setPixmap(logo(480, 340));
    Label1 = new QLabel(QStringLiteral("Tarvok"), content);
    Label1->setGeometry(20, 345, 560, 42);
    Label1->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(30);
    font.setBold(true);
    Label1->setFont(font);
    setCentralWidget(content);
    // The menu bar's height is added so the content area itself stays 600 by 400.
    resize(600, 400 + menuBar()->sizeHint().height());

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(delayms);
    connect(Timer1, &QTimer::timeout, this, &splash::done);
}

void splash::open() {
    show();
    Timer1->start();
}

void splash::closeEvent(QCloseEvent* event) {
    // Closing the splash window only hides it; the cue-list window follows at once.
    event->ignore();
    hide();
    // An inactive timer means done was already emitted by the timeout, so it is not emitted a
    // second time.
    if (Timer1->isActive()) {
        Timer1->stop();
        emit done();
    }
}

} // namespace tarvok
