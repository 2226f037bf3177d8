#include "io/textdecode.hpp"

#include "io/encoding.hpp"
#include "text/scan.hpp"
#include "text/textutil.hpp"

#include <uchardet/uchardet.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <optional>

namespace tarvok {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view replacement = "\xEF\xBF\xBD"; // U+FFFD

/// The detector is sure long before this many bytes.
constexpr size_t detectlimit = 256 * 1024;
/// UTF-16 without a mark is judged on this many bytes from the start.
constexpr size_t patternlimit = 4096;

struct byteordermark {
    std::string_view bytes;
    textenc enc;
};

// The UTF-32 LE mark begins with the UTF-16 LE one, so it is tried first.
constexpr std::array<byteordermark, 5> marks = {{
    {"\xFF\xFE\0\0"sv, textenc::utf32le},
    {"\0\0\xFE\xFF"sv, textenc::utf32be},
    {utf8bom, textenc::utf8},
    {"\xFF\xFE"sv, textenc::utf16le},
    {"\xFE\xFF"sv, textenc::utf16be},
}};

/// Bytes one character takes at least: what is skipped past a byte sequence
/// the encoding cannot hold, so that the next character is read in step.
size_t unitof(textenc enc) {
    switch (enc) {
    case textenc::utf16le:
    case textenc::utf16be:
        return 2;
    case textenc::utf32le:
    case textenc::utf32be:
        return 4;
    default:
        return 1;
    }
}

struct iconvcloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

/// Converts through the system's converter; each sequence it cannot convert
/// becomes U+FFFD. Empty when the converter does not know the encoding.
std::optional<std::string> iconvtoutf8(std::string_view bytes, std::string_view from, size_t unit) {
    const std::string fromname(from);
    iconv_t opened = iconv_open("UTF-8", fromname.c_str());
    if (opened == reinterpret_cast<iconv_t>(static_cast<intptr_t>(-1))) return std::nullopt;
    std::unique_ptr<void, iconvcloser> cd(opened);

    std::string out(bytes.size() + bytes.size() / 2 + 16, '\0');
    size_t used = 0;
    char* in = const_cast<char*>(bytes.data());
    size_t inleft = bytes.size();
    auto room = [&](size_t need) {
        if (out.size() - used < need) out.resize(out.size() * 2 + need);
    };
    while (inleft > 0) {
        char* op = out.data() + used;
        size_t opleft = out.size() - used;
        const size_t rc = iconv(opened, &in, &inleft, &op, &opleft);
        const int err = errno;
        used = out.size() - opleft;
        if (rc != static_cast<size_t>(-1)) break;
        if (err == E2BIG) {
            room(out.size());
            continue;
        }
        // A sequence it cannot convert (EILSEQ), or one cut off by the end of
        // the file (EINVAL): one replacement character for it.
        room(replacement.size());
        out.replace(used, replacement.size(), replacement);
        used += replacement.size();
        const size_t skip = err == EINVAL ? inleft : std::min(unit, inleft);
        in += skip;
        inleft -= skip;
    }
    // A converter that holds a letter back for a combining mark after it
    // (windows-1255, windows-1258) gives the last one only when told the end.
    for (;;) {
        room(16);
        char* op = out.data() + used;
        size_t opleft = out.size() - used;
        const size_t rc = iconv(opened, nullptr, nullptr, &op, &opleft);
        used = out.size() - opleft;
        if (rc != static_cast<size_t>(-1) || errno != E2BIG) break;
    }
    out.resize(used);
    return out;
}

/// Converts in a known encoding. Windows ANSI and Mac Roman go through the
/// program's own tables: the system's converter refuses the five bytes that
/// Windows ANSI leaves undefined and reads Mac Roman 0xC6 and 0xF0 as other
/// characters than Apple's mapping.
std::string decodeas(std::string_view bytes, textenc enc) {
    // The system's converter passes some byte sequences from UTF-8 to UTF-8
    // unchecked; the program's own check replaces every invalid one.
    if (enc == textenc::utf8) return repairutf8(bytes);
    if (enc == textenc::windows1252) return singlebytetoutf8(bytes, encoding::cp1252);
    if (enc == textenc::macroman) return singlebytetoutf8(bytes, encoding::macroman);
    if (auto text = iconvtoutf8(bytes, encodingof(enc).iconv, unitof(enc))) return *text;
    return singlebytetoutf8(bytes, encoding::cp1252);
}

decodedview decodeknown(std::string_view bytes, textenc enc, std::string& storage) {
    const std::string_view name = encodingof(enc).name;
    if (enc == textenc::utf8 && isutf8(bytes)) return {bytes, std::string(name)};
    // ASCII reads the same in the single-byte encodings: no copy.
    const bool asciibased = enc == textenc::windows1252 || enc == textenc::macroman;
    if (asciibased && !hashighbyte(bytes)) return {bytes, std::string(name)};
    storage = decodeas(bytes, enc);
    return {storage, std::string(name)};
}

/// UTF-16 without a mark: text of the Latin, Greek or Cyrillic scripts, and
/// the digits and line ends of any subtitle file, have a zero byte in every
/// character of the basic range, always on the same side.
std::optional<textenc> utf16bypattern(std::string_view bytes) {
    const size_t n = std::min(bytes.size(), patternlimit) & ~size_t{1};
    if (n < 4) return std::nullopt;
    size_t zeroeven = 0, zeroodd = 0;
    for (size_t i = 0; i < n; i += 2) {
        zeroeven += bytes[i] == '\0';
        zeroodd += bytes[i + 1] == '\0';
    }
    const size_t pairs = n / 2;
    if (zeroodd * 4 >= pairs && zeroeven * 8 <= zeroodd) return textenc::utf16le;
    if (zeroeven * 4 >= pairs && zeroodd * 8 <= zeroeven) return textenc::utf16be;
    return std::nullopt;
}

struct detectorcloser {
    void operator()(uchardet* ud) const { uchardet_delete(ud); }
};

constexpr char escape = '\x1B';

/// The Windows code page that an 8-bit encoding the detector may report
/// stands in for: the page of the same script, which holds punctuation where
/// the others hold control characters (the ISO pages) or letters (the Mac
/// pages), at 0x80 to 0x9F.
struct windowspage {
    std::string_view detected;
    std::string_view windows;
};
constexpr std::array<windowspage, 13> windowspages = {{
    {"ISO-8859-1", "WINDOWS-1252"},
    {"ISO-8859-15", "WINDOWS-1252"},
    {"MACINTOSH", "WINDOWS-1252"},
    {"ISO-8859-2", "WINDOWS-1250"},
    {"MAC-CENTRALEUROPE", "WINDOWS-1250"},
    {"ISO-8859-5", "WINDOWS-1251"},
    {"MAC-CYRILLIC", "WINDOWS-1251"},
    {"ISO-8859-7", "WINDOWS-1253"},
    {"ISO-8859-9", "WINDOWS-1254"},
    {"ISO-8859-8", "WINDOWS-1255"},
    {"ISO-8859-6", "WINDOWS-1256"},
    {"ISO-8859-4", "WINDOWS-1257"},
    {"ISO-8859-13", "WINDOWS-1257"},
}};

/// The bytes 0x80 to 0x9F, in order.
constexpr size_t c1count = 32;
constexpr unsigned char c1first = 0x80;

/// What one of the bytes 0x80 to 0x9F stands for in an encoding.
enum class c1kind { control, punctuation, other, undefined };

/// The kind of a character given in UTF-8: C1 controls are U+0080 to
/// U+009F; punctuation is the General Punctuation block (dashes, quotes, the
/// ellipsis, daggers, the per-mille sign ...), the euro and the trade mark sign.
c1kind kindofutf8(std::string_view ch) {
    if (ch == replacement) return c1kind::undefined;
    const auto b = [&](size_t i) { return static_cast<unsigned char>(ch[i]); };
    if (ch.size() == 2 && b(0) == 0xC2 && b(1) < 0xA0) return c1kind::control;
    if (ch.size() == 3 && b(0) == 0xE2) {
        const unsigned cp = (b(1) & 0x3Fu) << 6 | (b(2) & 0x3Fu) | 0x2000u;
        if ((cp >= 0x2010 && cp <= 0x205E) || cp == 0x20AC || cp == 0x2122)
            return c1kind::punctuation;
    }
    return c1kind::other;
}

/// The kinds of the bytes 0x80 to 0x9F in an encoding known to the system's
/// converter; empty when it does not know it.
std::optional<std::array<c1kind, c1count>> c1kinds(std::string_view iconvname) {
    std::string c1(c1count, '\0');
    for (size_t i = 0; i < c1count; ++i) c1[i] = static_cast<char>(c1first + i);
    // The converter is asked one byte at a time: each gives one character,
    // or one replacement character when the encoding leaves it undefined.
    std::array<c1kind, c1count> kinds{};
    for (size_t i = 0; i < c1count; ++i) {
        auto text = iconvtoutf8(std::string_view(c1).substr(i, 1), iconvname, 1);
        if (!text) return std::nullopt;
        kinds[i] = kindofutf8(*text);
    }
    return kinds;
}

/// Which of the bytes 0x80 to 0x9F the text holds.
std::array<bool, c1count> c1present(std::string_view bytes) {
    std::array<bool, c1count> present{};
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= c1first && c < c1first + c1count) present[c - c1first] = true;
    }
    return present;
}

