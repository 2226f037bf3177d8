// The field editors of edit mode as the user meets them: the timecode keypad,
// the text edit window and the conform question, asked through the window's
// dialogs.
#pragma once

#include "cuelist/cueedit.hpp"
#include "ui/dialogs.hpp"

namespace tarvok {

class config;

class windoweditors : public cueeditors {
public:
    /// `cfg` keeps the keypad's position; `dlg` asks the conform question.
    windoweditors(config& cfg, dialogs& dlg) : cfg_(cfg), dlg_(dlg) {}

    std::optional<std::string> keypad(const std::string& tc, vxsr::tcstd std) override;
    std::optional<std::string> textedit(const std::string& text) override;
    bool Chk4conform() override;

    /// "Do you want to Conform the list?" with its explanation and buttons.
    static question conformquestion();

private:
    config& cfg_;
    dialogs& dlg_;
};

} // namespace tarvok
