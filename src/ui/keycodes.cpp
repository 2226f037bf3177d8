#include "ui/keycodes.hpp"

#include <QByteArray>
#include <QKeyEvent>

namespace tarvok {

int keycode(int qtkey, const QString& text) {
    switch (qtkey) {
    case Qt::Key_Left:
        return key_left;
    case Qt::Key_Right:
        return key_right;
    case Qt::Key_Up:
        return key_up;
    case Qt::Key_Down:
        return key_down;
    case Qt::Key_Tab:
        return key_tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return key_return;
    case Qt::Key_Escape:
        return key_esc;
    case Qt::Key_PageUp:
        return key_pageup;
    case Qt::Key_PageDown:
        return key_pagedown;
    default:
        break;
    }
    if (text.isEmpty()) return 0;
    const QByteArray bytes = text.toUtf8();
    return bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes.front());
}

int keycode(const QKeyEvent& event) {
    return keycode(event.key(), event.text());
}

std::string keystring(int code) {
    if (code <= 0 || code > 255) return {};
    return std::string(1, static_cast<char>(code));
}

} // namespace tarvok