/// The Windows code page to read the bytes in instead of the encoding the
/// detector found, if the bytes tell that it is one: every byte from 0x80 to
/// 0x9F that they hold is a control character in the found encoding (an
/// ISO page: no text holds them) and a character in the Windows page, or is
/// a letter in the found encoding (a Mac page) and punctuation in the Windows
/// page. The detector judges on letter statistics; a few curly quotes,
/// dashes and ellipses in mostly English text do not move it.
std::optional<std::string_view> windowsinstead(std::string_view bytes, std::string_view found) {
    const std::string want = asciilower(found);
    const auto pair =
        std::find_if(windowspages.begin(), windowspages.end(),
                     [&](const windowspage& p) { return asciilower(p.detected) == want; });
    if (pair == windowspages.end()) return std::nullopt;
    const std::array<bool, c1count> present = c1present(bytes);
    if (std::none_of(present.begin(), present.end(), [](bool p) { return p; })) return std::nullopt;
    const auto inwindows = c1kinds(pair->windows);
    const auto infound = c1kinds(pair->detected);
    if (!inwindows || !infound) return std::nullopt;
    for (size_t i = 0; i < c1count; ++i) {
        if (!present[i]) continue;
        const c1kind w = (*inwindows)[i];
        const c1kind f = (*infound)[i];
        const bool control = f == c1kind::control || f == c1kind::undefined;
        if (control ? (w == c1kind::control || w == c1kind::undefined) : w != c1kind::punctuation)
            return std::nullopt;
    }
    return pair->windows;
}

