// Texts of the toolkit in tests: readable in failure messages, and a
// window's title as the desktop shows it.
#pragma once

#include <QString>
#include <QWidget>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace testsupport {

/// The title as shown: the modified mark "[*]" is a "*" while the window is
/// modified and nothing otherwise.
inline QString showntitle(const QWidget& w) {
    QString t = w.windowTitle();
    return t.replace(QStringLiteral("[*]"), w.isWindowModified() ? QStringLiteral("*") : QString());
}

} // namespace testsupport
