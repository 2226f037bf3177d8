// The text encodings a user can choose for an import, with the names users
// know them by. The window's pop-up, the converter's --encoding and the
// "kencoding" setting all go through this one list.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvok {

enum class textenc : int32_t {
    automatic,
    utf8,
    utf16le,
    utf16be,
    utf32le,
    utf32be,
    windows1252,
    iso88591,
    iso885915,
    macroman,
    windows1250,
    iso88592,
    maccentraleurope,
    windows1251,
    iso88595,
    windows1253,
    iso88597,
    windows1254,
    iso88599,
    gb18030,
    big5,
    shiftjis,
    euckr,
    koi8r,
    koi8u,
    windows1255,
    windows1256,
    windows1257,
    windows1258,
    tis620,
};

struct encodingentry {
    textenc id;
    std::string_view name;    ///< the usual name: shown, accepted and reported
    int32_t setting;          ///< the value stored under "kencoding"
    std::string_view iconv;   ///< the converter's name; empty for Automatic
    std::string_view alias{}; ///< a further name the converter accepts
};

/// Every choice in the order offered: Automatic first, then Unicode, then the
/// 8-bit encodings by script, then the East Asian multi-byte ones.
/// "kencoding" keeps its older values: 1 Mac Roman, 2 Mac Central European,
/// 3 Windows ANSI; 0, a missing key and any unknown value mean Automatic.
inline constexpr std::array<encodingentry, 30> encodinglist = {{
    {textenc::automatic, "Automatic", 0, "", "auto"},
    {textenc::utf8, "UTF-8", 4, "UTF-8", "utf8"},
    {textenc::utf16le, "UTF-16LE", 5, "UTF-16LE"},
    {textenc::utf16be, "UTF-16BE", 6, "UTF-16BE"},
    {textenc::utf32le, "UTF-32LE", 7, "UTF-32LE"},
    {textenc::utf32be, "UTF-32BE", 8, "UTF-32BE"},
    {textenc::windows1252, "windows-1252", 3, "WINDOWS-1252", "cp1252"},
    {textenc::iso88591, "ISO-8859-1", 13, "ISO-8859-1", "latin1"},
    {textenc::iso885915, "ISO-8859-15", 18, "ISO-8859-15", "latin9"},
    {textenc::macroman, "MacRoman", 1, "MACINTOSH", "macintosh"},
    {textenc::windows1250, "windows-1250", 9, "WINDOWS-1250", "cp1250"},
    {textenc::iso88592, "ISO-8859-2", 14, "ISO-8859-2", "latin2"},
    {textenc::maccentraleurope, "MacCentralEurope", 2, "MAC-CENTRALEUROPE", "macce"},
    {textenc::windows1251, "windows-1251", 10, "WINDOWS-1251", "cp1251"},
    {textenc::iso88595, "ISO-8859-5", 15, "ISO-8859-5"},
    {textenc::koi8r, "KOI8-R", 23, "KOI8-R", "koi8"},
    {textenc::koi8u, "KOI8-U", 24, "KOI8-U"},
    {textenc::windows1253, "windows-1253", 11, "WINDOWS-1253", "cp1253"},
    {textenc::iso88597, "ISO-8859-7", 16, "ISO-8859-7"},
    {textenc::windows1254, "windows-1254", 12, "WINDOWS-1254", "cp1254"},
    {textenc::iso88599, "ISO-8859-9", 17, "ISO-8859-9", "latin5"},
    {textenc::windows1255, "windows-1255", 25, "WINDOWS-1255", "cp1255"},
    {textenc::windows1256, "windows-1256", 26, "WINDOWS-1256", "cp1256"},
    {textenc::windows1257, "windows-1257", 27, "WINDOWS-1257", "cp1257"},
    {textenc::windows1258, "windows-1258", 28, "WINDOWS-1258", "cp1258"},
    {textenc::tis620, "TIS-620", 29, "TIS-620", "tis620"},
    {textenc::gb18030, "GB18030", 19, "GB18030", "gb2312"},
    {textenc::big5, "Big5", 20, "BIG5"},
    {textenc::shiftjis, "Shift_JIS", 21, "SHIFT_JIS", "sjis"},
    // UHC is the Windows superset of EUC-KR, and what the detector reports for it.
    {textenc::euckr, "EUC-KR", 22, "UHC", "cp949"},
}};

/// The list entry of an encoding.
const encodingentry& encodingof(textenc id);

/// The choice a stored "kencoding" value stands for; Automatic for 0, -1
/// (no setting) and values no entry has.
textenc encodingofsetting(int32_t kencoding);

/// The encoding a name stands for: the usual name, the converter's name or
/// the alias, ignoring the case of ASCII letters. Empty for an unknown name.
std::optional<textenc> encodingbyname(std::string_view name);

/// The usual names of the encodings, Automatic left out: "UTF-8, UTF-16LE,
/// ...", for help and usage messages.
std::string_view encodingnames();

} // namespace tarvok
