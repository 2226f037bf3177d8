#include "ui/fonts.hpp"

#include <QFontDatabase>

namespace tarvok {

QFont controlfont(const QString& family, int pixelsize, bool bold, bool italic, bool underline) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (!family.isEmpty() && QFontDatabase::hasFamily(family)) {
        font.setFamily(family);
    } else {
        // The platform's sans-serif face stands in for a font that is not
        // installed, a little narrower: common sans-serif faces run wider than
        // the compact faces the controls' layouts are measured for, and an
        // eleven-character timecode must fit its box.
        QFont sans(QStringLiteral("Sans Serif"));
        sans.setStyleHint(QFont::SansSerif);
        font.setFamily(sans.defaultFamily());
        font.setStretch(QFont::SemiCondensed);
    }
    if (pixelsize > 0) font.setPixelSize(pixelsize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

} // namespace tarvok
