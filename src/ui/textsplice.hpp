// A cue's text in a text area and back, exactly: the area holds line breaks
// as paragraph breaks, and its plain text would turn no-break spaces into
// blanks and every kind of line break into a line feed. The text handed back
// takes every character the user did not touch from the text given, byte for
// byte, and only what was typed or changed from the text area.
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace tarvok {

/// A text as the text area shows it, with where each of its UTF-16 units
/// comes from in the original bytes.
struct showntext {
    /// LF, CR LF and CR become paragraph breaks (U+2029); every other
    /// character stays, a byte that is no UTF-8 shows as U+FFFD.
    QString shown;
    /// The original byte offset of each unit of `shown`, and the end.
    std::vector<size_t> offsets;
};

showntext showtext(const std::string& original);

/// The text after editing, given the text area's raw text (paragraph breaks
/// as U+2029): the untouched start and end come from `original`, the part
/// between them from `edited`, line breaks typed there as LF.
std::string splicetext(const std::string& original, const showntext& before, const QString& edited);

} // namespace tarvok
