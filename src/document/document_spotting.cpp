// The document's spotting lists: session exports and marker lists from a DAW,
// CSV and TSV files from a spreadsheet. Each is read whole into a fresh result
// and installed only when it gave cues.
#include "document/document.hpp"
#include "import/csvimport.hpp"
#include "import/csvtable.hpp"
#include "import/detx.hpp"
#include "import/markerlist.hpp"
#include "import/sessionimport.hpp"
#include "import/textintake.hpp"
#include "io/fileio.hpp"
#include "io/outofmemory.hpp"
#include "io/textdecode.hpp"
#include "text/textutil.hpp"

#include <filesystem>
#include <functional>
#include <new>

namespace tarvok {

namespace {

/// Settings that remember the track choice of the last few session exports:
/// "sessiontracks1" ... each holds a file name and its tracks, tab-separated;
/// "sessiontrackslast" the slot written last.
constexpr int32_t trackslots = 8;
// Slot keys run from "sessiontracks1" to "sessiontracks8".
constexpr std::string_view trackslotkey = "sessiontracks";
constexpr std::string_view lastslotkey = "sessiontrackslast";
/// The last CSV or TSV mapping, and the columns it was made for.
constexpr std::string_view csvlayoutkey = "csvlayout";
constexpr std::string_view csvcolumnskey = "csvcolumns";
// The start used whenever fzero is set.
constexpr std::string_view zerotc = "00:00:00:00";

std::string filename(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string slotkey(int32_t slot) {
    return std::string(trackslotkey) + std::to_string(slot);
}

/// Tab-separated fields of a stored value.
std::vector<std::string> tabfields(std::string_view value) {
    std::vector<std::string> out;
    std::string line(value);
    // Each tab ends a field: "a\t\tb" gives "a", "" and "b"; a trailing tab adds no empty last
    // field, and an empty value gives none.
    while (!line.empty()) {
        const size_t tab = line.find('\t');
        out.push_back(line.substr(0, tab));
        line = tab == std::string::npos ? std::string() : line.substr(tab + 1);
    }
    return out;
}

/// The tracks last chosen for a file of this name; none when none were.
std::vector<std::string> rememberedtracks(const config& cfg, const std::string& name) {
    // The first slot naming the file wins; only the bare file name is stored, so files of the same
    // name in different folders share a choice.
    for (int32_t slot = 1; slot <= trackslots; ++slot) {
        std::vector<std::string> fields = tabfields(cfg.getstring(slotkey(slot)));
        if (!fields.empty() && fields.front() == name)
            return std::vector<std::string>(fields.begin() + 1, fields.end());
    }
    return {};
}

void remembertracks(config& cfg, const std::string& name, const std::vector<std::string>& tracks) {
    int32_t slot = 0;
    // A slot already naming the file is written again in place.
    for (int32_t s = 1; s <= trackslots && slot == 0; ++s) {
        const std::vector<std::string> fields = tabfields(cfg.getstring(slotkey(s)));
        if (!fields.empty() && fields.front() == name) slot = s;
    }
    if (slot == 0) {
        // Otherwise the slot after the last written one is used, wrapping from 8 back to 1, so the
        // choices of the eight most recent file names are kept.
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
    // Any delimiter other than tab or semicolon is named comma.
    std::string out = delimiter == '\t' ? "tab" : delimiter == ';' ? "semicolon" : "comma";
    // A file without a header is described as, for example, "comma\t5 columns"; one with a header
    // as "tab\tCue\tIn...".
    if (!header) return out + "\t" + std::to_string(columns) + " columns";
    for (const std::string& h : headings) out += "\t" + h;
    return out;
}

} // namespace

doctype document::importerof(const std::string& path, doctype byname) const {
    // Only a regular file is looked into: a pipe would lose what is read.
    std::error_code ec;
    const bool looked = byname == doctype::text || byname == doctype::csv || byname == doctype::tsv;
    // Kinds other than text, CSV and TSV keep the type the name gave, as does anything that is not
    // a regular file.
    if (!looked || !std::filesystem::is_regular_file(path, ec)) return byname;
    // Without memory to look, the import says so.
    try {
        std::string head;
        // A failed read of the file's head keeps the type from the name.
        if (readfilehead(path, doctypehead, head)) return byname;
        return importerbycontent(byname, head);
    } catch (const std::bad_alloc&) {
        return byname;
    }
}

doctype document::importerbycontentof(const std::string& path) const {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return importerbyname(path);
    try {
        doctype kind = doctype::none;
        // When detection fails, the name decides.
        if (detectfile(path, kind)) return importerbyname(path);
        return kind;
    } catch (const std::bad_alloc&) {
        return importerbyname(path);
    }
}

std::optional<fileerror> document::readspotting(const std::string& path, std::string& text,
                                                std::string& encodingname) const {
    std::string bytes, storage;
    decodedview decoded;
    const std::optional<fileerror> err = readtextfile(path, bytes, storage, decoded);
    // A workbook is named as one, whatever else its bytes fail.
    if (auto problem = workbookproblem(bytes)) return fileerror{path, *problem};
    if (err) return err;
    text = decoded.text;
    encodingname = decoded.encoding;
    return std::nullopt;
}

std::optional<fileerror> document::sessionoffer(const std::string& path,
                                                std::vector<trackoffer>& offer) const {
    return guardmemory(path, "read the file", [&]() -> std::optional<fileerror> {
        std::string text, encodingname;
        if (auto err = readspotting(path, text, encodingname)) return err;
        const sessionfile file = parsesession(text);
        if (!file.error.empty()) return fileerror{path, file.error};
        std::vector<std::string> ticked = rememberedtracks(cfg, filename(path));
        // A choice none of whose tracks the session still has starts afresh.
        bool known = false;
        // The remembered ticks are tried first; when none of them is ticked in the offer, the
        // session's default tracks are offered.
        for (const trackoffer& t : offertracks(file, ticked)) known = known || t.ticked;
        if (!known) ticked = defaulttracks(file);
        offer = offertracks(file, ticked);
        return std::nullopt;
    });
}

std::optional<fileerror> document::importsession(const std::string& path,
                                                 const sessionoptions& opt) {
    return guardmemory(path, "import the file", [&]() -> std::optional<fileerror> {
        std::string text, encodingname;
        if (auto err = readspotting(path, text, encodingname)) return err;
        sessionoptions o = opt;
        // With no start given and one chosen for the document, the document's start is used.
        if (o.start.empty() && startchosen) o.start = tcstart;
        sessionresult r = readsession(text, o);
        if (!r.ok()) return fileerror{path, r.error};

        // The session's own start, in the system's writing (colons), counted
        // at the session's rate.
        const auto rate = static_cast<int32_t>(r.rate);
        const vxsr::tcstd std = vxsr::stdofrate(rate);
        std::string start =
            fzero ? std::string(zerotc) : vxsr::frms2str(vxsr::str2frms(r.starttc, std), std);
        spotimport notes;
        notes.kind = doctype::session;
        notes.markers = r.source == sessionsource::markers;
        notes.tracks = std::move(r.taken);
        notes.warnings = std::move(r.warnings);
        // The undo state is taken before takespotting replaces the document's contents.
        docparts before = importparts();
        takespotting(path, text, std::move(r.cues), std::move(encodingname), std::move(notes));
        setfrmrate(rate);
        tcstart = std::move(start);
        lastsource = {path, doctype::session, opt, {}};
        recordimport(std::move(before), {});
        // The track choice is stored under the file's name only when tracks were chosen and the
        // cues did not come from markers.
        if (opt.tracks && !lastspot.markers) remembertracks(cfg, fname, *opt.tracks);
        return std::nullopt;
    });
}

void document::takespotting(const std::string& path, std::string_view text, cuelist cues,
                            std::string encodingname, spotimport notes) {
    // Everything that allocates is done before the document changes.
    std::string name = filename(path);
    std::string newtitle = "Cue List - " + name;
    rowlist rows = splitrows(kepttext::copy(text));
    rowselection sel;
    sel.resize(rows.size());
    importnotes imported{std::move(encodingname), {}, {}};

    // From here on the document's contents change.
    qarray = std::move(cues);
    Newlist();
    setsource(path);
    fname = std::move(name);
    title = std::move(newtitle);
    rawrows = std::move(rows);
    rawsel = std::move(sel);
    lastimport = std::move(imported);
    lastspot = std::move(notes);
}

std::optional<fileerror> document::csvoffer(const std::string& path, doctype kind,
                                            std::string& text, csvoptions& start) const {
    return guardmemory(path, "read the file", [&]() -> std::optional<fileerror> {
        std::string encodingname;
        if (auto err = readspotting(path, text, encodingname)) return err;
        // The offer starts from fresh options; TSV gets a tab delimiter, other kinds leave the
        // preview to settle the delimiter.
        start = {};
        start.std = mathstd;
        if (kind == doctype::tsv) start.delimiter = tabdelimiter;
        const csvpreview p = previewcsv(text, start, 0);
        if (!p.error.empty()) return fileerror{path, p.error};
        csvmapping remembered;
        // The stored mapping is offered only when this file's layout string, delimiter with
        // headings or column count, matches the one stored at the last CSV or TSV import.
        if (cfg.getstring(csvlayoutkey) ==
                csvlayout(p.delimiter, p.header, p.headings, p.columns) &&
            !parsemapping(cfg.getstring(csvcolumnskey), remembered)) {
            start.delimiter = p.delimiter;
            start.header = p.header ? csvheader::yes : csvheader::no;
            start.mapping = remembered;
        }
        return std::nullopt;
    });
}

std::optional<fileerror> document::importcsv(const std::string& path, doctype kind,
                                             const csvoptions& opt) {
    return guardmemory(path, "import the file", [&]() -> std::optional<fileerror> {
        std::string text, encodingname;
        if (auto err = readspotting(path, text, encodingname)) return err;
        csvoptions o = opt;
        o.std = mathstd;
        // A TSV file with no delimiter chosen is read with tabs.
        if (kind == doctype::tsv && o.delimiter == 0) o.delimiter = tabdelimiter;
        csvresult r = readcsv(text, o);
        if (!r.ok()) return fileerror{path, r.error};

        const std::string layout = csvlayout(r.delimiter, r.header, r.headings, r.columns);
        const std::string columns = mappingtext(r.mapping);
        spotimport notes;
        notes.kind = kind == doctype::tsv ? doctype::tsv : doctype::csv;
        notes.delimiter = r.delimiter;
        notes.header = r.header;
        notes.columns = std::move(r.mapping);
        notes.warnings = std::move(r.warnings);
        // Read again, the file takes the columns it was read with.
        csvoptions again = o;
        again.delimiter = r.delimiter;
        again.header = r.header ? csvheader::yes : csvheader::no;
        again.mapping = notes.columns;
        docparts before = importparts();
        takespotting(path, text, std::move(r.cues), std::move(encodingname), std::move(notes));
        lastsource = {
            path, kind == doctype::tsv ? doctype::tsv : doctype::csv, {}, std::move(again)};
        recordimport(std::move(before), {});
        // The layout and mapping are stored only after a successful import, for the next csvoffer
        // to match.
        cfg.putconfig(csvlayoutkey, layout);
        cfg.putconfig(csvcolumnskey, columns);
        return std::nullopt;
    });
}

std::optional<fileerror>
document::importtimed(const std::string& path, spotimport notes,
                      const std::function<timedlist(std::string_view, spotimport&)>& read) {
    return guardmemory(path, "import the file", [&]() -> std::optional<fileerror> {
        std::string text, encodingname;
        if (auto err = readspotting(path, text, encodingname)) return err;
        // The reader may fill the notes it is given.
        timedlist list = read(text, notes);
        if (!list.ok()) return fileerror{path, list.error};
        docparts before = importparts();
        const auto rate = static_cast<int32_t>(list.rate);
        // Without fzero the start comes from the first cue's in time, read before the cues are
        // moved into the document.
        std::string start = starttext(fzero ? zerotc : std::string_view(list.cues.front().qin));
        notes.warnings = std::move(list.warnings);
        takespotting(path, text, std::move(list.cues), std::move(encodingname), std::move(notes));
        // The rate changes only when the reader reports it changed.
        if (list.ratechanged) setfrmrate(rate);
        tcstart = std::move(start);
        recordimport(std::move(before), {});
        return std::nullopt;
    });
}

std::optional<fileerror> document::importmarkers(const std::string& path) {
    spotimport notes;
    notes.kind = doctype::markers;
    // Marker lists are read at the document's current rate; the format found goes into the notes.
    return importtimed(path, std::move(notes), [this](std::string_view text, spotimport& n) {
        markerresult r = readmarkers(text, static_cast<rateentry>(frmrate));
        n.listformat = r.format;
        return timedlist(std::move(r));
    });
}

std::optional<fileerror> document::importdetx(const std::string& path) {
    spotimport notes;
    notes.kind = doctype::detx;
    return importtimed(path, std::move(notes), [this](std::string_view text, spotimport&) {
        // DETX files are read at the document's current rate.
        return readdetx(text, static_cast<rateentry>(frmrate));
    });
}

} // namespace tarvok
