#include "cli/convert.hpp"

#include "cli/choices.hpp"
#include "cli/jsonout.hpp"
#include "cli/outpaths.hpp"
#include "cli/stdinput.hpp"
#include "config/config.hpp"
#include "cuelist/charfilter.hpp"
#include "document/document.hpp"
#include "import/templateguess.hpp"
#include "io/fileio.hpp"
#include "io/outofmemory.hpp"
#include "text/textutil.hpp"

#include <algorithm>
#include <filesystem>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>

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

/// What one input's conversion says on standard error: its failures always,
/// its warnings unless quiet, what it read and wrote when verbose. With
/// several inputs every line names the input it is about.
class reporter {
public:
    reporter(std::ostream& err, verbosity talk, std::string input, bool nameinput, bool hints)
        : err_(err), talk_(talk), input_(std::move(input)),
          prefix_(nameinput ? input_ + ": " : std::string()), hints_(hints) {}

    /// A failure; `namesinput` when the text already starts with the input's name.
    void fail(std::string_view text, bool namesinput = false) {
        err_ << errline((namesinput ? std::string() : prefix_) + std::string(text));
    }
    void warn(std::string_view text) {
        if (talk_ != verbosity::quiet) warnalways(text);
    }
    /// A warning that `-q` does not leave out.
    void warnalways(std::string_view text) {
        err_ << "tarvok-cli: warning: " << prefix_ << text << "\n";
    }
    /// A warning a script can do without: told at a terminal or when verbose.
    void hint(std::string_view text) {
        if (hints_ || talk_ == verbosity::verbose) warn(text);
    }
    void tell(std::string_view text) {
        if (talk_ == verbosity::verbose) err_ << "tarvok-cli: " << input_ << ": " << text << "\n";
    }
    /// The input, as messages name it.
    const std::string& input() const { return input_; }

private:
    std::ostream& err_;
    verbosity talk_;
    std::string input_;
    std::string prefix_;
    bool hints_;
};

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

/// A template as --template takes it: "character=1,line1=2,line2=3".
std::string templatetext(const std::vector<tarvok::gridtick>& ticks) {
    std::string text;
    for (const tarvok::gridtick& t : ticks)
        text += (text.empty() ? "" : ",") + std::string(rolenames[static_cast<size_t>(t.role)]) +
                "=" + std::to_string(t.row);
    return text;
}

/// The template the cues suggest: applied with `--template auto`, named in
/// a hint when no template is given.
void splitbyproposal(tarvok::document& doc, const cliopts& o, reporter& rep) {
    if (!o.ticks.empty()) return;
    const std::vector<tarvok::gridtick> ticks = tarvok::proposetemplate(doc.qarray);
    if (!o.autotemplate) {
        if (!ticks.empty())
            rep.hint("all lines are in one piece: see --template (--template auto takes " +
                     templatetext(ticks) + ")");
        return;
    }
    if (ticks.empty()) {
        rep.warn("--template auto: no piece of the first cues looks like a character's name; "
                 "the text stays in one piece");
        return;
    }
    rep.tell("template " + templatetext(ticks));
    doc.applyticks(ticks);
}

