// The character codes of the keys the cue list page, the keypad and the
// timecode display act on. The window turns key presses into these codes;
// any other key is the first byte of its text (digits and letters as their
// byte), and a key with neither has code 0.
#pragma once

#include <cstdint>

namespace tarvok {

enum charkey : int32_t {
    key_home = 1,
    key_end = 4,
    key_tab = 9,
    key_pageup = 11,
    key_pagedown = 12,
    key_return = 13,
    key_esc = 27,
    key_left = 28,
    key_right = 29,
    key_up = 30,
    key_down = 31,
};

} // namespace tarvok