/// Whether 7-bit text holds an escape character: ISO-2022 text (Japanese,
/// Korean, Chinese mail and subtitles) switches its character sets with them.
bool hasescape(std::string_view bytes) {
    return std::memchr(bytes.data(), escape, bytes.size()) != nullptr;
}

/// Text in one of the 7-bit ISO-2022 encodings, decoded, when the detector
/// finds one.
std::optional<decodedview> decodeescaped(std::string_view bytes, std::string& storage) {
    const std::string found = detectlegacy(bytes);
    if (!asciilower(found).starts_with("iso-2022")) return std::nullopt;
    auto text = iconvtoutf8(bytes, found, 1);
    if (!text) return std::nullopt;
    storage = std::move(*text);
    return decodedview{storage, encodingspelling(found)};
}

/// Decodes in an encoding the list does not offer, under its usual name.
std::optional<decodedview> decodeunlisted(std::string_view bytes, std::string_view name,
                                          std::string& storage) {
    auto text = iconvtoutf8(bytes, name, 1);
    if (!text) return std::nullopt;
    storage = std::move(*text);
    return decodedview{storage, encodingspelling(name)};
}

} // namespace

std::string encodingspelling(std::string_view name) {
    if (const auto listed = encodingbyname(name)) return std::string(encodingof(*listed).name);
    std::string lower = asciilower(name);
    if (lower.starts_with("windows-")) return lower;
    if (lower.starts_with("mac-") || lower.starts_with("mac")) {
        // "MAC-CYRILLIC" as the list writes its Mac encodings: "MacCyrillic".
        std::string out = "Mac";
        bool upper = true;
        for (char c : lower.substr(lower.starts_with("mac-") ? 4 : 3)) {
            if (c == '-' || c == '_') {
                upper = true;
                continue;
            }
            out += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            upper = false;
        }
        return out;
    }
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::string detectlegacy(std::string_view bytes) {
    std::unique_ptr<uchardet, detectorcloser> ud(uchardet_new());
    if (!ud) return {};
    const std::string_view sample = bytes.substr(0, detectlimit);
    if (uchardet_handle_data(ud.get(), sample.data(), sample.size()) != 0) return {};
    uchardet_data_end(ud.get());
    const char* found = uchardet_get_charset(ud.get());
    return found ? std::string(found) : std::string();
}

std::string_view asciiencoding(textenc choice) {
    // ASCII without NUL has no byte-order mark and no zero bytes for the
    // UTF-16 pattern: Automatic takes it as UTF-8, as it is.
    switch (choice) {
    case textenc::automatic:
        return encodingof(textenc::utf8).name;
    case textenc::utf8:
    case textenc::windows1252:
    case textenc::macroman:
        return encodingof(choice).name;
    default:
        return {};
    }
}

decodedview decodebytes(std::string_view bytes, textenc choice, std::string& storage) {
    for (const byteordermark& m : marks)
        if (bytes.starts_with(m.bytes))
            return decodeknown(bytes.substr(m.bytes.size()), m.enc, storage);
    if (choice != textenc::automatic) return decodeknown(bytes, choice, storage);
    if (auto utf16 = utf16bypattern(bytes)) return decodeknown(bytes, *utf16, storage);
    if (isplainutf8(bytes)) {
        if (!hashighbyte(bytes) && hasescape(bytes))
            if (auto escaped = decodeescaped(bytes, storage)) return *escaped;
        return {bytes, std::string(encodingof(textenc::utf8).name)};
    }

    std::string found = detectlegacy(bytes);
    if (const auto windows = windowsinstead(bytes, found)) found = *windows;
    const std::optional<textenc> listed = encodingbyname(found);
    if (listed && *listed != textenc::automatic && *listed != textenc::utf8) {
        // Latin-1 as the detector reports it is Windows ANSI in practice: the
        // bytes 0x80 to 0x9F are quotes, dashes and the euro sign there,
        // control characters that no text holds in Latin-1.
        return decodeknown(bytes, *listed == textenc::iso88591 ? textenc::windows1252 : *listed,
                           storage);
    }
    // An encoding the list does not offer, read as the detector named it.
    if (!found.empty() && !listed)
        if (auto text = decodeunlisted(bytes, found, storage)) return *text;
    return decodeknown(bytes, textenc::windows1252, storage);
}

} // namespace tarvok
