// The words around timecodes in a dialogue list's row: the separator written
// between an in and an out time ("-", "–", "to", "→"), the placeholder written
// for a time not yet known ("--:--:--:--"), and timecodes that open a row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvok {

/// Whether a timecode "dd?dd?dd?dd" stands at `at`, each "?" the separator
/// given or, for ":" and ";", the other of the two.
bool istimecodeat(std::string_view text, size_t at, uint8_t sep);

/// Whether a placeholder for a time stands at `at`: a timecode's shape with
/// "-", "_", "x", "X" or "?" for every digit ("--:--:--:--", "xx:xx:xx:xx").
bool isplaceholderat(std::string_view text, size_t at);

/// The bytes of the separator word that `text` starts with ("-", "–", "—",
/// "to", "→", "->"), when a blank or the end follows it; 0 when it starts
/// with none.
size_t separatorword(std::string_view text);

/// Whether `text`, trimmed, is a separator word alone.
bool isseparator(std::string_view text);

/// What follows the timecodes, placeholders and separator words a row
/// starts with; the row itself when it starts with no timecode.
std::string_view aftertimecodes(std::string_view row, uint8_t sep);

/// Cuts the placeholders out of a line, with a separator word before or
/// after each, and trims it; how many there were.
int cutplaceholders(std::string& line);

} // namespace tarvok
