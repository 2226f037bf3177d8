#include "import/subtitletext.hpp"

#include "io/encoding.hpp"
#include "text/scan.hpp"
#include "text/textutil.hpp"

#include <algorithm>
#include <array>

namespace tarvok {

namespace {

/// Formatting tags of SRT and WebVTT files, by name: WebVTT's classes
/// ("<c.yellow>"), voices ("<v Anna>"), languages ("<lang fr>") and ruby
/// text among them.
constexpr std::array<std::string_view, 10> tagnames = {"i", "b", "u", "s", "font",
                                                       "c", "v", "lang", "ruby", "rt"};

struct namedentity {
    std::string_view name;
    char32_t cp;
};
constexpr std::array<namedentity, 6> entities = {{
    {"amp", U'&'},
    {"lt", U'<'},
    {"gt", U'>'},
    {"quot", U'"'},
    {"apos", U'\''},
    {"nbsp", U'\u00A0'},
}};

bool isletter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

/// Length of the tag at s[0] ("<"), or 0 when it is no formatting tag: a known
/// name, maybe closing, up to ">"; or a WebVTT time stamp "<00:01.000>".
/// Blanks before and after a closing tag's slash are taken as hand-written
/// tags have them ("< /i>", "</ i>").
size_t taglength(std::string_view s) {
    const size_t close = s.find('>');
    if (close == std::string_view::npos) return 0;
    std::string_view inner = s.substr(1, close - 1);
    if (!inner.empty() && isdigitchar(inner[0])) {
        for (char c : inner)
            if (!isdigitchar(c) && c != ':' && c != '.') return 0;
        return close + 1;
    }
    // Blanks only around a closing tag's slash: "a < b > c" is text.
    if (const std::string_view slashed = trimleft(inner); !slashed.empty() && slashed[0] == '/')
        inner = trimleft(slashed.substr(1));
    size_t n = 0;
    while (n < inner.size() && isletter(inner[n])) ++n;
    const std::string name = asciilower(inner.substr(0, n));
    bool known = false;
    for (std::string_view t : tagnames) known = known || t == name;
    if (!known) return 0;
    // After the name: the end, attributes after a blank, or WebVTT classes after a dot.
    if (n < inner.size() && !iswhite(inner[n]) && inner[n] != '.') return 0;
    return close + 1;
}

/// Length of the override block at s[0] ("{\"), up to its "}"; 0 when it has none.
size_t blocklength(std::string_view s) {
    if (s.size() < 2 || s[1] != '\\') return 0;
    const size_t close = s.find('}');
    return close == std::string_view::npos ? 0 : close + 1;
}

/// Decodes the entity at s[0] ("&") into `out`; returns its length, or 0 when
/// it is none.
size_t entity(std::string_view s, std::string& out) {
    const size_t semi = s.find(';');
    if (semi == std::string_view::npos || semi < 2 || semi > 10) return 0;
    const std::string_view body = s.substr(1, semi - 1);
    if (body[0] == '#') {
        const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        const std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty()) return 0;
        char32_t cp = 0;
        for (char c : digits) {
            unsigned d;
            if (isdigitchar(c))
                d = static_cast<unsigned>(c - '0');
            else if (hex && c >= 'a' && c <= 'f')
                d = static_cast<unsigned>(c - 'a' + 10);
            else if (hex && c >= 'A' && c <= 'F')
                d = static_cast<unsigned>(c - 'A' + 10);
            else
                return 0;
            cp = cp * (hex ? 16u : 10u) + d;
            if (cp > 0x10FFFF) return 0;
        }
        if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
        appendutf8(out, cp);
        return semi + 1;
    }
    for (const namedentity& e : entities) {
        if (body == e.name) {
            appendutf8(out, e.cp);
            return semi + 1;
        }
    }
    return 0;
}

} // namespace

bool plainsubtitle(std::string_view line) {
    return !holdsany(line, '<', '{', '&');
}

bool tagsonly(std::string_view line) {
    bool tag = false;
    for (size_t i = 0; i < line.size();) {
        if (iswhite(line[i])) {
            ++i;
            continue;
        }
        const size_t n = line[i] == '<' ? taglength(line.substr(i)) : 0;
        if (n == 0) return false;
        tag = true;
        i += n;
    }
    return tag;
}

std::string firstvoice(std::string_view line) {
    for (size_t at = line.find('<'); at != std::string_view::npos; at = line.find('<', at + 1)) {
        const std::string_view tag = line.substr(at);
        const size_t n = taglength(tag);
        // "<v Anna>", "<v.loud Anna Smith>": the name follows the first blank.
        if (n == 0 || n < 3 || (tag[1] != 'v' && tag[1] != 'V') ||
            !(iswhite(tag[2]) || tag[2] == '.'))
            continue;
        const std::string_view inner = tag.substr(2, n - 3);
        size_t blank = 0;
        while (blank < inner.size() && !iswhite(inner[blank])) ++blank;
        const std::string name = cleansubtitle(inner.substr(blank));
        if (!name.empty()) return name;
    }
    return {};
}

std::string cleansubtitle(std::string_view line) {
    if (plainsubtitle(line)) return std::string(trim(line));
    // 1. Tags and override blocks out.
    std::string bare;
    bare.reserve(line.size());
    for (size_t i = 0; i < line.size();) {
        size_t skip = 0;
        if (line[i] == '<') skip = taglength(line.substr(i));
        if (line[i] == '{') skip = blocklength(line.substr(i));
        if (skip > 0) {
            i += skip;
            continue;
        }
        bare += line[i++];
    }
    // 2. Entities decoded, after the tags are gone, so that "&lt;i&gt;" stays text.
    std::string out;
    out.reserve(bare.size());
    for (size_t i = 0; i < bare.size();) {
        if (bare[i] == '&') {
            if (size_t n = entity(std::string_view(bare).substr(i), out)) {
                i += n;
                continue;
            }
        }
        out += bare[i++];
    }
    return std::string(trim(out));
}

} // namespace tarvok
