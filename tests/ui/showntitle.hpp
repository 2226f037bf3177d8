// A window's title as the desktop shows it: the modified mark "[*]" is a "*"
// while the window is modified and nothing otherwise.
#pragma once

#include <QString>
#include <QWidget>

namespace testsupport {

inline QString showntitle(const QWidget& w) {
    QString t = w.windowTitle();
    return t.replace(QStringLiteral("[*]"), w.isWindowModified() ? QStringLiteral("*") : QString());
}

} // namespace testsupport
