// The editors that editing a cue opens. The window hands in its keypad, text
// edit window and conform question; tests and the converter hand in scripted ones.
#pragma once

#include "timecode/vxsr.hpp"

#include <optional>
#include <string>

namespace tarvok {

class cueeditors {
public:
    virtual ~cueeditors() = default;
    /// The timecode keypad showing `tc`, stepping frames in the counting
    /// standard `std`: the accepted text, or nothing when aborted.
    virtual std::optional<std::string> keypad(const std::string& tc, vxsr::tcstd std) = 0;
    /// The text edit window showing `text`: the accepted text, or nothing when aborted.
    virtual std::optional<std::string> textedit(const std::string& text) = 0;
    /// "Do you want to Conform the list?": true when "Conform" is pressed.
    virtual bool Chk4conform() = 0;
};

} // namespace tarvok
