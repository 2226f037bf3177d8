// The document's spotting lists: session exports and marker lists from a DAW,
// CSV and TSV files from a spreadsheet. Each is read whole into a fresh result
// and installed only when it gave cues.
#include "document/document.hpp"
#include "import/csvimport.hpp"
#include "import/csvtable.hpp"
#include "import/sessionimport.hpp"
#include "import/textintake.hpp"
#include "io/fileio.hpp"
#include "io/textdecode.hpp"
#include "timecode/textutil.hpp"

#include <filesystem>

namespace tarvok {

namespace {

/// Settings that remember the track choice of the last few session exports:
/// "sessiontracks1" ... each holds a file name and its tracks, tab-separated;
/// "sessiontrackslast" the slot written last.
constexpr int32_t trackslots = 8;
constexpr std::string_view trackslotkey = "sessiontracks";
constexpr std::string_view lastslotkey = "sessiontrackslast";
/// The last CSV or TSV mapping, and the columns it was made for.
constexpr std::string_view csvlayoutkey = "csvlayout";
constexpr std::string_view csvcolumnskey = "csvcolumns";
constexpr std::string_view zerotc = "00:00:00:00";
/// Enough of a file's start to tell a session export: a byte-order mark and
/// "SESSION NAME:".
constexpr size_t sessionheadsize = 64;

std::string filename(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

/// A file's text in the encoding chosen (or found), and the encoding's name;
/// a workbook, or a file that is no text, is refused.
std::optional<fileerror> readtext(const std::string& path, textenc choice, std::string& text,
                                  std::string& encodingname) {
    std::string bytes;
    if (auto err = readfile(path, bytes)) return err;
    if (auto problem = workbookproblem(bytes)) return fileerror{path, *problem};
    std::string storage;
    const decodedview decoded = decodebytes(bytes, choice, storage);
    if (auto problem = textfileproblem(decoded.text)) return fileerror{path, *problem};
    text = decoded.text;
    encodingname = decoded.encoding;
    return std::nullopt;
}

std::string slotkey(int32_t slot) {
    return std::string(trackslotkey) + std::to_string(slot);
}

/// Tab-separated fields of a stored value.
std::vector<std::string> tabfields(std::string_view value) {
    std::vector<std::string> out;
    std::string line(value);
    while (!line.empty()) {
        const size_t tab = line.find('\t');
        out.push_back(line.substr(0, tab));
        line = tab == std::string::npos ? std::string() : line.substr(tab + 1);
    }
    return out;
}

/// The tracks last chosen for a file of this name; none when none were.
std::vector<std::string> rememberedtracks(const config& cfg, const std::string& name) {
    for (int32_t slot = 1; slot <= trackslots; ++slot) {
        std::vector<std::string> fields = tabfields(cfg.getstring(slotkey(slot)));
        if (!fields.empty() && fields.front() == name)
            return std::vector<std::string>(fields.begin() + 1, fields.end());
    }
    return {};
}

void remembertracks(config& cfg, const std::string& name, const std::vector<std::string>& tracks) {
    int32_t slot = 0;
    for (int32_t s = 1; s <= trackslots && slot == 0; ++s) {
        const std::vector<std::string> fields = tabfields(cfg.getstring(slotkey(s)));
        if (!fields.empty() && fields.front() == name) slot = s;
    }
    if (slot == 0) {
        slot = cfg.getint(lastslotkey) % trackslots + 1; // a missing key reads -1: slot 1
        if (slot < 1) slot = 1;
        cfg.putint(lastslotkey, slot);
    }
    std::string value = name;
    for (const std::string& t : tracks) value += "\t" + t;
    cfg.putconfig(slotkey(slot), value);
}

/// What the columns of a CSV or TSV file look like, for remembering a mapping
/// with them: the delimiter and the headings, or the number of columns of a
/// file without a header.
std::string csvlayout(char delimiter, bool header, const std::vector<std::string>& headings,
                      size_t columns) {
    std::string out = delimiter == '\t' ? "tab" : delimiter == ';' ? "semicolon" : "comma";
    if (!header) return out + "\t" + std::to_string(columns) + " columns";
    for (const std::string& h : headings) out += "\t" + h;
    return out;
}

} // namespace

doctype document::importerof(const std::string& path, doctype byname) const {
    // Only a regular file is looked into: a pipe would lose what is read.
    std::error_code ec;
    if (byname != doctype::text || !std::filesystem::is_regular_file(path, ec)) return byname;
    std::string head;
    if (readfilehead(path, sessionheadsize, head)) return byname;
    return importerbycontent(byname, head);
}

std::optional<fileerror> document::sessionoffer(const std::string& path,
                                                std::vector<trackoffer>& offer) const {
    std::string text, encodingname;
    if (auto err = readtext(path, encodingchoice(), text, encodingname)) return err;
    const sessionfile file = parsesession(text);
    if (!file.error.empty()) return fileerror{path, file.error};
    std::vector<std::string> ticked = rememberedtracks(cfg, filename(path));
    // A choice none of whose tracks the session still has starts afresh.
    bool known = false;
    for (const trackoffer& t : offertracks(file, ticked)) known = known || t.ticked;
    if (!known) ticked = defaulttracks(file);
    offer = offertracks(file, ticked);
    return std::nullopt;
}

std::optional<fileerror> document::importsession(const std::string& path,
                                                 const sessionoptions& opt) {
    std::string text, encodingname;
    if (auto err = readtext(path, encodingchoice(), text, encodingname)) return err;
    sessionresult r = readsession(text, opt);
    if (!r.ok()) return fileerror{path, r.error};

    docparts before = importparts();
    setfrmrate(static_cast<int32_t>(r.rate));
    // The session's own start, in the system's writing (colons).
    tcstart =
        fzero ? std::string(zerotc) : vxsr::frms2str(vxsr::str2frms(r.starttc, mathstd), mathstd);
    takespotting(path, text, std::move(r.cues), std::move(encodingname), doctype::session,
                 std::move(before));
    lastspot.markers = r.source == sessionsource::markers;
    lastspot.tracks = r.taken;
    lastspot.warnings = std::move(r.warnings);
    if (opt.tracks && !lastspot.markers) remembertracks(cfg, fname, *opt.tracks);
    return std::nullopt;
}

void document::takespotting(const std::string& path, std::string_view text, qarray_t cues,
                            std::string encodingname, doctype kind, docparts before) {
    qarray = std::move(cues);
    Newlist();
    fname = filename(path);
    title = "Cue List - " + fname;
    rawrows = splitlines(text);
    rawsel.resize(rawrows.size());
    lastimport = {std::move(encodingname), {}};
    lastspot = {};
    lastspot.kind = kind;
    recordimport(std::move(before), {});
}

std::optional<fileerror> document::csvoffer(const std::string& path, doctype kind,
                                            std::string& text, csvoptions& start) const {
    std::string encodingname;
    if (auto err = readtext(path, encodingchoice(), text, encodingname)) return err;
    start = {};
    start.std = mathstd;
    if (kind == doctype::tsv) start.delimiter = tabdelimiter;
    const csvpreview p = previewcsv(text, start, 0);
    if (!p.error.empty()) return fileerror{path, p.error};
    csvmapping remembered;
    if (cfg.getstring(csvlayoutkey) == csvlayout(p.delimiter, p.header, p.headings, p.columns) &&
        !parsemapping(cfg.getstring(csvcolumnskey), remembered)) {
        start.delimiter = p.delimiter;
        start.header = p.header ? csvheader::yes : csvheader::no;
        start.mapping = remembered;
    }
    return std::nullopt;
}

std::optional<fileerror> document::importcsv(const std::string& path, doctype kind,
                                             const csvoptions& opt) {
    std::string text, encodingname;
    if (auto err = readtext(path, encodingchoice(), text, encodingname)) return err;
    csvoptions o = opt;
    o.std = mathstd;
    if (kind == doctype::tsv && o.delimiter == 0) o.delimiter = tabdelimiter;
    csvresult r = readcsv(text, o);
    if (!r.ok()) return fileerror{path, r.error};

    takespotting(path, text, std::move(r.cues), std::move(encodingname),
                 kind == doctype::tsv ? doctype::tsv : doctype::csv, importparts());
    lastspot.delimiter = r.delimiter;
    lastspot.header = r.header;
    lastspot.columns = r.mapping;
    lastspot.warnings = std::move(r.warnings);
    cfg.putconfig(csvlayoutkey, csvlayout(r.delimiter, r.header, r.headings, r.columns));
    cfg.putconfig(csvcolumnskey, mappingtext(r.mapping));
    return std::nullopt;
}

} // namespace tarvok
