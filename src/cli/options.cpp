#include "cli/options.hpp"

#include "import/csvtable.hpp"
#include "io/bytesize.hpp"
#include "timecode/textutil.hpp"

#include <CLI/CLI.hpp>

#include <array>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <sstream>

namespace tarvokcli {

namespace {

/// A bad value: the option and the reason, for one line on standard error.
struct usageerror {
    std::string text;
};

/// The option texts as given, before they are checked.
struct rawopts {
    std::string input, as, maxinput, cuelen, startrow, out2, include, year, encoding, sort, rate,
        start, from;
    std::string tracks, delimiter, columns, header, character, sheets, paper;
    std::vector<std::string> templates, outputs;
    bool defaultzero = false, renumber = false, nonotes = false, raw = false;
    bool scenemarkers = false, muted = false;
};

template <size_t N>
int32_t pick(std::string_view option, const std::string& value,
             const std::array<std::string_view, N>& names) {
    for (size_t i = 0; i < N; ++i)
        if (value == names[i]) return static_cast<int32_t>(i);
    std::string list;
    for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    throw usageerror{std::string(option) + ": '" + value + "' is not one of " + list};
}

/// A whole number from 0, digits only.
int32_t wholenumber(std::string_view option, const std::string& value) {
    bool digits = !value.empty() && value.size() <= 10 &&
                  value.find_first_not_of("0123456789") == std::string::npos;
    long long n = digits ? std::stoll(value) : -1;
    if (!digits || n > INT32_MAX)
        throw usageerror{std::string(option) + ": '" + value + "' is not a whole number from 0"};
    return static_cast<int32_t>(n);
}

std::vector<std::string> splitcommas(std::string_view option, const std::string& value) {
    if (value.empty()) throw usageerror{std::string(option) + ": the list is empty"};
    std::vector<std::string> items;
    size_t pos = 0;
    while (true) {
        size_t comma = value.find(',', pos);
        std::string item = value.substr(pos, comma == std::string::npos ? comma : comma - pos);
        if (item.empty()) throw usageerror{std::string(option) + ": empty item in '" + value + "'"};
        items.push_back(std::move(item));
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    return items;
}

void readtemplates(const std::vector<std::string>& values, cliopts& o) {
    static constexpr std::array<std::string_view, 5> roles = {"number", "character", "line1",
                                                              "line2", "plus2"};
    int plus2 = 0;
    for (const std::string& value : values) {
        for (const std::string& item : splitcommas("--template", value)) {
            size_t eq = item.find('=');
            if (eq == std::string::npos)
                throw usageerror{"--template: '" + item + "' is not ROLE=ROW"};
            const auto role =
                static_cast<tarvok::templaterole>(pick("--template", item.substr(0, eq), roles));
            std::string rowtext = item.substr(eq + 1);
            bool digits = !rowtext.empty() && rowtext.size() <= 2 &&
                          rowtext.find_first_not_of("0123456789") == std::string::npos;
            if (!digits || std::stoi(rowtext) > 19)
                throw usageerror{"--template: row '" + rowtext + "' in '" + item +
                                 "' is not a row from 0 to 19"};
            if (role == tarvok::role_plus2 && ++plus2 > 10)
                throw usageerror{"--template: plus2 is given more than 10 times"};
            o.ticks.push_back({std::stoi(rowtext), role});
        }
    }
}

outspec readoutput(const std::string& path) {
    if (path == "-") return {path, outkind::stdoutjson};
    std::string lower = tarvok::asciilower(path);
    auto endsin = [&](std::string_view end) {
        return lower.size() > end.size() &&
               lower.compare(lower.size() - end.size(), end.size(), end) == 0;
    };
    if (endsin(".mid")) return {path, outkind::mid};
    if (endsin(".vxl")) return {path, outkind::vxl};
    if (endsin(".json")) return {path, outkind::json};
    if (endsin(".csv")) return {path, outkind::csv};
    if (endsin(".pdf")) return {path, outkind::pdf};
    throw usageerror{"-o: '" + path + "' does not end in .mid, .vxl, .json, .csv or .pdf"};
}

struct given {
    CLI::Option *as, *maxinput, *cuelen, *startrow, *out2, *include, *year, *encoding, *sort, *rate,
        *start, *from, *tracks, *delimiter, *columns, *header, *character, *sheets, *paper;
};

cliopts checkvalues(const rawopts& r, const given& g) {
    cliopts o;
    o.input = r.input;
    if (g.as->count()) {
        using enum tarvok::doctype;
        static constexpr std::array<tarvok::doctype, 8> kinds = {text, pdf,     srt, vtt,
                                                                 vxl,  session, csv, tsv};
        o.as = kinds[static_cast<size_t>(
            pick("--as", r.as,
                 std::array<std::string_view, 8>{"text", "pdf", "srt", "vtt", "vxl", "session",
                                                 "csv", "tsv"}))];
    }
    if (g.maxinput->count()) {
        const std::optional<uint64_t> size = tarvok::parsesize(r.maxinput);
        if (!size)
            throw usageerror{"--max-input: '" + r.maxinput +
                             "' is not a size (bytes, or a number followed by K, M, G or T)"};
        o.maxinput = *size;
    }
    if (g.cuelen->count())
        o.cuelen = pick("--cue-len", r.cuelen, std::array<std::string_view, 3>{"3", "4", "5+"});
    if (g.startrow->count()) o.startrow = wholenumber("--start-row", r.startrow);
    if (g.out2->count()) {
        int32_t v = pick("--outpoint-new-line", r.out2,
                         std::array<std::string_view, 3>{"auto", "on", "off"});
        if (v > 0) o.out2 = v == 1;
    }
    if (g.include->count()) {
        for (const std::string& item : splitcommas("--include", r.include)) {
            int32_t v =
                pick("--include", item, std::array<std::string_view, 3>{"date", "year", "page"});
            (v == 0 ? o.fdate : v == 1 ? o.fyear : o.fpage) = true;
        }
    }
    if (g.year->count()) {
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
    if (g.delimiter->count()) {
        static constexpr std::array<char, 3> delimiters = {',', ';', tarvok::tabdelimiter};
        o.delimiter = delimiters[static_cast<size_t>(
            pick("--delimiter", r.delimiter,
                 std::array<std::string_view, 3>{"comma", "semicolon", "tab"}))];
    }
    if (g.header->count()) {
        static constexpr std::array<tarvok::csvheader, 3> headers = {
            tarvok::csvheader::yes, tarvok::csvheader::no, tarvok::csvheader::automatic};
        o.header = headers[static_cast<size_t>(
            pick("--header", r.header, std::array<std::string_view, 3>{"yes", "no", "auto"}))];
    }
    if (g.columns->count()) {
        tarvok::csvmapping m;
        if (auto e = tarvok::parsemapping(r.columns, m)) throw usageerror{"--columns: " + *e};
        o.columns = m;
    }
    readtemplates(r.templates, o);
    if (g.sort->count()) {
        static constexpr std::array<tarvok::column, 4> cols = {tarvok::colnum, tarvok::colin,
                                                               tarvok::colout, tarvok::colchar};
        o.sortcol = cols[static_cast<size_t>(
            pick("--sort", r.sort,
                 std::array<std::string_view, 4>{"number", "in", "out", "character"}))];
    }
    o.renumber = r.renumber;
    if (g.rate->count())
        o.rate = pick("--rate", r.rate,
                      std::array<std::string_view, 8>{"25", "30", "24", "30df", "24.97", "29.97",
                                                      "23.98", "29.97df"});
    if (g.start->count()) o.start = r.start;
    if (g.from->count()) o.from = wholenumber("--from", r.from);
    o.notes = !r.nonotes;
    if (g.character->count()) o.character = std::string(tarvok::trim(r.character));
    if (g.sheets->count())
        o.sheets = pick("--sheets", r.sheets,
                        std::array<std::string_view, 2>{"per-character", "single"}) == 0
                       ? tarvok::sheetlayout::percharacter
                       : tarvok::sheetlayout::single;
    if (g.paper->count())
        o.paper = pick("--paper", r.paper, std::array<std::string_view, 2>{"a4", "letter"}) == 0
                      ? tarvok::papersize::a4
                      : tarvok::papersize::letter;
    for (const std::string& path : r.outputs) o.outputs.push_back(readoutput(path));
    o.raw = r.raw;
    return o;
}

} // namespace

void fromenvironment(cliopts& opts) {
    if (!opts.paper)
        opts.paper = tarvok::paperoflocale(tarvok::paperlocale(
            std::getenv("LC_ALL"), std::getenv("LC_PAPER"), std::getenv("LANG")));
    if (opts.date.empty()) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        char text[16] = {};
        if (localtime_r(&now, &local) && std::strftime(text, sizeof text, "%Y-%m-%d", &local))
            opts.date = text;
    }
}

parseresult parseargs(int argc, const char* const* argv) {
    CLI::App app{"Converts dialogue lists (text, PDF, SRT, WebVTT), spotting lists (DAW session\n"
                 "exports, CSV, TSV) and cue-list files into cue lists: a MIDI cue file,\n"
                 "a .vxl cue-list file, JSON, CSV and cue sheets (PDF).",
                 "tarvok-cli"};
    app.set_help_flag();
    app.set_help_all_flag("-h,--help", "Print this help and exit");
    app.set_version_flag("--version", std::string("tarvok-cli ") + TARVOK_VERSION,
                         "Print the version and exit");
    app.require_subcommand(1);
    app.get_formatter()->column_width(38);

    CLI::App* conv =
        app.add_subcommand("convert", "Import INPUT, build the cue list, write outputs");
    conv->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    rawopts r;
    given g{};
    conv->add_option("INPUT", r.input,
                     "Dialogue list, PDF, SRT, WebVTT, .vxl, session export, CSV or TSV file")
        ->type_name("")
        ->required();
    g.as = conv->add_option("--as", r.as,
                            "Importer text|pdf|srt|vtt|vxl|session|csv|tsv (default: by INPUT's "
                            "ending; a session export by its content)")
               ->type_name("KIND");
    g.maxinput = conv->add_option("--max-input", r.maxinput,
                                  "Refuse an INPUT larger than SIZE: bytes, or with K, M, G, T "
                                  "(default 1G)")
                     ->type_name("SIZE");
    g.cuelen = conv->add_option("--cue-len", r.cuelen, "Cue number length 3|4|5+ (default 3)")
                   ->type_name("LEN");
    g.startrow = conv->add_option("--start-row", r.startrow,
                                  "Start the Build at raw row N, as a click on it")
                     ->type_name("N");
    g.out2 = conv->add_option("--outpoint-new-line", r.out2,
                              "Outpoint on new line auto|on|off (default auto)")
                 ->type_name("MODE");
    g.include = conv->add_option("--include", r.include, "Include lines: any of date,year,page")
                    ->type_name("LIST");
    g.year = conv->add_option("--year", r.year, "Year of the year lines (default: this year)")
                 ->type_name("YYYY");
    conv->add_flag("--default-zero", r.defaultzero, "Tick \"Default Zero\"");
    g.encoding =
        conv->add_option("--encoding", r.encoding,
                         "Text encoding of INPUT: auto (the default: a byte-order mark, else "
                         "detected) or one of " +
                             std::string(tarvok::encodingnames()) +
                             " (macroman, cp1252, macce and cp1250 ... are known too)")
            ->type_name("ENC");
    g.tracks = conv->add_option("--tracks", r.tracks,
                                "Session export: take these tracks (default: those with tagged "
                                "or dialogue clips)")
                   ->type_name("NAME,...");
    conv->add_flag("--scene-markers", r.scenemarkers,
                   "Session export: take the scene markers (clips named @...) too");
    conv->add_flag("--muted", r.muted, "Session export: take the muted clips too");
    g.delimiter = conv->add_option("--delimiter", r.delimiter,
                                   "CSV/TSV: separator comma|semicolon|tab (default: detected)")
                      ->type_name("SEP");
    g.columns = conv->add_option("--columns", r.columns,
                                 "CSV/TSV: columns (from 1) of number, character, in, out, line1, "
                                 "line2 (default: from the headings)")
                    ->type_name("FIELD=N,...");
    g.header = conv->add_option("--header", r.header,
                                "CSV/TSV: the first row names the columns yes|no|auto (default "
                                "auto)")
                   ->type_name("MODE");
    conv->add_option("--template", r.templates,
                     "Template: ROLE number|character|line1|line2|plus2, ROW 0-19")
        ->type_name("ROLE=ROW,...")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
    g.sort =
        conv->add_option("--sort", r.sort, "Sort on number|in|out|character")->type_name("COL");
    conv->add_flag("--renumber", r.renumber, "Renumber the cues 1, 2, 3 ...");
    g.rate = conv->add_option("--rate", r.rate,
                              "Frame rate 25|30|24|30df|24.97|29.97|23.98|29.97df (default 25)")
                 ->type_name("RATE");
    g.start =
        conv->add_option("--start", r.start, "Start timecode (default: as the import sets it)")
            ->type_name("TC");
    g.from = conv->add_option("--from", r.from, "MIDI file from cue N, counting from 0 (default 0)")
                 ->type_name("N");
    conv->add_flag("--no-notes", r.nonotes, "Leave out the cue note track of the MIDI file");
    g.character = conv->add_option("--character", r.character,
                                   "Only NAME's cues in every output (\"\": those without one)")
                      ->type_name("NAME");
    g.sheets = conv->add_option("--sheets", r.sheets,
                                "Cue sheets per-character|single (default per-character)")
                   ->type_name("LAYOUT");
    g.paper = conv->add_option("--paper", r.paper,
                               "Cue sheet paper a4|letter (default: LC_ALL, LC_PAPER, LANG)")
                  ->type_name("PAPER");
    conv->add_option("-o", r.outputs,
                     "Write FILE (.mid, .vxl, .json, .csv, .pdf; - for JSON on standard output)")
        ->type_name("FILE")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
    conv->add_flag("--raw", r.raw, "Add the raw line list to the JSON");

    parseresult res;
    try {
        app.parse(argc, argv);
        res.opts = checkvalues(r, g);
    } catch (const CLI::CallForHelp& e) {
        std::ostringstream out, err;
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
        res.status = 2;
        std::string what = e.what();
        while (!what.empty() && (what.back() == '\n' || what.back() == ' ')) what.pop_back();
        for (char& c : what)
            if (c == '\n') c = ' ';
        res.err = "tarvok-cli: " + what + "\n";
    } catch (const usageerror& e) {
        res.status = 2;
        res.err = "tarvok-cli: " + e.text + "\n";
    }
    return res;
}

} // namespace tarvokcli
