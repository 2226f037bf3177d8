#include "ui/fonts.hpp"

#include <QFontDatabase>

namespace tarvok {

QFont controlfont(const QString& family, int pixelsize, bool bold, bool italic, bool underline) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (!family.isEmpty() && QFontDatabase::hasFamily(family)) {
        font.setFamily(family);
    } else {
        // The platform's sans-serif face stands in for a font that is not installed.
        QFont sans(QStringLiteral("Sans Serif"));
        sans.setStyleHint(QFont::SansSerif);
        font.setFamily(sans.defaultFamily());
    }
    if (pixelsize > 0) font.setPixelSize(pixelsize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

} // namespace tarvok
