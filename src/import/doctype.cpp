#include "import/doctype.hpp"

#include "import/detx.hpp"
#include "import/markerlist.hpp"
#include "import/parser.hpp"
#include "import/sessionimport.hpp"
#include "io/encoding.hpp"
#include "io/fileio.hpp"
#include "io/textdecode.hpp"
#include "text/textutil.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace tarvok {

namespace {

/// A spreadsheet workbook's ending (".xlsx", ".xls", ".ods"): the CSV reader
/// takes it, to say how to save it as CSV.
bool isworkbook(std::string_view lastthree) {
    return lastthree == "lsx" || lastthree == "xls" || lastthree == "ods";
}

/// A PDF's signature may follow a little leading junk.
constexpr size_t pdfsignaturewithin = 1024;

/// The first non-blank lines of a text, without a UTF-8 byte-order mark, CR
/// and blanks around them.
std::vector<std::string_view> headlines(std::string_view text, size_t count) {
    text = withoutbom(text);
    std::vector<std::string_view> lines;
    while (!text.empty() && lines.size() < count) {
        const size_t end = std::min(text.find_first_of("\r\n"), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

bool alldigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// A subtitle number line followed by its time line.
bool lookssrt(const std::vector<std::string_view>& lines) {
    return lines.size() >= 2 && alldigits(lines[0]) && lines[1].front() >= '0' &&
           lines[1].front() <= '9' && lines[1].find("-->") != std::string_view::npos;
}

/// A cue-list file line: number, in, out, character, line 1, line 2 between
/// tabs, the in field a timecode or empty.
bool looksvxl(const std::vector<std::string_view>& lines) {
    if (lines.empty() || std::count(lines[0].begin(), lines[0].end(), '\t') < 5) return false;
    const size_t a = lines[0].find('\t');
    const std::string_view in = lines[0].substr(a + 1, lines[0].find('\t', a + 1) - a - 1);
    return in.empty() || Findtc(in).has_value();
}

/// The text of a file's start as its reader will see it: UTF-16 and UTF-32
/// (a byte-order mark, or zero bytes) decoded; any other start as it
/// stands, since its 8-bit bytes tell no kind.
std::string_view headtext(std::string_view head, std::string& storage) {
    using namespace std::string_view_literals;
    const bool wide = head.starts_with("\xFF\xFE"sv) || head.starts_with("\xFE\xFF"sv) ||
                      head.starts_with("\0\0\xFE\xFF"sv) ||
                      head.find('\0') != std::string_view::npos;
    return wide ? decodebytes(head, textenc::automatic, storage).text : head;
}

} // namespace

doctype importerbyname(std::string_view filename) {
    const std::string last = lastthree(filename);
    if (last == "pdf") return doctype::pdf;
    if (last == "srt") return doctype::srt;
    if (last == "vtt") return doctype::vtt;
    if (last == "vxl") return doctype::vxl;
    if (last == "csv" || isworkbook(last)) return doctype::csv;
    if (last == "tsv") return doctype::tsv;
    if (last == "edl") return doctype::markers;
    if (last == "etx" && asciilower(filename).ends_with(".detx")) return doctype::detx;
    return doctype::text;
}

doctype importerbycontent(doctype byname, std::string_view bytes) {
    const bool tabular = byname == doctype::csv || byname == doctype::tsv;
    if (byname != doctype::text && !tabular) return byname;
    std::string storage;
    const std::string_view head = headtext(bytes, storage);
    if (byname == doctype::text && issessionexport(head)) return doctype::session;
    if (byname == doctype::text && isdetx(head)) return doctype::detx;
    if (markerformatof(head)) return doctype::markers;
    return byname;
}

doctype detectdoctype(std::string_view filename, std::string_view bytes) {
    const doctype byname = importerbyname(filename);
    // A spreadsheet's columns may look like anything: its name says what it
    // is, unless its headings name markers.
    if (byname == doctype::csv || byname == doctype::tsv) return importerbycontent(byname, bytes);
    if (bytes.substr(0, pdfsignaturewithin).find("%PDF-") != std::string_view::npos)
        return doctype::pdf;
    std::string storage;
    const std::string_view head = headtext(bytes, storage);
    if (issessionexport(head)) return doctype::session;
    if (isdetx(head)) return doctype::detx;
    if (markerformatof(head)) return doctype::markers;
    if (const doctype subtitles = subtitlesin(head); subtitles != doctype::none) return subtitles;
    const auto lines = headlines(head, 2);
    if (looksvxl(lines)) return doctype::vxl;
    return byname;
}

doctype subtitlesin(std::string_view head) {
    const auto lines = headlines(head, 2);
    if (!lines.empty() && lines[0].starts_with("WEBVTT")) return doctype::vtt;
    if (lookssrt(lines)) return doctype::srt;
    return doctype::none;
}

std::optional<fileerror> detectfile(const std::string& path, doctype& kind) {
    std::string head;
    if (auto err = readfilehead(path, doctypehead, head)) return err;
    kind = detectdoctype(path, head);
    return std::nullopt;
}

std::string_view doctypename(doctype kind) {
    switch (kind) {
    case doctype::pdf:
        return "pdf";
    case doctype::srt:
        return "srt";
    case doctype::vtt:
        return "vtt";
    case doctype::vxl:
        return "vxl";
    case doctype::session:
        return "session";
    case doctype::csv:
        return "csv";
    case doctype::tsv:
        return "tsv";
    case doctype::markers:
        return "markers";
    case doctype::detx:
        return "detx";
    case doctype::none:
        return "none";
    case doctype::text:
        break;
    }
    return "text";
}

} // namespace tarvok

namespace tarvok {

std::string_view doctypetitle(doctype kind) {
    switch (kind) {
    case doctype::pdf:
        return "PDF";
    case doctype::srt:
        return "SRT";
    case doctype::vtt:
        return "WebVTT";
    case doctype::vxl:
        return ".vxl";
    case doctype::session:
        return "session export";
    case doctype::csv:
        return "CSV";
    case doctype::tsv:
        return "TSV";
    case doctype::markers:
        return "marker list";
    case doctype::detx:
        return "dubbing script";
    case doctype::none:
        return "none";
    case doctype::text:
        break;
    }
    return "dialogue list";
}

} // namespace tarvok
