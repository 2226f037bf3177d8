#include "cli/convert.hpp"

#include "cli/jsonout.hpp"
#include "config/config.hpp"
#include "cuelist/charfilter.hpp"
#include "document/document.hpp"
#include "io/fileio.hpp"
#include "io/outofmemory.hpp"
#include "timecode/textutil.hpp"

#include <algorithm>
#include <initializer_list>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace tarvokcli {

namespace {

/// One line for standard error: a reason that spans lines (a converter's own
/// error output) is joined with "; ".
std::string errline(std::string_view text) {
    std::string line = "tarvok-cli: ";
    bool linebreak = false;
    for (char c : tarvok::trim(text)) {
        if (c == '\n' || c == '\r') {
            linebreak = true;
            continue;
        }
        if (linebreak) line += "; ";
        linebreak = false;
        line += c;
    }
    return line + "\n";
}

/// Cues left out of the MIDI file named on standard error; the rest are in the JSON.
constexpr size_t shownleftout = 10;

/// A warning for standard error: "tarvok-cli: warning: " and the text.
std::string warnline(std::string_view text) {
    return "tarvok-cli: warning: " + std::string(text) + "\n";
}

/// Choices the window makes before an import: the frame rate (an SRT import
/// converts milliseconds at it), "Default Zero" (the analysis reads it), the
/// cue-number length, the text encoding, the year of the year lines and the
/// "Note On/Off" box.
void setupbeforeimport(tarvok::document& doc, const cliopts& o) {
    doc.frmrate_Change(o.rate);
    if (o.defaultzero) doc.fzero_Action(true);
    // Stored without running the analysis: there are no raw lines yet.
    doc.setcuelen(o.cuelen);
    if (o.encoding) doc.setencoding(tarvok::encodingof(*o.encoding).setting);
    if (o.year) doc.buildopts.syear = *o.year;
    doc.Fmidinote_Action(o.notes);
}

/// The import page's options and the Build. `info` is the analysis as the
/// Build follows it. Returns an error text for a start row that the raw line
/// list does not have.
[[nodiscard]] std::optional<std::string> build(tarvok::document& doc, const cliopts& o,
                                               tarvok::analysis& info) {
    if (o.startrow) {
        size_t rows = doc.rawrows.size();
        if (static_cast<size_t>(*o.startrow) >= rows)
            return "--start-row: row " + std::to_string(*o.startrow) +
                   (rows == 0 ? std::string(" does not exist: the raw line list is empty")
                              : " is past the last raw row " + std::to_string(rows - 1));
        doc.rawlb_CellClick(*o.startrow);
    }
    if (o.out2) doc.parse.out2 = *o.out2;
    doc.buildopts.fdate = o.fdate;
    doc.buildopts.fyear = o.fyear;
    doc.buildopts.fpage = o.fpage;
    info = doc.parse;
    doc.parselist();
    return std::nullopt;
}

/// The import, with the choices a spotting list takes from the command line.
[[nodiscard]] std::optional<tarvok::fileerror> importinput(tarvok::document& doc,
                                                           tarvok::doctype kind, const cliopts& o) {
    switch (kind) {
    case tarvok::doctype::session: {
        tarvok::sessionoptions opt;
        opt.tracks = o.tracks;
        opt.scenemarkers = o.scenemarkers;
        opt.muted = o.muted;
        return doc.importsession(o.input, opt);
    }
    case tarvok::doctype::csv:
    case tarvok::doctype::tsv: {
        tarvok::csvoptions opt;
        opt.delimiter = o.delimiter;
        opt.header = o.header;
        opt.mapping = o.columns;
        return doc.importcsv(o.input, kind, opt);
    }
    default:
        return doc.importfile(o.input, kind);
    }
}

/// `--character`: only that character's cues stay. A name no cue has is an
/// error that lists the names there are, not an empty output.
[[nodiscard]] std::optional<std::string> limittocharacter(tarvok::document& doc,
                                                          const std::string& name) {
    const std::vector<tarvok::charcount> counts = tarvok::charactercounts(doc.qarray);
    const bool found = std::any_of(counts.begin(), counts.end(),
                                   [&](const tarvok::charcount& c) { return c.name == name; });
    if (!found) {
        std::string names;
        for (const tarvok::charcount& c : counts)
            names += (names.empty() ? "'" : ", '") + c.name +
                     (c.name.empty() ? "' (no character)" : "'");
        return "--character: no cue has the character '" + name + "'" +
               (names.empty() ? std::string("; the list has no cues")
                              : "; the characters are " + names);
    }
    doc.keeponly(name);
    return std::nullopt;
}

/// What the JSON says besides the document's lists.
struct jsonparts {
    tarvok::doctype kind;
    std::optional<tarvok::analysis> analysis;
    const tarvok::midireport* midi;
    bool raw;
};

/// Writes one output; the MIDI file's bytes are made before.
[[nodiscard]] std::optional<std::string>
writeoutput(const tarvok::document& doc, const outspec& spec, const std::string& midi,
            const jsonparts& json, const tarvok::sheetjob& sheets, std::ostream& out) {
    // An existing output that is write-protected is left as it is.
    constexpr tarvok::protectedfile mode = tarvok::protectedfile::keep;
    auto writejson = [&](std::ostream& os) {
        writecuelistjson(os, doc, json.kind, json.analysis, json.midi, json.raw);
    };
    std::optional<tarvok::fileerror> err;
    switch (spec.kind) {
    case outkind::mid:
        err = tarvok::writefile(spec.path, midi, mode);
        break;
    case outkind::vxl:
        err = doc.savetabfile(spec.path, mode);
        break;
    case outkind::json:
        err = tarvok::guardmemory(spec.path, "write the JSON",
                                  [&] { return tarvok::writestream(spec.path, mode, writejson); });
        break;
    case outkind::csv:
        err = doc.exportcsv(spec.path, mode);
        break;
    case outkind::pdf:
        err = doc.exportsheets(spec.path, sheets, mode);
        break;
    case outkind::stdoutjson:
        writejson(out);
        out.flush();
        if (!out) return std::string("standard output: cannot write the JSON");
        break;
    }
    if (err) return err->message();
    return std::nullopt;
}

/// The whole conversion; `step` names what it is doing, for a failure that
/// ends it by an exception.
int convertsteps(const cliopts& o, std::ostream& out, std::string& err, std::string& step) {
    // Failures and warnings alike are lines for standard error.
    tarvok::config cfg; // in memory: the user's settings are neither read nor written
    tarvok::document doc(cfg);
    doc.history.enabled = false; // one run, nothing to undo: no copies of the list
    // A pipe is read too (standard input as /dev/stdin), up to the limit.
    doc.input = {.maxbytes = o.maxinput, .pipe = tarvok::pipes::read};
    setupbeforeimport(doc, o);

    step = "import " + o.input;
    // A session export is read as one whatever its name or the importer asked for.
    const tarvok::doctype kind =
        doc.importerof(o.input, o.as.value_or(tarvok::importerbyname(o.input)));
    if (auto e = importinput(doc, kind, o)) {
        err = errline(e->message());
        return exitfailure;
    }

    std::optional<tarvok::analysis> analysis;
    if (kind == tarvok::doctype::text || kind == tarvok::doctype::pdf) {
        step = "build the cue list";
        tarvok::analysis info;
        if (auto e = build(doc, o, info)) {
            err = errline(*e);
            return exitusage;
        }
        analysis = info;
    }

    for (const std::string& w : doc.importwarnings(kind)) err += warnline(w);

    step = "split the cues by the template";
    if (!o.ticks.empty()) doc.applyticks(o.ticks);
    step = "sort the cues";
    if (o.sortcol) doc.sortlist(*o.sortcol);
    if (o.renumber) doc.krenumber_Action();
    if (o.start) doc.tcstart = *o.start;
    if (o.character) {
        step = "keep the character's cues";
        if (auto e = limittocharacter(doc, *o.character)) {
            err = errline(*e);
            return exitusage;
        }
    }

    std::vector<outspec> outputs = o.outputs;
    if (outputs.empty()) outputs.push_back({"-", outkind::stdoutjson});
    auto wanted = [&](std::initializer_list<outkind> kinds) {
        for (const outspec& spec : outputs)
            for (outkind k : kinds)
                if (spec.kind == k) return true;
        return false;
    };
    // The MIDI file is composed once, before the JSON that says what it holds.
    step = "compose the MIDI file";
    std::string midi;
    std::optional<tarvok::midireport> report;
    if (wanted({outkind::mid})) {
        report.emplace();
        midi = doc.composemidi(o.from, *report);
        for (const std::string& w : tarvok::leftoutlines(*report, doc.qarray, shownleftout))
            err += warnline(w);
    }
    const jsonparts json{kind, analysis, report ? &*report : nullptr, o.raw};
    const tarvok::sheetjob sheets =
        doc.sheetsettings(o.paper.value_or(tarvok::papersize::a4), o.sheets, o.date);
    for (const outspec& spec : outputs) {
        step = "write " + (spec.kind == outkind::stdoutjson ? std::string("the JSON") : spec.path);
        if (auto e = writeoutput(doc, spec, midi, json, sheets, out)) {
            err += errline(*e);
            return exitfailure;
        }
    }
    return exitok;
}

} // namespace

int runconvert(const cliopts& o, std::ostream& out, std::string& err) {
    std::string step;
    try {
        return convertsteps(o, out, err, step);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    // The document is gone with the steps' frame: there is memory for the message again.
    err += errline("not enough memory to " + step);
    return exitfailure;
}

} // namespace tarvokcli
