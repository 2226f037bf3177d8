// The text of a subtitle line as a cue holds it: without the formatting that
// subtitle files carry ("<i>", "</b>", "<u>", "<font color=...>", WebVTT's
// "<c.yellow>", "<v Anna>" and "<00:01.000>", and "{\an8}"-style override
// blocks), with character entities ("&amp;", "&#233;") decoded.
#pragma once

#include <string>
#include <string_view>

namespace tarvok {

/// The line without formatting, entities decoded, blanks around removed. A
/// "<" or "&" that starts no known tag or entity stays as it is ("a < b",
/// "<3", "R&D").
std::string cleansubtitle(std::string_view line);

/// Whether the line holds nothing that could start a tag, block or entity:
/// its clean text is then the line trimmed.
bool plainsubtitle(std::string_view line);

/// Whether the line holds formatting tags and nothing else but blanks
/// ("<i>", "</font>" alone): a line the subtitle shows empty, which is no
/// line of its text. An override block alone ("{\an8}") is not such a line.
bool tagsonly(std::string_view line);

/// The speaker the line's first WebVTT voice span names ("<v Anna>",
/// "<v.loud Anna Smith>"), entities decoded; empty when it names none.
std::string firstvoice(std::string_view line);

} // namespace tarvok
