/*
 * Turns the `convert` command line into checked, typed options, and fills in what the environment
 * decides afterwards. parseargs declares every option with CLI11, binds each to a plain text field
 * of rawopts and keeps each CLI::Option pointer in `given`, so that checkvalues converts only the
 * options that appeared and leaves the cliopts defaults for the rest. The checking helpers all
 * report a bad value by throwing usageerror, which parseargs catches and turns into one line on
 * standard error with status 2. main calls parseargs first and fromenvironment second, and only
 * when parsing produced options; the paper size and the date depend on that order.
 */
#include "cli/options.hpp"

#include "cli/choices.hpp"
#include "cli/outpaths.hpp"
#include "import/csvtable.hpp"
#include "io/bytesize.hpp"
#include "text/textutil.hpp"
#include "timecode/tccheck.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <sstream>

namespace tarvokcli {

namespace {

/// A bad value: the option and the reason, for one line on standard error.
struct usageerror {
    // The message without the "tarvok-cli: " prefix, which parseargs adds when it catches the
    // error.
    std::string text;
};

/// The option texts as given, before they are checked.
struct rawopts {
    // Every value is kept as the text given, so that each check can name the option and quote that
    // text back in its message.
    std::string as, maxinput, pdftimeout, cuelen, startrow, out2, include, year, encoding, sort,
        rate, start, from;
    std::string tracks, delimiter, columns, header, character, sheets, paper, outdir;
    std::vector<std::string> inputs, templates, outputs;
    bool defaultzero = false, renumber = false, nonotes = false, raw = false;
    bool scenemarkers = false, muted = false, noclobber = false, quiet = false, verbose = false;
    bool strict = false;
};

// The values of the options that take one of a few names, in the order of
// what they stand for.
/// The names `--as` takes: every importer's.
std::array<std::string_view, tarvok::importers.size()> importernames() {
    // Entry i is the name of tarvok::importers[i], so pickfrom can map a name back to the importer
    // at the same index.
    std::array<std::string_view, tarvok::importers.size()> names{};
    for (size_t i = 0; i < names.size(); ++i) names[i] = tarvok::doctypename(tarvok::importers[i]);
    return names;
}
// pick returns an index, so o.cuelen holds 0 for "3", 1 for "4" and 2 for "5+", not the digit
// count.
constexpr std::array<std::string_view, 3> cuelennames = {"3", "4", "5+"};
// Index 0 ("auto") leaves o.out2 unset; index 1 sets it true and index 2 sets it false (see
// checkvalues).
constexpr std::array<std::string_view, 3> out2names = {"auto", "on", "off"};
constexpr std::array<std::string_view, 3> includenames = {"date", "year", "page"};
constexpr std::array<std::string_view, 3> delimiternames = {"comma", "semicolon", "tab"};
// Matches delimiternames index for index, so "tab" gives tarvok::tabdelimiter.
constexpr std::array<char, 3> delimiters = {',', ';', tarvok::tabdelimiter};
constexpr std::array<std::string_view, 3> headernames = {"yes", "no", "auto"};
// Matches headernames index for index; "auto" gives csvheader::automatic.
constexpr std::array<tarvok::csvheader, 3> headers = {tarvok::csvheader::yes, tarvok::csvheader::no,
                                                      tarvok::csvheader::automatic};
constexpr std::array<std::string_view, 4> sortnames = {"number", "in", "out", "character"};
// Matches sortnames index for index, so "in" sorts on tarvok::colin.
constexpr std::array<tarvok::column, 4> sortcolumns = {tarvok::colnum, tarvok::colin,
                                                       tarvok::colout, tarvok::colchar};
constexpr std::array<std::string_view, 2> sheetnames = {"per-character", "single"};
constexpr std::array<std::string_view, 2> papernames = {"a4", "letter"};

/// The names of a choice as the help lists them, "a|b|c": the form the shell
/// completion reads the values from.
template <typename Names> std::string choices(const Names& names) {
    // The bar is added only once the list holds a name, so there is no leading separator: {"a4",
    // "letter"} gives "a4|letter".
    std::string list;
    for (std::string_view n : names) list += (list.empty() ? "" : "|") + std::string(n);
    return list;
}

/// The encodings `--encoding` takes, in the same form: auto, then the list.
std::string encodingchoices() {
    // "auto" leads the list, so the automatic entry of encodinglist is skipped below to keep it
    // from appearing twice.
    std::string list = "auto";
    for (const tarvok::encodingentry& e : tarvok::encodinglist)
        if (e.id != tarvok::textenc::automatic) list += "|" + std::string(e.name);
    return list;
}

// The match is exact and case-sensitive and the result is the name's index; `--paper A4` fails
// because "A4" is not "a4", and the message lists the names joined by ", ".
template <size_t N>
int32_t pick(std::string_view option, const std::string& value,
             const std::array<std::string_view, N>& names) {
    for (size_t i = 0; i < N; ++i)
        if (value == names[i]) return static_cast<int32_t>(i);
    std::string list;
    for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    throw usageerror{std::string(option) + ": '" + value + "' is not one of " + list};
}

/// The entry of `values` that the name given picks among `names`.
template <typename T, size_t N>
T pickfrom(std::string_view option, const std::string& value,
           const std::array<std::string_view, N>& names, const std::array<T, N>& values) {
    // Both arrays share the template's N, so every index pick can return is also valid in
    // `values`.
    return values[static_cast<size_t>(pick(option, value, names))];
}

/// A whole number from 0, digits only.
int32_t wholenumber(std::string_view option, const std::string& value) {
    // At most 10 digits, so stoll cannot overflow; the INT32_MAX test then catches "2147483648". A
    // sign, a space or an empty text fails the digit test, and short-circuiting means n is never
    // -1 when digits holds.
    bool digits = !value.empty() && value.size() <= 10 &&
                  value.find_first_not_of("0123456789") == std::string::npos;
    long long n = digits ? std::stoll(value) : -1;
    if (!digits || n > INT32_MAX)
        throw usageerror{std::string(option) + ": '" + value + "' is not a whole number from 0"};
    return static_cast<int32_t>(n);
}

// Splits at every comma and refuses an empty list or any empty item, so "a,,b", "a," and ",a" all
// fail; "date,page" gives {"date", "page"}.
std::vector<std::string> splitcommas(std::string_view option, const std::string& value) {
    if (value.empty()) throw usageerror{std::string(option) + ": the list is empty"};
    std::vector<std::string> items;
    size_t pos = 0;
    while (true) {
        size_t comma = value.find(',', pos);
        // When no comma is left, the count is npos and substr takes the rest of the text.
        std::string item = value.substr(pos, comma == std::string::npos ? comma : comma - pos);
        if (item.empty()) throw usageerror{std::string(option) + ": empty item in '" + value + "'"};
        items.push_back(std::move(item));
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    return items;
}

// Each --template value is either "auto" or a comma list of ROLE=ROW. The role's index in
// rolenames is cast straight to templaterole, so rolenames must follow the enum's order.
void readtemplates(const std::vector<std::string>& values, cliopts& o) {
    int plus2 = 0;
    for (const std::string& value : values) {
        if (value == "auto") {
            o.autotemplate = true;
            continue;
        }
        for (const std::string& item : splitcommas("--template", value)) {
            size_t eq = item.find('=');
            if (eq == std::string::npos)
                throw usageerror{"--template: '" + item + "' is not ROLE=ROW"};
            const auto role = static_cast<tarvok::templaterole>(
                pick("--template", item.substr(0, eq), rolenames));
            std::string rowtext = item.substr(eq + 1);
            // Two digits at most, so stoi cannot overflow; "07" gives row 7, while "20" and "" are
            // refused.
            bool digits = !rowtext.empty() && rowtext.size() <= 2 &&
                          rowtext.find_first_not_of("0123456789") == std::string::npos;
            if (!digits || std::stoi(rowtext) > 19)
                throw usageerror{"--template: row '" + rowtext + "' in '" + item +
                                 "' is not a row from 0 to 19"};
            // The plus2 count runs across all --template values, so the eleventh plus2 fails;
            // ++plus2 is evaluated only for plus2 items.
            if (role == tarvok::role_plus2 && ++plus2 > 10)
                throw usageerror{"--template: plus2 is given more than 10 times"};
            o.ticks.push_back({std::stoi(rowtext), role});
        }
    }
    // Checked after every value is read, so "auto" conflicts with a ROLE=ROW given in any
    // --template, before or after it.
    if (o.autotemplate && !o.ticks.empty())
        throw usageerror{"--template: auto stands alone, without ROLE=ROW"};
}

/// An `-o` value: "-" is the JSON on standard output, "-.mid" and the like
/// another output there; anything else is a file name pattern whose ending
/// picks the output.
outspec readoutput(const std::string& pattern) {
    // A pattern equal to stdstream alone means the JSON on standard output; it skips the pattern
    // check and the ending test below.
    if (pattern == stdstream) return {pattern, outkind::json, true};
    if (auto e = patternerror(pattern)) throw usageerror{"-o: " + *e};
    // The ending is matched without regard to case, so "OUT.MID" picks MIDI output, but the
    // pattern is stored as given.
    std::string lower = tarvok::asciilower(pattern);
    auto endsin = [&](std::string_view end) {
        // The strict > refuses a name that is nothing but the ending, such as ".mid".
        return lower.size() > end.size() &&
               lower.compare(lower.size() - end.size(), end.size(), end) == 0;
    };
    // "-.mid" goes to standard output, but "-.x.mid" has a second dot and is a file name. "-.txt"
    // passes this test and then fails the ending test.
    const bool tostdout =
        lower.size() > 2 && lower.starts_with("-.") && lower.find('.', 2) == std::string::npos;
    for (auto [end, kind] :
         std::array<std::pair<std::string_view, outkind>, 5>{{{".mid", outkind::mid},
                                                              {".vxl", outkind::vxl},
                                                              {".json", outkind::json},
                                                              {".csv", outkind::csv},
                                                              {".pdf", outkind::pdf}}})
        if (endsin(end)) return {pattern, kind, tostdout};
    throw usageerror{"-o: '" + pattern + "' does not end in .mid, .vxl, .json, .csv or .pdf"};
}

// Each pointer's count() tells checkvalues whether the option appeared at all, which an empty text
// in rawopts cannot show.
struct given {
    CLI::Option *as, *maxinput, *pdftimeout, *cuelen, *startrow, *out2, *include, *year, *encoding,
        *sort, *rate, *start, *from, *tracks, *delimiter, *columns, *header, *character, *sheets,
        *paper;
};

/// Standard input: given once at most, and read with the importer named.
void checkinputs(const cliopts& o) {
    // Only an input exactly equal to stdstream counts as standard input.
    const auto stdins = std::count(o.inputs.begin(), o.inputs.end(), stdstream);
    if (stdins > 1) throw usageerror{"INPUT -: standard input is given more than once"};
    if (stdins == 1 && !o.as)
        throw usageerror{"INPUT -: standard input needs --as to name its importer (" +
                         choices(importernames()) + ")"};
}

cliopts checkvalues(const rawopts& r, const given& g) {
    cliopts o;
    o.inputs = r.inputs;
    // --as is read before checkinputs, which needs o.as to accept standard input.
    if (g.as->count()) o.as = pickfrom("--as", r.as, importernames(), tarvok::importers);
    checkinputs(o);
    if (g.maxinput->count()) {
        const std::optional<uint64_t> size = tarvok::parsesize(r.maxinput);
        if (!size)
            throw usageerror{"--max-input: '" + r.maxinput +
                             "' is not a size (bytes, or a number followed by K, M, G or T)"};
        o.maxinput = *size;
    }
    if (g.pdftimeout->count())
        o.pdftimeout = std::chrono::seconds(wholenumber("--pdf-timeout", r.pdftimeout));
    if (g.cuelen->count()) o.cuelen = pick("--cue-len", r.cuelen, cuelennames);
    if (g.startrow->count()) o.startrow = wholenumber("--start-row", r.startrow);
    if (g.out2->count()) {
        int32_t v = pick("--outpoint-new-line", r.out2, out2names);
        // Index 0 ("auto") leaves o.out2 empty, so the build decides from the list.
        if (v > 0) o.out2 = v == 1;
    }
    if (g.include->count()) {
        for (const std::string& item : splitcommas("--include", r.include)) {
            int32_t v = pick("--include", item, includenames);
            (v == 0 ? o.fdate : v == 1 ? o.fyear : o.fpage) = true;
        }
    }
    if (g.year->count()) {
        // Four ASCII digits are all that is checked, so "0000" is accepted.
        if (r.year.size() != 4 || r.year.find_first_not_of("0123456789") != std::string::npos)
            throw usageerror{"--year: '" + r.year + "' is not a year of four digits"};
        o.year = r.year;
    }
    o.defaultzero = r.defaultzero;
    if (g.encoding->count()) {
        const std::optional<tarvok::textenc> enc = tarvok::encodingbyname(r.encoding);
        if (!enc)
            throw usageerror{"--encoding: '" + r.encoding + "' is not auto nor one of " +
                             std::string(tarvok::encodingnames())};
        o.encoding = *enc;
    }
    if (g.tracks->count()) o.tracks = splitcommas("--tracks", r.tracks);
    o.scenemarkers = r.scenemarkers;
    o.muted = r.muted;
    if (g.delimiter->count())
        o.delimiter = pickfrom("--delimiter", r.delimiter, delimiternames, delimiters);
    if (g.header->count()) o.header = pickfrom("--header", r.header, headernames, headers);
    if (g.columns->count()) {
        tarvok::csvmapping m;
        if (auto e = tarvok::parsemapping(r.columns, m)) throw usageerror{"--columns: " + *e};
        o.columns = m;
    }
    readtemplates(r.templates, o);
    if (g.sort->count()) o.sortcol = pickfrom("--sort", r.sort, sortnames, sortcolumns);
    o.renumber = r.renumber;
    // --rate is read before --start, which is checked at o.rate; without --rate, that check uses
    // the cliopts default.
    if (g.rate->count()) {
        o.rate = pick("--rate", r.rate, ratenames);
        o.ratechosen = true;
    }
    if (g.start->count()) {
        // Checked at the frame rate chosen: a frame or field out of range would
        // be written into the MIDI file's SMPTE offset as it is.
        if (auto reason = vxsr::timecodeerror(r.start, vxsr::stdofrate(o.rate)))
            throw usageerror{"--start: " + *reason + " (--rate " +
                             std::string(ratenames[static_cast<size_t>(o.rate)]) + ")"};
        o.start = r.start;
    }
    if (g.from->count()) o.from = wholenumber("--from", r.from);
    o.notes = !r.nonotes;
    // The name is trimmed, so "  " becomes "", which the help gives as the cues without a
    // character.
    if (g.character->count()) o.character = std::string(tarvok::trim(r.character));
    if (g.sheets->count())
        o.sheets = pickfrom("--sheets", r.sheets, sheetnames,
                            std::array<tarvok::sheetlayout, 2>{tarvok::sheetlayout::percharacter,
                                                               tarvok::sheetlayout::single});
    if (g.paper->count())
        o.paper = pickfrom(
            "--paper", r.paper, papernames,
            std::array<tarvok::papersize, 2>{tarvok::papersize::a4, tarvok::papersize::letter});
    // Patterns are checked in the order given, and the first bad one throws.
    for (const std::string& pattern : r.outputs) o.outputs.push_back(readoutput(pattern));
    o.outdir = r.outdir;
    // --out-dir only places the -o names, so it is refused when there are none.
    if (!o.outdir.empty() && o.outputs.empty())
        throw usageerror{"--out-dir: name the outputs with -o, e.g. -o '{stem}.mid'"};
    o.noclobber = r.noclobber;
    o.strict = r.strict;
    if (r.quiet && r.verbose) throw usageerror{"--quiet and --verbose: choose one"};
    // With neither flag the level is normal; both at once were refused above.
    o.talk = r.quiet ? verbosity::quiet : r.verbose ? verbosity::verbose : verbosity::normal;
    o.raw = r.raw;
    return o;
}

/// The one line for a command line that names no command: what to type instead.
std::string nocommand(const std::vector<std::string>& extras) {
    // With no word at all, the usual command line is suggested.
    if (extras.empty())
        return "a command is required: tarvok-cli convert INPUT... (tarvok-cli --help lists "
               "the commands)";
    const std::string& first = extras.front();
    // A single "-" is not taken as an option, so it gets the "is not a command" message instead.
    if (first.size() > 1 && first.starts_with('-'))
        return "unknown option " + first + " (tarvok-cli --help lists the options)";
    return "'" + first + "' is not a command; to convert it, type: tarvok-cli convert " + first;
}

} // namespace

// Returns an error only for a bad SOURCE_DATE_EPOCH; otherwise it returns nullopt. The paper comes
// from the locale variables only when --paper was not given.
std::optional<std::string> fromenvironment(cliopts& opts) {
    if (!opts.paper)
        opts.paper = tarvok::paperoflocale(tarvok::paperlocale(
            std::getenv("LC_ALL"), std::getenv("LC_PAPER"), std::getenv("LANG")));
    // SOURCE_DATE_EPOCH dates the cue sheets, so that two runs give the same bytes.
    std::string error;
    // A valid epoch fixes both the creation time and, unless a date is already set, the day.
    if (auto fixed = tarvok::sourcedateof(std::getenv("SOURCE_DATE_EPOCH"), error)) {
        if (opts.date.empty()) opts.date = fixed->day;
        opts.created = fixed->created;
    }
    // The error is returned after the epoch has been tried, and before the local date is used as a
    // fallback.
    if (!error.empty()) return error;
    if (opts.date.empty()) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        char text[16] = {};
        // "YYYY-MM-DD" needs 11 bytes; strftime returns 0 when the text does not fit, and then the
        // date stays empty.
        if (localtime_r(&now, &local) && std::strftime(text, sizeof text, "%Y-%m-%d", &local))
            opts.date = text;
    }
    return std::nullopt;
}

parseresult parseargs(int argc, const char* const* argv) {
    CLI::App app{"Converts dialogue lists (text, PDF, SRT, WebVTT), spotting lists (DAW session\n"
                 "exports, CSV, TSV) and cue-list files into cue lists: a MIDI cue file,\n"
                 "a .vxl cue-list file, JSON, CSV and cue sheets (PDF).",
                 "tarvok-cli"};
    // Removing the plain help flag frees -h and --help for help_all, which prints the subcommand's
    // options as well.
    app.set_help_flag();
    app.set_help_all_flag("-h,--help", "Print this help and exit");
    app.set_version_flag("--version", std::string("tarvok-cli ") + TARVOK_VERSION,
                         "Print the version and exit");
    app.get_formatter()->column_width(38);

    CLI::App* conv =
        app.add_subcommand("convert", "Import each INPUT, build its cue list, write its outputs");
    // A single-value option given twice keeps its last value; the options declared below with
    // TakeAll keep every value instead.
    conv->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // What is left over, at the top without a command or an unknown option
    // after it, is answered below.
    app.allow_extras();
    // Unknown words and options are collected in remaining() instead of failing inside CLI11, so
    // nocommand and the check after parse can give a specific message.
    conv->allow_extras();

    rawopts r;
    given g{};
    conv->add_option("INPUT", r.inputs,
                     "Dialogue list, PDF, SRT, WebVTT, .vxl, session export, CSV or TSV file, "
                     "marker list (an editor's export, EDL locators, a marker CSV), dubbing "
                     "script (.detx); "
                     "several are converted one by one; - reads standard input (with --as)")
        ->type_name("")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    g.as = conv->add_option("--as", r.as,
                            "Importer " + choices(importernames()) +
                                " (default: by INPUT's ending; a session export, a marker list or "
                                "a dubbing script by its content)")
               ->type_name("KIND");
    g.maxinput = conv->add_option("--max-input", r.maxinput,
                                  "Refuse an INPUT larger than SIZE: bytes, or with K, M, G, T "
                                  "(default 1G)")
                     ->type_name("SIZE");
    g.pdftimeout = conv->add_option("--pdf-timeout", r.pdftimeout,
                                    "Stop converting a PDF after SECONDS (default 60; 0: no limit)")
                       ->type_name("SECONDS");
    g.cuelen = conv->add_option("--cue-len", r.cuelen,
                                "Text/PDF: digits of a cue number " + choices(cuelennames) +
                                    " (default 3)")
                   ->type_name("LEN");
    g.startrow = conv->add_option("--start-row", r.startrow,
                                  "Text/PDF: read the cues from line N of the raw line list on (from 0; --raw lists "
                                  "them), not from where the first cue is found")
                     ->type_name("N");
    g.out2 = conv->add_option("--outpoint-new-line", r.out2,
                              "Text/PDF: the out timecode stands on the line after the in timecode " +
                                  choices(out2names) + " (default auto: as the list shows)")
                 ->type_name("MODE");
    g.include = conv->add_option("--include", r.include, "Text/PDF: keep the lines holding a date, the year or \"page\" in "
                                           "the cue text: any of date,year,page (default: left out)")
                    ->type_name("LIST");
    g.year = conv->add_option("--year", r.year, "The year that --include year looks for (default: this year)")
                 ->type_name("YYYY");
    conv->add_flag("--default-zero", r.defaultzero, "Start timecode 00:00:00:00 instead of the first cue's hour");
    g.encoding = conv->add_option("--encoding", r.encoding,
                                  "Text encoding of INPUT " + encodingchoices() +
                                      " (default auto: a byte-order mark, else detected; "
                                      "macroman, cp1252, macce, cp1250 ... are known too)")
                     ->type_name("ENC");
    g.tracks = conv->add_option("--tracks", r.tracks,
                                "Session export: take these tracks (default: those with tagged "
                                "or dialogue clips)")
                   ->type_name("NAME,...");
    conv->add_flag("--scene-markers", r.scenemarkers,
                   "Session export: take the scene markers (clips named @...) too");
    conv->add_flag("--muted", r.muted, "Session export: take the muted clips too");
    g.delimiter =
        conv->add_option("--delimiter", r.delimiter,
                         "CSV/TSV: separator " + choices(delimiternames) + " (default: detected)")
            ->type_name("SEP");
    g.columns = conv->add_option("--columns", r.columns,
                                 "CSV/TSV: columns (from 1) of number, character, in, out, line1, "
                                 "line2 (default: from the headings); numbers=frames|seconds: "
                                 "what plain numbers in the times count")
                    ->type_name("FIELD=N,...");
    g.header = conv->add_option("--header", r.header,
                                "CSV/TSV: the first row names the columns " + choices(headernames) +
                                    " (default auto)")
                   ->type_name("MODE");
    conv->add_option("--template", r.templates,
                     "Split each cue's text into number, character and lines: ROW is a piece "
                     "of the text between \"|\" (from 0; piece 0 is empty), ROLE " +
                         choices(rolenames) + "; pieces not named are dropped; auto: the template "
                         "the first cues suggest (default: the text in one piece)")
        ->type_name("ROLE=ROW,...|auto")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
    g.sort = conv->add_option("--sort", r.sort, "Sort on " + choices(sortnames))->type_name("COL");
    conv->add_flag("--renumber", r.renumber, "Renumber the cues 1, 2, 3 ...");
    g.rate =
        conv->add_option("--rate", r.rate, "Frame rate " + choices(ratenames) +
                                      " (default: the one a dialogue list names, else 25)")
            ->type_name("RATE");
    g.start =
        conv->add_option("--start", r.start, "Start timecode HH:MM:SS:FF of the MIDI file, checked at --rate "
                              "(default: the first cue's hour, or the session's start)")
            ->type_name("TC");
    g.from = conv->add_option("--from", r.from, "MIDI file from cue N, counting from 0 (default 0); past the last cue "
                                "is an error")
                 ->type_name("N");
    conv->add_flag("--no-notes", r.nonotes, "Leave out the cue note track of the MIDI file");
    g.character = conv->add_option("--character", r.character,
                                   "Only NAME's cues in every output (\"\": those without one)")
                      ->type_name("NAME");
    g.sheets = conv->add_option("--sheets", r.sheets,
                                "Cue sheets " + choices(sheetnames) + " (default per-character)")
                   ->type_name("LAYOUT");
    g.paper = conv->add_option("--paper", r.paper,
                               "Cue sheet paper " + choices(papernames) +
                                   " (default: LC_ALL, LC_PAPER, LANG)")
                  ->type_name("PAPER");
    conv->add_option("-o", r.outputs,
                     "Write FILE: .mid, .vxl, .json, .csv or .pdf by its ending; {dir} stands "
                     "for INPUT's folder, {stem} for its name without ending, {ext} for its "
                     "ending without the dot; - is JSON, -.mid ... that output on standard "
                     "output. Without -o the JSON goes to standard output")
        ->type_name("FILE")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
    conv->add_option("--out-dir", r.outdir, "Write the outputs of relative -o names into DIR")
        ->type_name("DIR");
    conv->add_flag("--no-clobber", r.noclobber, "Leave an existing output file as it is (exit 1)");
    conv->add_flag("-q,--quiet", r.quiet, "Print no warnings, but that an INPUT gave no cue");
    conv->add_flag("-v,--verbose", r.verbose,
                   "Print what each INPUT gave and what was written, on standard error");
    conv->add_flag("--raw", r.raw, "Add the raw line list to the JSON");
    conv->add_flag("--strict", r.strict,
                   "An INPUT that gives no cue fails with exit status 3 and writes nothing "
                   "(default: a warning, status 0)");
    conv->footer("JSON goes to standard output when no -o is given.\n\n"
                 "Exit status: 0 success; 1 an input or output failed; 2 usage error; 3 an "
                 "input gave no cue (--strict); with several inputs the highest of theirs; "
                 "128 + the signal's number when ended by SIGTERM, SIGINT or SIGHUP.");

    // Every word after "--" is an INPUT, even one that starts with "-". They
    // are taken here: once an INPUT is given, the parser would hand them to
    // the top level.
    std::vector<std::string> words(argv + std::min(argc, 1), argv + argc);
    // argv[0] is dropped (nothing when argc is 0). For "convert a.txt -- -b.txt", words becomes
    // {convert, a.txt} and late becomes {-b.txt}.
    const auto dashes = std::find(words.begin(), words.end(), "--");
    const std::vector<std::string> late(dashes == words.end() ? dashes : dashes + 1, words.end());
    words.erase(dashes, words.end());
    // CLI11's vector overload of parse reads its words from the back, hence the reversal.
    std::reverse(words.begin(), words.end()); // the parser takes them last first

    parseresult res;
    try {
        app.parse(words);
        // Something left at the top means no command was recognised, even if convert was parsed.
        if (!conv->parsed() || !app.remaining().empty())
            throw usageerror{nocommand(app.remaining())};
        if (!conv->remaining().empty())
            throw usageerror{"unknown option " + conv->remaining().front() +
                             " (tarvok-cli convert --help lists the options)"};
        // Inputs after "--" follow the ones given before it, so the order of conversion matches
        // the command line.
        r.inputs.insert(r.inputs.end(), late.begin(), late.end());
        if (r.inputs.empty())
            throw usageerror{"convert: INPUT is required (a file, or - for standard input)"};
        res.opts = checkvalues(r, g);
    } catch (const CLI::CallForHelp& e) {
        std::ostringstream out, err;
        // The help text goes into res.out, which main writes to standard output, with the status
        // app.exit gives for help.
        res.status = app.exit(e, out, err);
        res.out = out.str();
    } catch (const CLI::CallForAllHelp& e) {
        std::ostringstream out, err;
        res.status = app.exit(e, out, err);
        res.out = out.str();
    } catch (const CLI::CallForVersion& e) {
        std::ostringstream out, err;
        res.status = app.exit(e, out, err);
        res.out = out.str();
    } catch (const CLI::ParseError& e) {
        // Parse errors carry status 2, the usage error status the help's footer gives.
        res.status = 2;
        std::string what = e.what();
        while (!what.empty() && (what.back() == '\n' || what.back() == ' ')) what.pop_back();
        for (char& c : what)
            if (c == '\n') c = ' ';
        res.err = "tarvok-cli: " + what + "\n";
    } catch (const usageerror& e) {
        // The same status and prefix as a CLI11 parse error, so every usage error reads alike.
        res.status = 2;
        res.err = "tarvok-cli: " + e.text + "\n";
    }
    return res;
}

} // namespace tarvokcli
