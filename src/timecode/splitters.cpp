/*
 * Byte-level field splitters. chartype sorts a byte into the classes that splitqnum's scan
 * switches on. Each splitter cuts its piece off the caller's line and leaves the rest there.
 * splittc here scans from the start of the line and builds the rest as a new string.
 */
#include "timecode/splitters.hpp"

#include "app/core/config.hpp"
#include "timecode/textutil.hpp"

namespace vxsr {

// The numbers are the charclass values: 1 letter, 2 tab, 3 digit, 4 colon or semicolon, 5 blank, 6
// dot, and 0 for any other byte, UTF-8 bytes included.
int32_t chartype(uint8_t b) {
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) return 1;
    if (b == 9) return 2;
    if (b >= '0' && b <= '9') return 3;
    if (b == ':' || b == ';') return 4;
    if (b == ' ') return 5;
    if (b == '.') return 6;
    return 0;
}

std::string splitspace(std::string& line) {
    size_t p = line.find(' ');
    if (p == std::string::npos) return {};
    std::string piece = line.substr(0, p);
    // p + 1 also drops the blank itself; a leading blank gives an empty piece and a line one byte
    // shorter.
    line.erase(0, p + 1);
    return piece;
}

std::string splittab(std::string& line) {
    size_t p = line.find('\t');
    if (p == std::string::npos) {
        std::string piece;
        // The swap hands the whole line to the piece and leaves line empty, without a copy.
        piece.swap(line);
        return piece;
    }
    std::string piece(tarvok::trim(std::string_view(line).substr(0, p)));
    line.erase(0, p + 1);
    return piece;
}

std::string splittc(std::string& line, uint8_t sep) {
    uint8_t alt = 0;
    bool hasalt = false;
    if (sep == ':') alt = ';', hasalt = true;
    if (sep == ';') alt = ':', hasalt = true;

    // k is the position reached in dd?dd?dd?dd. A digit moves it on, and a separator moves it on
    // only after two digits (k 2, 5 or 8). A third digit in a row drops k to 0. So "01:02:03:04"
    // reaches 11 at its last digit, and start holds where the run's first digit was.
    int k = 0;
    size_t start = 0;
    bool found = false;
    size_t i = 0;
    for (; i < line.size(); ++i) {
        auto b = static_cast<uint8_t>(line[i]);
        if (b >= '0' && b <= '9') {
            ++k;
            if (k == 1) start = i;
            if (k == 3 || k == 6 || k == 9) k = 0;
            if (k == 11) {
                found = true;
                break;
            }
        } else if (b == sep || (hasalt && b == alt)) {
            if (k == 2 || k == 5 || k == 8)
                ++k;
            else
                k = 0;
        } else {
            k = 0;
        }
    }
    if (!found) return {};
    std::string tc = line.substr(start, 11);
    // What came before and after the timecode is joined and then trimmed, so blanks that stood
    // next to the timecode stay in the middle.
    std::string rest = line.substr(0, start) + line.substr(start + 11);
    line = std::string(tarvok::trim(rest));
    return tc;
}

std::string splitqnum(std::string& line, int32_t cuelen) {
    // The appended blank lets a cue number at the end of the line be closed like any other, by the
    // tab-or-blank case.
    std::string s = line + " ";
    int d = 0, n = 0;
    size_t start = 0;
    bool candidate = false;
    // d counts the run's digits and n its letters (only before the digits) and dots. A tab or
    // blank after at least three digits ends the scan. E.g. "A101 x" with cuelen 1 gives len 4, so
    // "A101" is cut out and the line becomes "x".
    for (size_t i = 0; i < s.size(); ++i) {
        switch (chartype(static_cast<uint8_t>(s[i]))) {
        case 1:
            if (d == 0) {
                ++n;
                if (n == 1) start = i;
            }
            break;
        case 3:
            ++d;
            if (d == 1 && n == 0) start = i;
            break;
        case 6:
            if (d + n > 0) ++n;
            break;
        case 2:
        case 5:
            if (d >= 3) {
                candidate = true;
            } else {
                d = 0;
                n = 0;
            }
            break;
        default:
            d = 0;
            n = 0;
            break;
        }
        if (candidate) break;
    }
    std::string qn;
    if (candidate) {
        size_t len = static_cast<size_t>(d + n);
        bool fits =
            (cuelen == 0 && len == 3) || (cuelen == 1 && len == 4) || (cuelen == 2 && len >= 5);
        if (fits) {
            qn = s.substr(start, len);
            s.erase(start, len);
        }
    }
    // Trimming also removes the blank that was appended to the line.
    line = std::string(tarvok::trim(s));
    return qn;
}

std::string splitqnum(std::string& line, const tarvok::config& cfg) {
    // The setting is read from the "cuelen" key of the config on every call.
    return splitqnum(line, cfg.getint("cuelen"));
}

} // namespace vxsr
