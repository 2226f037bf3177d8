// Taking a plain text document into the raw line list: one row per non-blank
// line, trimmed, in document order.
#pragma once

#include "io/encodinglist.hpp"
#include "text/rowlist.hpp"
#include "text/scan.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

/// The raw rows of a text document, decoded to UTF-8: lines end at CR LF, LF
/// or a lone CR; every line is trimmed and blank lines are dropped. The rows
/// are views into the kept text. `seen` tells what the bytes hold.
rowlist rawlines(const kepttext& text, textbytes& seen);
rowlist rawlines(const kepttext& text);
/// The same over a copy of `text`.
rowlist rawlines(std::string_view text);

/// Why a file's decoded text cannot be a dialogue list or subtitle file, if it
/// cannot: an empty file, or one holding NUL characters (a binary file).
[[nodiscard]] std::optional<std::string> textfileproblem(std::string_view text);

/// The encoding a file's bytes are read in as they stand, when nothing
/// needs decoding: ASCII without NUL and escape characters (as `seen`
/// tells), not empty, with an encoding chosen that reads ASCII as it is.
/// Empty otherwise.
std::string_view takenasis(std::string_view bytes, const textbytes& seen, textenc choice);

/// Why the text `decodebytes` gave for bytes that `seen` tells of cannot be
/// a text file's content, if it cannot (as `textfileproblem`): text viewed
/// in the bytes as read holds a NUL only where they do, so that only a
/// converted text is looked at again.
[[nodiscard]] std::optional<std::string> decodedproblem(std::string_view text, bool converted,
                                                        const textbytes& seen);

/// A text file taken in: its raw rows and the encoding it was read in, or
/// why it cannot be a dialogue list.
struct textintake {
    rowlist rows;
    std::string encoding;
    std::optional<std::string> problem;
};

/// Decodes a file's bytes in the encoding chosen (as `decodebytes` does) and
/// cuts the raw rows from the text. ASCII text is looked at once: the rows
/// are cut from the bytes as read while the same look finds that nothing
/// needs decoding.
textintake intaketext(std::string&& bytes, textenc choice);

} // namespace tarvok
