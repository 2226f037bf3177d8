#include "io/textdecode.hpp"

#include "io/encoding.hpp"
#include "text/scan.hpp"

#include <uchardet/uchardet.h>

#include <array>
#include <cerrno>
#include <cstdint>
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
std::optional<std::string> iconvtoutf8(std::string_view bytes, std::string_view from,
                                       size_t unit) {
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

} // namespace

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
        if (bytes.starts_with(m.bytes)) return decodeknown(bytes.substr(m.bytes.size()), m.enc, storage);
    if (choice != textenc::automatic) return decodeknown(bytes, choice, storage);
    if (auto utf16 = utf16bypattern(bytes)) return decodeknown(bytes, *utf16, storage);
    if (isplainutf8(bytes)) return {bytes, std::string(encodingof(textenc::utf8).name)};

    const std::string found = detectlegacy(bytes);
    const std::optional<textenc> listed = encodingbyname(found);
    if (listed && *listed != textenc::automatic && *listed != textenc::utf8) {
        // Latin-1 as the detector reports it is Windows ANSI in practice: the
        // bytes 0x80 to 0x9F are quotes, dashes and the euro sign there,
        // control characters that no text holds in Latin-1.
        return decodeknown(bytes, *listed == textenc::iso88591 ? textenc::windows1252 : *listed,
                           storage);
    }
    // An encoding the list does not offer, read as the detector named it.
    if (!found.empty() && !listed) {
        if (auto text = iconvtoutf8(bytes, found, 1)) {
            storage = std::move(*text);
            return {storage, found};
        }
    }
    return decodeknown(bytes, textenc::windows1252, storage);
}

} // namespace tarvok
