// tarvok_window: the cue-list window on a large input, timed as a
// user meets it. Opens the list (from the request to the first paint of the
// rows), drags the raw list's scroll bar from top to bottom, runs the Build
// and moves the cue rows' scroll bar over the whole list, timing each frame;
// then the editor's steps on the whole list: Delete of 100,000 selected cues,
// Find of a missing word and Replace All.
// Runs on any Qt platform: offscreen, or a (virtual) X server.
// Usage: tarvok_window <file> [steps]   (steps of each drag, 200); a file of
// cues (".vxl", ".srt") opens straight on the cue rows.
#include "config/config.hpp"
#include "ui/cuelistw.hpp"
#include "ui/dialogs.hpp"
#include "ui/vxcue.hpp"
#include "ui/vxkey.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

/// Messages go to the standard error; questions take their default button.
class silentdialogs : public tarvok::dialogs {
public:
    void message(const std::string& text) override {
        std::fprintf(stderr, "message: %s\n", text.c_str());
    }
    tarvok::answer ask(const tarvok::question&) override { return tarvok::answer::action; }
    std::string openfile(const tarvok::filetype&) override { return {}; }
    std::string savefile(const std::string&, const std::string&) override { return {}; }
    std::optional<tarvok::sessionoptions>
    choosetracks(const std::string&, const std::vector<tarvok::trackoffer>&) override {
        return std::nullopt;
    }
    std::optional<tarvok::csvoptions> choosecolumns(const std::string&, const std::string&,
                                                    const tarvok::csvoptions&) override {
        return std::nullopt;
    }
    std::optional<tarvok::sheetchoice> choosesheets(const tarvok::sheetchoice&) override {
        return std::nullopt;
    }
    std::optional<std::string> asktext(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

/// Milliseconds since `t`, with a fraction.
double ms(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

/// Events are handled until `widget` has been painted; the milliseconds since `t`.
double untilpainted(QWidget* widget, const QElapsedTimer& t) {
    struct watch : QObject {
        bool painted = false;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) painted = true;
            return false;
        }
    } w;
    widget->installEventFilter(&w);
    while (!w.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
    widget->removeEventFilter(&w);
    return ms(t);
}

/// Prints the median and the largest of `frames` (milliseconds).
void print(const char* what, std::vector<double> frames, const char* more = "") {
    std::sort(frames.begin(), frames.end());
    std::printf("%s: %zu frames%s, median %.2f ms, max %.2f ms\n", what, frames.size(), more,
                frames[frames.size() / 2], frames.back());
}

/// A frame for each of `steps` values from the scroll bar's minimum to its
/// maximum: the value set (the handler runs), then `area` of `widget`
/// repainted at once.
void drag(const char* what, QScrollBar* bar, QWidget* widget, const QRect& area, int steps) {
    std::vector<double> frames;
    const int lo = bar->minimum(), hi = bar->maximum();
    for (int i = 0; i <= steps; ++i) {
        const int v = lo + static_cast<int>(static_cast<int64_t>(hi - lo) * i / steps);
        QElapsedTimer t;
        t.start();
        bar->setValue(v);
        widget->repaint(area);
        frames.push_back(ms(t));
    }
    print(what, frames, (" over 0.." + std::to_string(hi)).c_str());
}

/// A frame for each of `count` user actions: the action, then `area` of
/// `widget` repainted at once.
void act(const char* what, int count, QWidget* widget, const QRect& area,
         const std::function<void(int)>& action) {
    std::vector<double> frames;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer t;
        t.start();
        action(i);
        widget->repaint(area);
        frames.push_back(ms(t));
    }
    print(what, frames);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarvok_window <file> [steps]\n");
        return 2;
    }
    const std::string path = argv[1];
    const int steps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;

