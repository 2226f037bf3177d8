/*
 * Maps Qt key events to the program's character codes and turns codes back into text. Navigation
 * keys, Tab, Return/Enter and Escape map to named `key_` constants. Any other key becomes the
 * first byte of its UTF-8 text, and `keyname` gives the label text for a key.
 */
#include "ui/keycodes.hpp"

#include <QByteArray>
#include <QKeyEvent>
#include <QKeySequence>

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
    case Qt::Key_Home:
        return key_home;
    case Qt::Key_End:
        return key_end;
    default:
        break;
    }
    if (text.isEmpty()) return 0;
    const QByteArray bytes = text.toUtf8();
    // The byte is read as unsigned, so a non-ASCII character gives only its lead byte (0xC3 for
    // "é"), in the range 0 to 255.
    return bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes.front());
}

int keycode(const QKeyEvent& event) {
    return keycode(event.key(), event.text());
}

std::string keystring(int code) {
    // Only codes 1 to 255 make a one-byte string; any other code gives an empty string.
    if (code <= 0 || code > 255) return {};
    return std::string(1, static_cast<char>(code));
}

std::string keyname(const QKeyEvent& event) {
    switch (keycode(event)) {
    case key_tab:
        return "Tab";
    case key_pageup:
        return "Page Up";
    case key_pagedown:
        return "Page Down";
    case key_return:
        return "Return";
    case key_esc:
        return "Esc";
    case key_left:
        return "Left";
    case key_right:
        return "Right";
    case key_up:
        return "Up";
    case key_down:
        return "Down";
    case key_home:
        return "Home";
    case key_end:
        return "End";
    default:
        break;
    }
    const QString text = event.text();
    // Space, control characters and DEL fall back to the Qt key name, such as "Space" or "F5".
    const bool printable = !text.isEmpty() && text.front() > QChar(' ') && text.front() != QChar(0x7F);
    if (printable) return text.toStdString();
    return QKeySequence(event.key()).toString(QKeySequence::PortableText).toStdString();
}

} // namespace tarvok
