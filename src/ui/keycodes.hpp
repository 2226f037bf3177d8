// The one place where keyboard events become the character codes the
// controls and windows work with: the arrows are 28 (left), 29 (right),
// 30 (up) and 31 (down), Tab 9, Return and Enter 13, Esc 27, Page Up 11,
// Page Down 12; any other key is the first byte of its text (digits and
// letters as their byte). A key with neither (a lone modifier, a function
// key) has code 0.
#pragma once

#include <QString>

#include <string>

class QKeyEvent;

namespace tarvok {

inline constexpr int key_tab = 9;
inline constexpr int key_pageup = 11;
inline constexpr int key_pagedown = 12;
inline constexpr int key_return = 13;
inline constexpr int key_esc = 27;
inline constexpr int key_left = 28;
inline constexpr int key_right = 29;
inline constexpr int key_up = 30;
inline constexpr int key_down = 31;

/// Character code of a Qt key (Qt::Key value) with the text it typed.
int keycode(int qtkey, const QString& text);

/// Character code of a key press.
int keycode(const QKeyEvent& event);

/// The key as a one-byte text, as the controls' `addkey` takes it; empty for code 0.
std::string keystring(int code);

} // namespace tarvok