    tarvok::config cfg;
    cfg.putint("cuelen", 2); // "5+": the generated lists' cue numbers
    silentdialogs dlg;
    tarvok::cuelistw w(cfg, dlg);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) return 1;
    QApplication::processEvents();

    // A dialogue list goes to the raw rows and is built; a file of cues (a
    // cue-list file, subtitles) goes straight to the cue rows.
    QElapsedTimer t;
    t.start();
    w.opendocument(path);
    const double opened = ms(t);
    if (w.doc.page != tarvok::page_cuelist) {
        const double painted = untilpainted(w.rawlb->viewport(), t);
        std::printf("open: %zu rows, import %.1f ms, rows painted %.1f ms\n",
                    w.doc.rawrows.size(), opened, painted);

        // The raw list may lay its rows out in batches while the window goes
        // on: the scroll bar reaches the last row when the layout is done.
        QScrollBar* rawbar = w.rawlb->verticalScrollBar();
        const int rows = static_cast<int>(w.doc.rawrows.size());
        while (rawbar->maximum() + rawbar->pageStep() < rows && ms(t) < 120000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        std::printf("raw list laid out: scroll bar 0..%d, %.1f ms\n", rawbar->maximum(), ms(t));

        drag("raw list drag", rawbar, w.rawlb->viewport(), w.rawlb->viewport()->rect(), steps);

        // Long cue numbers contain every year: year lines are kept.
        w.doc.buildopts.fyear = true;
        double progressshown = -1;
        w.workstep = [&] {
            if (progressshown >= 0) return;
            const auto* bar = w.findChild<QProgressDialog*>();
            if (bar != nullptr && bar->isVisible()) progressshown = ms(t);
        };
        t.start();
        w.kok->click();
        const double built = ms(t);
        const double shown = untilpainted(w.box1, t);
        std::printf("build: %zu cues, %.1f ms, cue rows painted %.1f ms, progress %s", w.doc.qarray.size(),
                    built, shown, progressshown < 0 ? "not shown\n" : "shown at ");
        if (progressshown >= 0) std::printf("%.1f ms\n", progressshown);
    } else {
        const double shown = untilpainted(w.box1, t);
        std::printf("open: %zu cues, import %.1f ms, cue rows painted %.1f ms\n",
                    w.doc.qarray.size(), opened, shown);
    }

    drag("cue rows drag", w.ScrollBar1, w.page1, w.box1->geometry(), steps);

    act("cue row click", 40, w.page1, w.box1->geometry(), [&](int i) {
        tarvok::vxcue* row = w.vxcue1[static_cast<size_t>(1 + i % 15)];
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() / 2));
    });
    act("cue rows key Down", 200, w.page1, w.box1->geometry(),
        [&](int) { QTest::keyClick(w.box1, Qt::Key_Down); });

    // Whole-list steps on the cue list page, each to its repaint.
    const auto whole = [&](const char* what, const std::function<void()>& action) {
        QElapsedTimer at;
        at.start();
        action();
        w.page1->repaint();
        std::printf("%s: %.1f ms\n", what, ms(at));
    };
    whole("Renumber", [&] { w.krenumber->click(); });
    whole("Undo", [&] { w.EditUndo_Action(); });
    whole("Parse shown", [&] { QTest::mousePress(w.kparse, Qt::LeftButton); });
    whole("Parse split", [&] { QTest::mousePress(w.kparse, Qt::LeftButton); });
    whole("Sort by the first column", [&] {
        QTest::mouseClick(w.headings, Qt::LeftButton, {}, QPoint(10, w.headings->height() / 2));
    });

    // The editor's steps on the whole list: 100,000 cues selected from the
    // middle and deleted, Find of a word no cue holds (the count as it is
    // typed, then Find Next), Replace All of a word in two lines of five.
    const int32_t total = static_cast<int32_t>(w.doc.qarray.size());
    const int32_t many = std::min<int32_t>(100000, total);
    w.doc.selectcue((total - many) / 2, tarvok::document::selectmode::only);
    w.doc.selectcue((total - many) / 2 + many - 1, tarvok::document::selectmode::extend);
    w.box1->setFocus();
    whole(("Delete of " + std::to_string(w.doc.selection().count()) + " selected").c_str(),
          [&] { QTest::keyClick(w.box1, Qt::Key_Delete); });
    std::printf("  %zu cues left\n", w.doc.qarray.size());
    QTest::keyClick(w.box1, Qt::Key_F, Qt::ControlModifier);
    whole("Find of a missing word, counted",
          [&] { w.findtext->setText(QStringLiteral("zebrafish")); });
    whole("Find Next of a missing word", [&] { w.findnextkey->click(); });
    QTest::keyClick(w.box1, Qt::Key_H, Qt::ControlModifier);
    w.findtext->setText(QStringLiteral("harbour"));
    w.replacetext->setText(QStringLiteral("harbor"));
    whole("Replace All", [&] { w.replaceallkey->click(); });
    std::printf("  %s\n", qPrintable(w.statusBar()->currentMessage()));
    w.box1->setFocus();
    whole("Undo Replace All", [&] { w.EditUndo_Action(); });
    act("cue rows key Down after the edits", 200, w.page1, w.box1->geometry(),
        [&](int) { QTest::keyClick(w.box1, Qt::Key_Down); });

    return 0;
}
