// Fonts of the self-drawn controls. Sizes are pixel sizes, so that the
// controls' layout arithmetic (baselines, character width estimates) holds
// whatever the screen resolution.
#pragma once

#include <QFont>
#include <QString>

namespace tarvok {

/// The font `family` at `pixelsize`, or the platform's sans-serif font at the
/// same size when that family is not installed. A size of 0 or less keeps the
/// font's default size.
QFont controlfont(const QString& family, int pixelsize, bool bold = false, bool italic = false,
                  bool underline = false);

} // namespace tarvok
