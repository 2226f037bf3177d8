// The one place where keyboard events become the character codes (`charkey`)
// the controls and windows work with. Return and Enter are both `key_return`;
// any other key is the first byte of its text (digits and letters as their
// byte). A key with neither (a lone modifier, a function key) has code 0.
#pragma once

#include "document/keys.hpp"

#include <QString>

#include <string>

class QKeyEvent;

namespace tarvok {

/// Character code of a Qt key (Qt::Key value) with the text it typed.
int keycode(int qtkey, const QString& text);

/// Character code of a key press.
int keycode(const QKeyEvent& event);

/// The key as a one-byte text, as the controls' `addkey` takes it; empty for code 0.
std::string keystring(int code);

/// The key as the last-key label shows it: the character it typed, or a name
/// for a key without a printable character ("Down", "Tab", "Page Up", "F5").
std::string keyname(const QKeyEvent& event);

} // namespace tarvok
