// Every text input (dialogue lists, subtitles, cue-list files) arrives as
// bytes in whatever encoding its author's machine used. This decides which
// encoding that is and turns the bytes into UTF-8:
//   1. a byte-order mark decides UTF-8, UTF-16 LE/BE or UTF-32 LE/BE;
//   2. otherwise a chosen encoding is used as chosen;
//   3. Automatic: UTF-16 without a mark is known by its zero bytes, all in
//      the odd or all in the even places; ASCII and valid UTF-8 are UTF-8,
//      unless 7-bit text holds the escape sequences of an ISO-2022 encoding
//      that the detector finds; anything else is the 8-bit or East Asian
//      encoding the detector finds, Windows ANSI when it finds none. The
//      detector's 8-bit answer is checked against the bytes 0x80 to 0x9F:
//      where every one the text holds is a control character in the
//      encoding found and a character in the Windows code page of the same
//      script (or a letter in a Mac encoding and punctuation in the Windows
//      page), the text is read in that page.
// Bytes the encoding cannot hold become U+FFFD; decoding never fails.
#pragma once

#include "io/encodinglist.hpp"

#include <string>
#include <string_view>

namespace tarvok {

/// Decoded text and the encoding it was read in.
struct decodedview {
    std::string_view text; ///< UTF-8: a view of the input itself or of the caller's storage
    std::string encoding;  ///< the usual name ("UTF-8", "UTF-16LE", "windows-1252", ...)
};

/// Decodes a file's bytes. Bytes that already are UTF-8 (ASCII, valid UTF-8,
/// a UTF-8 mark before valid UTF-8) are not copied: the text views `bytes`.
/// Otherwise `storage` receives the converted text and the result views it.
decodedview decodebytes(std::string_view bytes, textenc choice, std::string& storage);

/// The encoding `decodebytes` names ASCII text without NUL characters when
/// `choice` is chosen and it takes that text as it stands; empty when it
/// converts it (UTF-16 or an East Asian encoding chosen, for instance).
std::string_view asciiencoding(textenc choice);

/// The encoding the detector finds for bytes that are neither ASCII nor
/// UTF-8, as the converter names it; empty when it finds none.
std::string detectlegacy(std::string_view bytes);

/// An encoding's name in the one spelling the program reports: the list's
/// name for an encoding it offers ("windows-1252", "MacCentralEurope"),
/// Windows code pages in lower case ("windows-1255"), Mac encodings as the
/// list writes them ("MacCyrillic"), any other name in capitals
/// ("ISO-2022-JP").
std::string encodingspelling(std::string_view name);

} // namespace tarvok