/// The import, with the choices a spotting list takes from the command line.
[[nodiscard]] std::optional<tarvok::fileerror> importinput(tarvok::document& doc,
                                                           const std::string& path,
                                                           tarvok::doctype kind, const cliopts& o) {
    switch (kind) {
    case tarvok::doctype::session: {
        tarvok::sessionoptions opt;
        opt.tracks = o.tracks;
        opt.scenemarkers = o.scenemarkers;
        opt.muted = o.muted;
        if (o.start) opt.start = *o.start;
        return doc.importsession(path, opt);
    }
    case tarvok::doctype::csv:
    case tarvok::doctype::tsv: {
        tarvok::csvoptions opt;
        opt.delimiter = o.delimiter;
        opt.header = o.header;
        opt.mapping = o.columns;
        return doc.importcsv(path, kind, opt);
    }
    default:
        return doc.importfile(path, kind);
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

/// What an output holds, for the verbose lines.
std::string_view outputname(outkind kind) {
    switch (kind) {
    case outkind::mid:
        return "the MIDI file";
    case outkind::vxl:
        return "the cue-list file";
    case outkind::csv:
        return "the CSV file";
    case outkind::pdf:
        return "the cue sheets";
    case outkind::json:
        break;
    }
    return "the JSON";
}

/// What the JSON says besides the document's lists.
struct jsonparts {
    tarvok::doctype kind;
    std::optional<tarvok::analysis> analysis;
    const tarvok::midireport* midi;
    bool raw;
};

/// Writes the JSON, streamed: a long list never stands in memory a second time.
void writejson(std::ostream& os, const tarvok::document& doc, const jsonparts& json) {
    writecuelistjson(os, doc, json.kind, json.analysis, json.midi, json.raw);
}

/// Writes one output to standard output; what the cue sheets have to say
/// goes to `warnings`.
[[nodiscard]] std::optional<std::string>
writetostream(const tarvok::document& doc, outkind kind, const tarvok::midiplan* midi,
              const jsonparts& json, const tarvok::sheetjob& sheets, std::ostream& out,
              tarvok::sheetwarnings& warnings) {
    switch (kind) {
    case outkind::mid:
        doc.writemidi(out, *midi);
        break;
    case outkind::vxl:
        doc.writetabfile(out);
        break;
    case outkind::json:
        writejson(out, doc, json);
        break;
    case outkind::csv:
        doc.writecsv(out);
        break;
    case outkind::pdf:
        if (auto reason = doc.writesheets(out, sheets, &warnings))
            return "standard output: " + *reason;
        break;
    }
    out.flush();
    if (!out) return "standard output: cannot write " + std::string(outputname(kind));
    return std::nullopt;
}

/// Writes one output; the MIDI file is measured before.
[[nodiscard]] std::optional<std::string>
writeoutput(const tarvok::document& doc, const outspec& target, const tarvok::midiplan* midi,
            const jsonparts& json, const tarvok::sheetjob& sheets, std::ostream& out,
            tarvok::sheetwarnings& warnings) {
    if (target.tostdout) return writetostream(doc, target.kind, midi, json, sheets, out, warnings);
    // An existing output that is write-protected is left as it is.
    constexpr tarvok::protectedfile mode = tarvok::protectedfile::keep;
    std::optional<tarvok::fileerror> err;
    switch (target.kind) {
    case outkind::mid:
        err = doc.Writemfile(target.path, *midi, mode);
        break;
    case outkind::vxl:
        err = doc.savetabfile(target.path, mode);
        break;
    case outkind::json:
        err = tarvok::guardmemory(target.path, "write the JSON", [&] {
            return tarvok::writestream(target.path, mode,
                                       [&](std::ostream& os) { writejson(os, doc, json); });
        });
        break;
    case outkind::csv:
        err = doc.exportcsv(target.path, mode);
        break;
    case outkind::pdf:
        err = doc.exportsheets(target.path, sheets, mode, &warnings);
        break;
    }
    if (err) return err->message();
    return std::nullopt;
}

/// Whether anything, a dangling link included, stands at the path.
bool occupied(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

/// Converts one input in a document of its own and writes its outputs; every
/// output is tried even when one fails. Returns the exit status. `step` names
/// what it is doing, for a failure that ends it by an exception.
int convertsteps(const cliopts& o, const std::string& input, const std::vector<outspec>& outputs,
                 std::ostream& out, reporter& rep, std::string& step) {
    // Failures and warnings alike are lines for standard error.
    tarvok::config cfg; // in memory: the user's settings are neither read nor written
    tarvok::document doc(cfg);
    doc.history.enabled = false; // one run, nothing to undo: no copies of the list
    // A pipe is read too (a named pipe as INPUT), up to the limit.
    doc.input = {.maxbytes = o.maxinput, .pipe = tarvok::pipes::read};
    doc.pdftimeout = o.pdftimeout;
    setupbeforeimport(doc, o);

    step = "import " + rep.input();
    // Standard input is kept in a file while the importer reads it.
    stdinput stdinfile;
    std::string path = input;
    if (input == stdstream) {
        if (auto e = stdinfile.take(*o.as, doc.input)) {
            rep.fail(*e, true);
            return exitfailure;
        }
        path = stdinfile.path();
    }

    // Without --as the content tells the importer, as File > Open does; a
    // session export, a marker list or a dubbing script is read as one
    // whatever the importer asked for.
    const tarvok::doctype kind = o.as ? doc.importerof(path, *o.as) : doc.importerbycontentof(path);
    if (auto e = importinput(doc, path, kind, o)) {
        rep.fail(stdinfile.named(e->message()), true);
        return exitfailure;
    }

    std::optional<tarvok::analysis> analysis;
    if (kind == tarvok::doctype::text || kind == tarvok::doctype::pdf) {
        // A rate the list names is taken unless --rate chose one.
        if (o.ratechosen) doc.frmrate_Change(o.rate);
        step = "build the cue list";
        tarvok::analysis info;
        if (auto e = build(doc, o, info)) {
            rep.fail(*e);
            return exitusage;
        }
        analysis = info;
    }

    rep.tell("read as " + std::string(tarvok::doctypename(kind)) + " in " +
             doc.lastimport.encoding + ": " + std::to_string(doc.qarray.size()) + " cues");
    if (analysis)
        for (const std::string& note : doc.analysisnotes()) rep.tell(note);
    // An input that gives no cue is said even with -q: an empty output is
    // otherwise taken for a good one. --strict makes it a failure.
    if (auto hint = doc.subtitlehint()) rep.warn(*hint);
    const std::optional<std::string> nocue = doc.nocuewarning(kind);
    for (const std::string& w : doc.importwarnings(kind))
        if (w != nocue) rep.warn(w);
    if (nocue) {
        if (o.strict) {
            rep.fail("no cue found (--strict): " + *nocue);
            return exitnocue;
        }
        rep.warnalways(*nocue);
    }

    step = "split the cues by the template";
    if (analysis) splitbyproposal(doc, o, rep);
    if (!o.ticks.empty()) doc.applyticks(o.ticks);
    step = "sort the cues";
    if (o.sortcol) doc.sortlist(*o.sortcol);
    if (o.renumber) doc.krenumber_Action();
    if (o.start) doc.tcstart = *o.start;
    if (o.character) {
        step = "keep the character's cues";
        if (auto e = limittocharacter(doc, *o.character)) {
            rep.fail(*e);
            return exitusage;
        }
    }

    if (o.from > 0 && static_cast<size_t>(o.from) >= doc.qarray.size()) {
        const size_t cues = doc.qarray.size();
        rep.fail("--from: cue " + std::to_string(o.from) +
                 (cues == 0 ? std::string(" does not exist: the list has no cues")
                            : " is past the last cue " + std::to_string(cues - 1) +
                                  " (the list has " + std::to_string(cues) +
                                  (cues == 1 ? " cue" : " cues") + ", counting from 0)"));
        return exitusage;
    }

    // The MIDI file is measured once, before the JSON that says what it holds;
    // its bytes are written straight to each target.
    step = "compose the MIDI file";
    std::optional<tarvok::midiplan> midi;
    if (std::ranges::any_of(outputs,
                            [](const outspec& target) { return target.kind == outkind::mid; })) {
        midi = doc.planmidi(o.from);
        for (const std::string& w : tarvok::leftoutlines(midi->report, doc.qarray, shownleftout))
            rep.warn(w);
    }
    const tarvok::midiplan* plan = midi ? &*midi : nullptr;
    const jsonparts json{kind, analysis, midi ? &midi->report : nullptr, o.raw};
    tarvok::sheetjob sheets =
        doc.sheetsettings(o.paper.value_or(tarvok::papersize::a4), o.sheets, o.date);
    sheets.created = o.created;
    int status = exitok;
    for (const outspec& target : outputs) {
        const std::string where = target.tostdout ? " to standard output" : " " + target.path;
        step = "write " + std::string(outputname(target.kind)) + where;
        if (o.noclobber && !target.tostdout && occupied(target.path)) {
            rep.fail(target.path + ": exists; left as it is (--no-clobber)");
            status = exitfailure;
            continue;
        }
        tarvok::sheetwarnings warnings;
        if (auto e = writeoutput(doc, target, plan, json, sheets, out, warnings)) {
            rep.fail(*e);
            status = exitfailure;
            continue;
        }
        for (const std::string& w : warnings) rep.warn(w);
        rep.tell("wrote " + std::string(outputname(target.kind)) + where);
    }
    return status;
}

/// One input converted; running out of memory ends it with one line.
int convertone(const cliopts& o, const std::string& input, const std::vector<outspec>& outputs,
               std::ostream& out, reporter& rep) {
    std::string step;
    try {
        return convertsteps(o, input, outputs, out, rep, step);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    // The document is gone with the steps' frame: there is memory for the message again.
    rep.fail("not enough memory to " + step);
    return exitfailure;
}

} // namespace

int runconvert(const cliopts& o, std::ostream& out, bool outisterminal, std::ostream& err) {
    const outputplan plan = planoutputs(o, outisterminal);
    if (plan.error) {
        err << errline(*plan.error);
        return exitusage;
    }
    if (!o.outdir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(o.outdir, ec);
        if (ec) {
            err << errline("--out-dir: " + o.outdir + ": " + ec.message());
            return exitfailure;
        }
    }
    // Each input on its own: one that fails is reported and the others go on.
    int status = exitok;
    for (size_t i = 0; i < o.inputs.size(); ++i) {
        const std::string& input = o.inputs[i];
        reporter rep(err, o.talk, input == stdstream ? "standard input" : input,
                     o.inputs.size() > 1, o.hints);
        status = std::max(status, convertone(o, input, plan.outputs[i], out, rep));
    }
    return status;
}

} // namespace tarvokcli
