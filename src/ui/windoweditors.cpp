/*
 * Forwards the keypad (given the config) and the text editor to their shared instances, and asks
 * the conform question through the window's dialogs, where only the action button means yes.
 */
#include "ui/windoweditors.hpp"

#include "ui/keybd.hpp"
#include "ui/texteditw.hpp"

namespace tarvok {

std::optional<std::string> windoweditors::keypad(const std::string& tc, vxsr::tcstd std) {
    return keybd::instance(cfg_).edit(tc, std);
}

std::optional<std::string> windoweditors::textedit(const std::string& text) {
    return texteditw::instance().edit(text);
}

question windoweditors::conformquestion() {
    question q;
    q.icon = dialogicon::caution;
    q.message = "Do you want to Conform the list?";
    q.explanation = "Adjust all timecodes from here forward";
    q.action = "&Conform";
    q.cancel = true;
    return q;
}

bool windoweditors::Chk4conform() {
    return dlg_.ask(conformquestion()) == answer::action;
}

} // namespace tarvok
