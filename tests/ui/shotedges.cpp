// A helper of the smoke test: grabs a window's pixels from the X server, and
// tells whether the cue rows in a shot taken at scale 2 are drawn at full
// resolution rather than enlarged from scale 1.
//
//   shotedges grab WINDOW-ID FILE.png
//   shotedges compare SCALE1.png SCALE2.png
//
// "compare" finds the rows in each shot (the bounding box of their cyan field
// boxes), enlarges the scale-1 rows twice, and counts edge pixels (a step of
// more than a quarter of full brightness to the right or below) in both, and
// among them those between two pixels that an enlargement makes equal. It
// prints the counts and exits 0 when the scale-2 rows have more of both.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int edgestep = 64;

QRect rowsbox(const QImage& im) {
    QRect box;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if ((im.pixel(x, y) & 0xFFFFFF) == 0x00FFFF) box |= QRect(x, y, 1, 1);
    return box;
}

/// Edge pixels: a step of more than `edgestep` to the right or below. With
/// `paired`, only those between the two pixels of a pair that an enlargement
/// makes equal (x even to x + 1, y even to y + 1): none in an enlarged picture.
int edges(const QImage& im, bool paired) {
    int n = 0;
    for (int y = 0; y + 1 < im.height(); ++y)
        for (int x = 0; x + 1 < im.width(); ++x) {
            const int here = qGray(im.pixel(x, y));
            const bool right = std::abs(here - qGray(im.pixel(x + 1, y))) > edgestep;
            const bool below = std::abs(here - qGray(im.pixel(x, y + 1))) > edgestep;
            if (paired ? (x % 2 == 0 && right) || (y % 2 == 0 && below) : right || below) ++n;
        }
    return n;
}

int usage() {
    std::fprintf(stderr, "usage: shotedges grab WINDOW-ID FILE.png | compare ONE.png TWO.png\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) return usage();
    const std::string what = argv[1];
    QGuiApplication app(argc, argv);
    if (what == "grab") {
        const auto id = static_cast<WId>(std::strtoull(argv[2], nullptr, 0));
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(id);
        return !shot.isNull() && shot.save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    }
    if (what != "compare") return usage();
    const QImage one(QString::fromLocal8Bit(argv[2]));
    const QImage two(QString::fromLocal8Bit(argv[3]));
    const QRect b1 = rowsbox(one), b2 = rowsbox(two);
    if (b1.isEmpty() || b2.isEmpty()) {
        std::fprintf(stderr, "shotedges: no cue rows found\n");
        return 1;
    }
    const QImage enlarged = one.copy(b1).scaled(b1.size() * 2);
    const QImage rows2 = two.copy(b2);
    const int e1 = edges(enlarged, false), e2 = edges(rows2, false);
    const int f1 = edges(enlarged, true), f2 = edges(rows2, true);
    std::printf("rows %dx%d and %dx%d: edge pixels %d enlarged from scale 1, %d at scale 2; "
                "between paired pixels %d and %d\n",
                b1.width(), b1.height(), b2.width(), b2.height(), e1, e2, f1, f2);
    return e2 > e1 && f2 > f1 ? 0 : 1;
}
