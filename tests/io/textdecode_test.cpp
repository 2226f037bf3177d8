/*
 * Tests how `decodebytes` turns subtitle bytes into UTF-8 and names the encoding it read them as,
 * and the tables that map stored settings and names to `textenc` values. With `textenc::automatic`
 * a byte-order mark decides first, then a UTF-16 byte pattern, then a detector whose 8-bit answer
 * is checked against the bytes 0x80 to 0x9F; any other choice overrides detection but not a mark.
 * The result is a `decodedview` whose text points either into the input or into the caller's
 * `storage` string. Because of this, the storage must outlive the view, and input read as it
 * stands leaves the storage empty.
 */
#include "io/encodinglist.hpp"
#include "io/fileio.hpp"
#include "io/textdecode.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace tarvok;

namespace {

// The text holds only code points below U+10000, so `wide` can build its UTF-16 and UTF-32 forms
// from `sample16`, which must hold the same characters.
const std::string sample = "1\n00:00:01,000 --> 00:00:02,000\nCaf\u00E9 \u20AC5\n";

/// The UTF-16 or UTF-32 form of a text of code points below U+10000.
std::string wide(std::u16string_view text, size_t width, bool bigendian) {
    // Each UTF-16 unit becomes `width` bytes, low byte then high byte, with any extra bytes zero.
    // For U+20AC at width 4 this gives AC 20 00 00 little-endian and 00 00 20 AC big-endian.
    std::string out;
    for (char16_t c : text) {
        std::string unit(width, '\0');
        unit[bigendian ? width - 1 : 0] = static_cast<char>(c & 0xFF);
        unit[bigendian ? width - 2 : 1] = static_cast<char>(c >> 8);
        out += unit;
    }
    return out;
}

const std::u16string sample16 = u"1\n00:00:01,000 --> 00:00:02,000\nCaf\u00E9 \u20AC5\n";

// Both UTF-32 LE cases are built with an explicit length of 4, since the embedded NUL bytes would
// otherwise end the literal early. The UTF-32 LE mark starts with the UTF-16 LE mark FF FE, so the
// case expects the longer mark to win.
TEST(TextDecode, ByteOrderMarksAndUtf16Pattern) {
    struct {
        const char* name;
        std::string bytes;
        const char* encoding;
    } cases[] = {
        {"UTF-8 mark", "\xEF\xBB\xBF" + sample, "UTF-8"},
        {"UTF-16 LE mark", "\xFF\xFE" + wide(sample16, 2, false), "UTF-16LE"},
        {"UTF-16 BE mark", "\xFE\xFF" + wide(sample16, 2, true), "UTF-16BE"},
        {"UTF-32 LE mark", std::string("\xFF\xFE\0\0", 4) + wide(sample16, 4, false), "UTF-32LE"},
        {"UTF-32 BE mark", std::string("\0\0\xFE\xFF", 4) + wide(sample16, 4, true), "UTF-32BE"},
        {"UTF-16 LE without a mark", wide(sample16, 2, false), "UTF-16LE"},
        {"UTF-16 BE without a mark", wide(sample16, 2, true), "UTF-16BE"},
    };
    for (const auto& c : cases) {
        std::string storage;
        // Every form must decode back to exactly the UTF-8 `sample`, whatever width or byte order
        // it came in.
        const decodedview d = decodebytes(c.bytes, textenc::automatic, storage);
        EXPECT_EQ(d.text, sample) << c.name;
        EXPECT_EQ(d.encoding, c.encoding) << c.name;
    }
}

// Each data file holds a subtitle in one legacy encoding. Only one known line is searched for,
// because the rest of the file is there to give the detector enough text.
TEST(TextDecode, EightBitAndEastAsianFilesAreDetected) {
    struct {
        const char* file;
        const char* encoding;
        const char* line;
    } cases[] = {
        {"cp1252.srt", "windows-1252",
         "\u00AB Tr\u00E8s bien \u00BB, r\u00E9pondit-elle\u2026 \u00E0 c\u00F4t\u00E9 du "
         "caf\u00E9."},
        {"cp1250.srt", "windows-1250", "\u017Delim vam dobro jutro, gospo\u0111o \u0160ari\u0107."},
        {"cp1251.srt", "windows-1251",
         "\u0414\u043E\u0431\u0440\u043E \u0458\u0443\u0442\u0440\u043E, "
         "\u0433\u043E\u0441\u043F\u043E\u0452\u043E. "
         "\u0417\u0430\u0448\u0442\u043E \u0441\u0442\u0435 "
         "\u0434\u043E\u0448\u043B\u0438?"},
        {"gb18030.srt", "GB18030",
         "\u4ED6\u8BF4\u8FD9\u90E8\u7535\u5F71\u975E\u5E38\u597D\u770B\u3002"},
        {"shift_jis.srt", "Shift_JIS",
         "\u3053\u306E\u6620\u753B\u306F\u3068\u3066\u3082\u9762\u767D\u3044\u3067\u3059\u3002"},
        {"euc-kr.srt", "EUC-KR",
         "\uC774 \uC601\uD654\uB294 \uC815\uB9D0 \uC7AC\uBBF8\uC788\uC5B4\uC694."},
    };
    for (const auto& c : cases) {
        std::string bytes, storage;
        // `readfile` returns a value that is false when the read worked, so a failed read stops
        // this case.
        ASSERT_FALSE(
            readfile(testsupport::datafile(std::string("encodings/") + c.file), bytes, {}));
        const decodedview d = decodebytes(bytes, textenc::automatic, storage);
        EXPECT_EQ(d.encoding, c.encoding) << c.file;
        EXPECT_NE(d.text.find(c.line), std::string_view::npos) << c.file << "\n" << d.text;
    }
}

// The detector judges 8-bit text by its letters; the bytes 0x80 to 0x9F
// tell more: a few curly quotes and ellipses are punctuation in a Windows
// code page, control characters in an ISO page, letters in a Mac page.
TEST(TextDecode, DetectorAnswerCheckedAgainstTheBytes0x80To0x9F) {
    // Literals are split after an escape such as `\xFE` or `\xEF\xE1` wherever the next letter (a,
    // b) is a hex digit; otherwise that letter would join the escape. For the same reason, `d`
    // after `\xF3` is written as `\x64`. In the first two cases 0x92 and 0x85 must become U+2019
    // and U+2026, Windows punctuation. The escape case shows that `ESC [` is not taken for
    // ISO-2022.
    struct {
        const char* name;
        std::string bytes;
        const char* encoding;
        const char* text;
    } cases[] = {
        {"Turkish found as ISO-8859-9",
         "1\r\n00:00:01,000 --> 00:00:02,000\r\nT\xFCrkiye\x92"
         "de ya\xFE"
         "ayan \xE7ocuklar\x85\r\n\r\n",
         "windows-1254", "T\u00FCrkiye\u2019de ya\u015Fayan \u00E7ocuklar\u2026"},
        {"English found as Mac Central European",
         "1\r\n00:00:01,000 --> 00:00:02,000\r\nI\x92m here\x85\r\nIt\x92s fine\r\n\r\n",
         "windows-1250", "I\u2019m here\u2026\r\nIt\u2019s fine"},
        {"Czech with letters at 0x80 to 0x9F found as ISO-8859-2",
         "1\n00:00:01,000 --> 00:00:02,000\n\x9Elu\x9Dou\xE8k\xFD k\xF9\xF2, \x8A\xE1rka, "
         "\x8Cl\xE1va\n\n",
         "windows-1250", "\u017Elu\u0165ou\u010Dk\u00FD k\u016F\u0148, \u0160\u00E1rka, "
                         "\u015Al\u00E1va"},
        {"ISO-8859-2 without bytes 0x80 to 0x9F stays",
         "1\n00:00:01,000 --> 00:00:02,000\nP\xF8\xEDli\xB9 \xBElu\xBBou\xE8k\xFD "
         "k\xF9\xF2 \xFAp\xECl \xEF\xE1" "belsk\xE9 \xF3\x64y.\n\n",
         "ISO-8859-2", "P\u0159\u00EDli\u0161 \u017Elu\u0165ou\u010Dk\u00FD k\u016F\u0148"},
        {"ISO-2022-JP, 7-bit with escape sequences",
         "1\n00:00:01,000 --> 00:00:02,000\n\x1B$B$3$s$K$A$O!\"@$3&!#\x1B(B\n\n",
         "ISO-2022-JP", "\u3053\u3093\u306B\u3061\u306F\u3001\u4E16\u754C\u3002"},
        {"an escape that starts no ISO-2022 text stays",
         "1\n00:00:01,000 --> 00:00:02,000\n\x1B[1mbold\x1B[0m\n\n", "UTF-8",
         "\x1B[1mbold\x1B[0m"},
    };
    for (const auto& c : cases) {
        std::string storage;
        const decodedview d = decodebytes(c.bytes, textenc::automatic, storage);
        EXPECT_EQ(d.encoding, c.encoding) << c.name;
        EXPECT_NE(d.text.find(c.text), std::string_view::npos) << c.name << "\n" << d.text;
    }
}

// Converter names in several spellings come back in one form. For example, UHC is reported as
// EUC-KR and lower-case `utf-8` as UTF-8.
TEST(TextDecode, EncodingNamesInOneSpelling) {
    struct {
        const char* found;
        const char* spelt;
    } cases[] = {
        {"WINDOWS-1252", "windows-1252"}, {"WINDOWS-1255", "windows-1255"},
        {"MAC-CENTRALEUROPE", "MacCentralEurope"}, {"MAC-CYRILLIC", "MacCyrillic"},
        {"iso-2022-jp", "ISO-2022-JP"}, {"UHC", "EUC-KR"}, {"utf-8", "UTF-8"},
        {"EUC-JP", "EUC-JP"},
    };
    for (const auto& c : cases) EXPECT_EQ(encodingspelling(c.found), c.spelt) << c.found;
}

// The same byte 0xEB gives a different letter under each chosen code page. The last two cases
// differ only in the mark: without it, valid UTF-8 chosen as windows-1252 reads as two letters, Ã
// and «; with the mark the choice is ignored and the name is UTF-8.
TEST(TextDecode, ChoiceOverridesDetectionButNotAMark) {
    // Byte 0xEB: Windows ANSI "ë", Mac Roman "Î", Mac Central European "Ž",
    // windows-1251 "л"; valid UTF-8 read as Windows ANSI is taken byte by byte.
    struct {
        std::string bytes;
        textenc choice;
        const char* text;
        const char* encoding;
    } cases[] = {
        {"A\xEB", textenc::windows1252, "A\u00EB", "windows-1252"},
        {"A\xEB", textenc::macroman, "A\u00CE", "MacRoman"},
        {"A\xEB", textenc::maccentraleurope, "A\u017D", "MacCentralEurope"},
        {"A\xEB", textenc::windows1251, "A\u043B", "windows-1251"},
        {"A\xEB", textenc::windows1255, "A\u05DB", "windows-1255"},
        {"A\xC7", textenc::windows1256, "A\u0627", "windows-1256"},
        {"A\xEB", textenc::windows1257, "A\u0117", "windows-1257"},
        {"A\xD5", textenc::windows1258, "A\u01A0", "windows-1258"},
        {"A\xEB", textenc::koi8r, "A\u041A", "KOI8-R"},
        {"A\xA4", textenc::koi8r, "A\u2553", "KOI8-R"},
        {"A\xA4", textenc::koi8u, "A\u0454", "KOI8-U"},
        {"A\xA1", textenc::tis620, "A\u0E01", "TIS-620"},
        {"A\xC3\xAB", textenc::windows1252, "A\u00C3\u00AB", "windows-1252"},
        {"\xEF\xBB\xBF"
         "A\xC3\xAB",
         textenc::windows1252, "A\u00EB", "UTF-8"},
    };
    for (const auto& c : cases) {
        std::string storage;
        const decodedview d = decodebytes(c.bytes, c.choice, storage);
        EXPECT_EQ(d.text, c.text) << c.encoding;
        EXPECT_EQ(d.encoding, c.encoding);
    }
}

TEST(TextDecode, OwnTablesWhereTheConverterDiffers) {
    // Apple's Mac Roman: 0xC6 is the increment sign, 0xF0 the Apple logo;
    // Windows ANSI's undefined bytes keep their number.
    std::string storage;
    // In Mac Roman, 0xC6 must become U+2206 and 0xF0 U+F8FF. In windows-1252 the five undefined
    // bytes keep their number as U+0081 to U+009D, unlike windows-1250 below, where 0x81 becomes
    // U+FFFD.
    EXPECT_EQ(decodebytes("\xC6\xF0", textenc::macroman, storage).text, "\u2206\uF8FF");
    EXPECT_EQ(decodebytes("\x81\x8D\x8F\x90\x9D", textenc::windows1252, storage).text,
              "\u0081\u008D\u008F\u0090\u009D");
}

// Each case counts how many U+FFFD a bad sequence yields. Overlong C0 AF gives two, one per byte.
// The lead byte F5 with three trail bytes gives four. The lone surrogate 00 D8 (U+D800
// little-endian) gives one. An odd final byte, or a Shift_JIS lead byte 0x82 with nothing after
// it, gives one.
TEST(TextDecode, BytesNoEncodingFitsBecomeReplacementCharacters) {
    struct {
        const char* name;
        std::string bytes;
        textenc choice;
        const char* text;
    } cases[] = {
        {"bad UTF-8 after a mark",
         "\xEF\xBB\xBF"
         "a\xFF"
         "b\xC3",
         textenc::automatic, "a\uFFFDb\uFFFD"},
        {"bad UTF-8 chosen",
         "a\xC0\xAF"
         "b",
         textenc::utf8, "a\uFFFD\uFFFDb"},
        {"past U+10FFFF after a mark",
         "\xEF\xBB\xBF"
         "a\xF5\xBC\x9E\x99",
         textenc::automatic, "a\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"lone surrogate in UTF-16",
         std::string("a\0\x00\xD8"
                     "b\0",
                     6),
         textenc::utf16le, "a\uFFFDb"},
        {"odd last byte of UTF-16", std::string("a\0b", 3), textenc::utf16le, "a\uFFFD"},
        {"undefined in windows-1250",
         "a\x81"
         "b",
         textenc::windows1250, "a\uFFFDb"},
        {"cut-off Shift_JIS", "a\x82", textenc::shiftjis, "a\uFFFD"},
    };
    for (const auto& c : cases) {
        std::string storage;
        EXPECT_EQ(decodebytes(c.bytes, c.choice, storage).text, c.text) << c.name;
    }
}

TEST(TextDecode, UnicodeInputIsReadWhereItStands) {
    std::string storage;
    for (std::string bytes : {std::string("plain ASCII\n"), std::string("caf\xC3\xA9\n"),
                              std::string("\xEF\xBB\xBF"
                                          "caf\xC3\xA9\n")}) {
        // With a mark the view starts after the three mark bytes, so only its end is compared with
        // the input's end to show it points into `bytes`.
        const decodedview d = decodebytes(bytes, textenc::automatic, storage);
        EXPECT_EQ(d.encoding, "UTF-8");
        EXPECT_EQ(d.text.data() + d.text.size(), bytes.data() + bytes.size()) << bytes;
        // The same `storage` is reused across all inputs, so it staying empty shows that none of
        // them was copied.
        EXPECT_TRUE(storage.empty());
    }
    // Empty input gives empty text; the encoding name is not checked here.
    const decodedview empty = decodebytes("", textenc::automatic, storage);
    EXPECT_TRUE(empty.text.empty());
    // ASCII chosen as a single-byte encoding reads the same: no converted copy.
    for (textenc enc : {textenc::windows1252, textenc::macroman}) {
        const std::string ascii = "101 JOHN 10:00:00:00\r\n";
        const decodedview d = decodebytes(ascii, enc, storage);
        // The same pointer means the single-byte choice returned a view of `ascii` rather than a
        // converted copy.
        EXPECT_EQ(d.text.data(), ascii.data());
        EXPECT_EQ(d.text, ascii);
        EXPECT_TRUE(storage.empty());
    }
}

// ASCII without NUL is taken as it stands, under the name `asciiencoding`
// gives, for every choice it gives one for; the others convert it.
TEST(TextDecode, AsciiEncodingIsWhatDecodingNamesAsciiText) {
    const std::string ascii = "101 JOHN 10:00:00:00\r\nHello.\n";
    for (const encodingentry& e : encodinglist) {
        std::string storage;
        // Every listed encoding is tried on the same ASCII text, and each result is checked
        // against the name `asciiencoding` gives for that entry.
        const decodedview d = decodebytes(ascii, e.id, storage);
        const std::string_view name = asciiencoding(e.id);
        // An empty name marks an encoding whose reading of ASCII bytes must convert them, so the
        // view may not point into the input.
        if (name.empty()) {
            EXPECT_NE(d.text.data(), ascii.data()) << e.name;
            continue;
        }
        EXPECT_EQ(d.text.data(), ascii.data()) << e.name;
        EXPECT_EQ(d.text.size(), ascii.size()) << e.name;
        EXPECT_EQ(d.encoding, name) << e.name;
    }
}

TEST(EncodingList, StoredValuesAndNames) {
    struct {
        int32_t setting;
        textenc enc;
    } settings[] = {
        {-1, textenc::automatic},       {0, textenc::automatic},   {1, textenc::macroman},
        {2, textenc::maccentraleurope}, {3, textenc::windows1252}, {9, textenc::windows1250},
        {10, textenc::windows1251},     {99, textenc::automatic},
    };
    // Stored values with no entry, here -1 and 99, fall back to `textenc::automatic` in the same
    // way as 0.
    for (const auto& s : settings) EXPECT_EQ(encodingofsetting(s.setting), s.enc) << s.setting;
    // Every entry is found again by its stored value and by its name.
    for (const encodingentry& e : encodinglist) {
        EXPECT_EQ(encodingofsetting(e.setting), e.id) << e.name;
        EXPECT_EQ(encodingbyname(e.name), e.id) << e.name;
        EXPECT_EQ(encodingof(e.id).name, e.name);
    }
    struct {
        const char* name;
        std::optional<textenc> enc;
    } names[] = {
        {"auto", textenc::automatic},
        {"macroman", textenc::macroman},
        {"cp1252", textenc::windows1252},
        {"macce", textenc::maccentraleurope},
        {"WINDOWS-1251", textenc::windows1251},
        {"cp1258", textenc::windows1258},
        {"koi8-u", textenc::koi8u},
        {"utf-16le", textenc::utf16le},
        {"klingon", std::nullopt},
        {"", std::nullopt},
    };
    // Names match without regard to case ("WINDOWS-1251") and through short forms such as `cp1252`
    // and `macce`. An unknown or empty name gives no encoding at all, not automatic.
    for (const auto& n : names) EXPECT_EQ(encodingbyname(n.name), n.enc) << n.name;
}

} // namespace
