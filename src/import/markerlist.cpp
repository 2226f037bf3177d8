/*
 * Reads marker lists in three shapes (tab-separated editor marker exports, EDLs whose events carry
 * locator or marker-note lines, and CSVs with a marker heading row) and turns their markers into
 * cues. markerformatof judges the shape from the first non-blank lines of a text, parsemarkers
 * runs it on the first 64 KiB and then has markerreader fill one markerfile with the markers, the
 * numbers of skipped lines, any rate the file names and an error. markercues then settles the rate
 * through chooserate and hands each marker to cuemaker, which appends one cue per marker. The
 * first marker whose time does not read stops the run with the cues and warnings cleared.
 */
#include "import/markerlist.hpp"

#include "import/csvtable.hpp"
#include "import/cuenumber.hpp"
#include "import/timetext.hpp"
#include "io/encoding.hpp"
#include "text/textutil.hpp"
#include "timecode/vxsr.hpp"

#include <algorithm>
#include <array>

namespace tarvok {

namespace {

/// Lines of a text's start looked at to tell a marker list.
constexpr size_t headlines = 40;

/// The colours markers are given in editors and grading tools.
constexpr std::array<std::string_view, 21> colours = {
    "red",      "green",  "blue",   "cyan",  "magenta", "yellow",  "black",
    "white",    "orange", "purple", "pink",  "violet",  "fuchsia", "rose",
    "lavender", "sky",    "mint",   "lemon", "sand",    "cocoa",   "cream"};

/// The prefix some EDL writers put before a marker's colour.
constexpr std::string_view colourprefix = "resolvecolor";

// Compares the whole trimmed, lower-cased word, so "Red" and " red " match but "reddish" does not.
bool iscolour(std::string_view word) {
    const std::string w = asciilower(trim(word));
    return std::find(colours.begin(), colours.end(), w) != colours.end();
}

/// Words apart by blanks.
std::vector<std::string_view> words(std::string_view line) {
    // The views point into `line`, so they must not outlive it; "  a  b " gives {"a", "b"}.
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && iswhite(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !iswhite(line[i])) ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

/// A track as an editor names it: "V1", "A12", "TC1".
bool istrackname(std::string_view text) {
    // Counts leading capitals and wants one or two, followed by at least one character, all
    // digits: "V1" and "TC1" pass, "ABC1", "V" and "v1" do not.
    size_t letters = 0;
    while (letters < text.size() && ((text[letters] >= 'A' && text[letters] <= 'Z'))) ++letters;
    return letters > 0 && letters <= 2 && letters < text.size() && alldigits(text.substr(letters));
}

/// An editor's marker line: user, timecode, track, colour, comment ...
bool iseditorline(std::string_view line) {
    // The third field must not look like a timecode, so a row of two timecodes is not taken for
    // one; then either the fourth field is a colour or the third is a track name.
    const auto f = tabfields(line);
    return f.size() >= 5 && istimecodeshape(f[1]) && !istimecodeshape(f[2]) &&
           (iscolour(f[3]) || istrackname(f[2]));
}

/// What follows "LOC:" on an EDL locator line ("* LOC: ..."), if it is one.
std::optional<std::string_view> locator(std::string_view line) {
    // "*  LOC: 01:00:00:00 red fix" gives "01:00:00:00 red fix"; "loc:" is matched without regard
    // to case and must come right after the star and blanks.
    line = trim(line);
    if (!line.starts_with('*')) return std::nullopt;
    line = trimleft(line.substr(1));
    if (line.size() < 4 || asciilower(line.substr(0, 4)) != "loc:") return std::nullopt;
    return trim(line.substr(4));
}

/// Whether a line holds the marker notes of an EDL marker event.
bool ismarkernote(std::string_view line) {
    // The markers may stand anywhere on the line and are matched with capitals only.
    return line.find("|M:") != std::string_view::npos || line.find("|C:") != std::string_view::npos;
}

/// An EDL event line: its number, then reel, track, transition, and four
/// timecodes (source in and out, record in and out). Its record in, if it
/// is one.
std::optional<std::string_view> eventrecordin(std::string_view line) {
    // A first word of digits and at least five words are required; of the timecode-shaped words
    // the second last is taken, the record in when the last four are source in, source out, record
    // in and record out. "001 AX V C 01:00:00:00 01:00:05:00 10:00:00:00 10:00:05:00" gives
    // "10:00:00:00".
    const auto w = words(line);
    if (w.size() < 5 || !alldigits(w[0])) return std::nullopt;
    std::vector<std::string_view> tcs;
    for (std::string_view word : w)
        if (istimecodeshape(word)) tcs.push_back(word);
    if (tcs.size() < 4) return std::nullopt;
    return tcs[tcs.size() - 2];
}

// Only lines starting "title:" or "fcm:", in any case, count as EDL headers.
bool isedlheader(std::string_view line) {
    const std::string l = asciilower(trim(line));
    return l.starts_with("title:") || l.starts_with("fcm:");
}

// ---- marker CSVs ------------------------------------------------------------

enum class markercol : size_t {
    time,
    out,
    duration,
    number,
    name,
    comment,
    colour,
    track,
    user,
    type,
    rate,
    count
};
// The number of column kinds, eleven; it sizes both the heading table and the array markercolumns
// returns.
constexpr size_t markercols = static_cast<size_t>(markercol::count);

/// The headings of a marker CSV's columns, by rank: of two headings for one
/// column, the earlier in its list wins (a timecode column over a "Time"
/// column, which may hold the time of day).
struct markerheadings {
    markercol col;
    // Lists shorter than twelve are padded with empty names, which markercolumns passes over.
    std::array<std::string_view, 12> names;
};
constexpr std::array<markerheadings, markercols> headingnames = {{
    {markercol::time,
     {"timecode", "tc", "record in", "rec in", "timecode in", "tc in", "in", "start", "source in",
      "in point", "position", "time"}},
    {markercol::out,
     {"record out", "rec out", "timecode out", "tc out", "out", "end", "source out", "out point",
      "end time"}},
    {markercol::duration, {"duration", "length", "dur"}},
    {markercol::number, {"#", "no", "number", "cue", "cue number", "id"}},
    {markercol::name, {"marker name", "name", "marker", "title", "label"}},
    {markercol::comment,
     {"comment", "comments", "description", "notes", "note", "marker comment", "marker notes",
      "text"}},
    {markercol::colour, {"color", "colour", "marker color", "marker colour"}},
    {markercol::track, {"track", "track name"}},
    {markercol::user, {"user", "author", "commenter", "created by"}},
    {markercol::type, {"marker type", "type"}},
    {markercol::rate, {"fps", "frame rate", "framerate", "timebase", "time format"}},
}};

/// The column of each kind in a heading row; npos where there is none.
std::array<size_t, markercols> markercolumns(const std::vector<std::string>& headings) {
    std::array<size_t, markercols> at;
    at.fill(std::string::npos);
    for (const markerheadings& h : headingnames) {
        // `best` is the rank of the best match so far; a later column only wins with a strictly
        // earlier name, so of two columns matching the same name the leftmost stays. With headings
        // "Time" and "Timecode", "timecode" (rank 0) beats "time" (rank 11) and the second column
        // becomes the time column.
        size_t best = h.names.size();
        for (size_t c = 0; c < headings.size(); ++c) {
            const std::string key = headingkey(headings[c]);
            for (size_t rank = 0; rank < best; ++rank) {
                if (h.names[rank].empty() || key != h.names[rank]) continue;
                best = rank;
                at[static_cast<size_t>(h.col)] = c;
            }
        }
    }
    return at;
}

/// Whether a heading row is a marker CSV's: a time column, and headings that
/// name markers, their colour or the time format.
bool ismarkerheading(const std::vector<std::string>& headings) {
    // A time column alone is not enough: a plain "In,Out,Text" CSV is no marker list unless a
    // colour column, a heading containing "marker" or a "time format" heading comes with it.
    const auto at = markercolumns(headings);
    if (at[static_cast<size_t>(markercol::time)] == std::string::npos) return false;
    if (at[static_cast<size_t>(markercol::colour)] != std::string::npos) return true;
    for (const std::string& h : headings) {
        const std::string key = headingkey(h);
        if (key.find("marker") != std::string::npos || key == "time format") return true;
    }
    return false;
}

/// The first record of a CSV and its delimiter.
std::vector<std::string> csvheadings(std::string_view text, char& delimiter) {
    // Splits only one record, enough to learn the headings without parsing the whole text;
    // `delimiter` is set for the caller.
    delimiter = detectdelimiter(text);
    const csvtable t = splitcsv(text, delimiter, 1);
    return t.records.empty() ? std::vector<std::string>{} : t.records[0].fields;
}

// ---- reading ------------------------------------------------------------------

class markerreader {
public:
    explicit markerreader(markerfile& f) : f_(f) {}

    void editor(std::string_view text) {
        // Blank lines are counted too, so line numbers match the file; they are passed over
        // silently, while any other line that is no editor line is recorded as skipped.
        size_t lineno = 0;
        eachline(text, [&](std::string_view line) {
            ++lineno;
            if (trim(line).empty()) return;
            if (!iseditorline(line)) {
                f_.skipped.push_back(lineno);
                return;
            }
            const auto f = tabfields(line);
            marker m;
            m.user = f[0];
            m.at = f[1];
            m.track = f[2];
            m.colour = f[3];
            m.comment = f[4];
            // An optional sixth field is taken as the duration.
            if (f.size() > 5) m.duration = f[5];
            m.line = lineno;
            f_.markers.push_back(std::move(m));
        });
    }

    void edl(std::string_view text) {
        size_t lineno = 0;
        // The record in of the latest event line, read by the locator and note lines that follow
        // it; it points into `text`.
        std::string_view recordin;
        eachline(text, [&](std::string_view line) {
            ++lineno;
            if (auto in = eventrecordin(line)) {
                recordin = *in;
                return;
            }
            const std::string l = asciilower(trim(line));
            // An "FCM:" line that mentions "drop" but not "non" sets 29.97 drop-frame; "FCM:
            // NON-DROP FRAME" leaves the rate as it was.
            if (l.starts_with("fcm:") && l.find("non") == std::string::npos &&
                l.find("drop") != std::string::npos)
                f_.rate = rateentry::fps2997drop;
            // Locators are tried before notes, so a locator line that also holds "|M:" is read
            // once, as a locator.
            if (auto loc = locator(line)) {
                locatorline(*loc, recordin, lineno);
                return;
            }
            if (ismarkernote(line)) notesline(line, recordin, lineno);
        });
    }

    void csv(std::string_view text) {
        char delimiter = ',';
        (void)csvheadings(text, delimiter);
        const csvtable t = splitcsv(text, delimiter);
        if (!t.error.empty()) {
            f_.error = t.error;
            return;
        }
        if (t.records.empty()) return;
        const auto at = markercolumns(t.records[0].fields);
        // A kind with no column, or a record too short to reach it, gives an empty cell.
        const auto cell = [&](const csvrecord& r, markercol c) -> std::string {
            const size_t col = at[static_cast<size_t>(c)];
            return col < r.fields.size() ? squeezewhite(r.fields[col]) : std::string();
        };
        for (size_t i = 1; i < t.records.size(); ++i) {
            const csvrecord& r = t.records[i];
            marker m;
            m.at = cell(r, markercol::time);
            m.out = cell(r, markercol::out);
            m.duration = cell(r, markercol::duration);
            m.number = cell(r, markercol::number);
            m.name = cell(r, markercol::name);
            m.comment = cell(r, markercol::comment);
            m.colour = cell(r, markercol::colour);
            m.track = cell(r, markercol::track);
            m.user = cell(r, markercol::user);
            m.type = cell(r, markercol::type);
            m.line = r.row;
            // Once set, the rate is kept, so the first record whose rate cell names a format
            // decides it.
            if (!f_.rate) f_.rate = rateofformat(cell(r, markercol::rate));
            // A record without a time becomes a skipped row, numbered by its row in the CSV.
            if (m.at.empty()) {
                f_.skipped.push_back(r.row);
                continue;
            }
            f_.markers.push_back(std::move(m));
        }
    }

private:
    void locatorline(std::string_view rest, std::string_view recordin, size_t lineno) {
        marker m;
        m.line = lineno;
        auto w = words(rest);
        // `used` counts the words taken from the front, the time and then a colour, so the comment
        // can start after them.
        size_t used = 0;
        if (!w.empty() && istimecodeshape(w[0])) {
            m.at = w[0];
            ++used;
        } else if (!recordin.empty()) {
            m.at = recordin;
        } else {
            f_.skipped.push_back(lineno);
            return;
        }
        if (used < w.size() && iscolour(w[used])) m.colour = w[used++];
        // The comment as written after the words taken, blanks inside kept.
        std::string_view comment = rest;
        // Cuts past each taken word in order, so the comment is what follows them as written:
        // "01:00:00:00 red Fix the sky" leaves "Fix the sky".
        for (size_t k = 0; k < used; ++k)
            comment = trimleft(comment.substr(comment.find(w[k]) + w[k].size()));
        m.comment = squeezewhite(comment);
        f_.markers.push_back(std::move(m));
    }

    /// "comment |C:colour |M:name |D:frames", any part missing.
    void notesline(std::string_view line, std::string_view recordin, size_t lineno) {
        // A note line before any event has no time to attach to and is skipped.
        if (recordin.empty()) {
            f_.skipped.push_back(lineno);
            return;
        }
        marker m;
        m.line = lineno;
        m.at = recordin;
        const size_t first = line.find('|');
        // The text before the first '|' is the comment; with no '|' at all the whole line is.
        m.comment = squeezewhite(line.substr(0, first));
        // Each part runs from one '|' to the next; parts that are not a letter and ':' are
        // ignored. "Fix sky |C:ResolveColorBlue |M:Marker 1 |D:1" gives comment "Fix sky", colour
        // "Blue", name "Marker 1" and duration "1".
        for (size_t at = first; at != std::string_view::npos;) {
            const size_t next = line.find('|', at + 1);
            const std::string_view part =
                line.substr(at + 1, next == std::string_view::npos ? next : next - at - 1);
            at = next;
            if (part.size() < 2 || part[1] != ':') continue;
            const std::string value = squeezewhite(part.substr(2));
            switch (part[0]) {
            case 'C':
                // The prefix is found without regard to case and cut off, leaving the colour as
                // written.
                m.colour = asciilower(value).starts_with(colourprefix)
                               ? value.substr(colourprefix.size())
                               : value;
                break;
            case 'M':
                m.name = value;
                break;
            case 'D':
                m.duration = value;
                break;
            default:
                break;
            }
        }
        f_.markers.push_back(std::move(m));
    }

    markerfile& f_;
};

// ---- cues -----------------------------------------------------------------------

/// Every time the markers give.
std::vector<std::string_view> times(const markerfile& file) {
    // Gives the in and out of every marker, blank outs included, for chooserate to weigh.
    std::vector<std::string_view> out;
    for (const marker& m : file.markers) {
        out.push_back(m.at);
        out.push_back(m.out);
    }
    return out;
}

/// A name a tool gives every marker: "Marker" with a number.
bool isplainname(std::string_view name) {
    // An empty name, "Marker" and "marker 12" are plain; "Marker A" is not.
    const std::string n = asciilower(trim(name));
    if (n.empty()) return true;
    if (!n.starts_with("marker")) return false;
    const std::string_view rest = trim(std::string_view(n).substr(6));
    return rest.empty() || alldigits(rest);
}

// Blank values add nothing; tags are kept apart by one blank, as in "{Colour=Red} {Track=V1}".
void addtag(std::string& tags, std::string_view key, std::string_view value) {
    if (trim(value).empty()) return;
    if (!tags.empty()) tags += ' ';
    tags += "{" + std::string(key) + "=" + squeezewhite(value) + "}";
}

/// Builds the cues at one standard: every cue of the list is made here.
class cuemaker {
public:
    cuemaker(markerresult& out, vxsr::tcstd std) : out_(out), std_(std) {}

    /// The marker's cue, or false with the error set.
    bool add(const marker& m) {
        // The out comes from the marker's out time when one is given, else from a duration longer
        // than one frame; an out equal to the in is dropped.
        auto in = time(m.at, m.line);
        if (!in) return false;
        std::string out;
        if (!trim(m.out).empty()) {
            auto o = time(m.out, m.line);
            if (!o) return false;
            if (*o != *in) out = *o;
        } else if (const int64_t length = frames(m.duration); length > 1) {
            out = vxsr::frms2str(vxsr::str2frms(*in, std_) + length, std_);
        }
        // With no number column value, a name that reads as a cue number becomes the number;
        // otherwise the number follows the previous cue's, starting from nothing for the first
        // cue.
        const bool numbered = m.number.empty() && iscuenumber(m.name);
        const bool named = !numbered && !trim(m.name).empty();
        cuedata q;
        q.qnum = !m.number.empty() ? m.number
                 : numbered        ? m.name
                                   : nextcuenumber(out_.cues.empty() ? "" : out_.cues.back().qnum);
        q.qin = *in;
        q.qout = out;
        // The first line takes the comment, else a real name; the name goes into the tags only
        // when it is not plain and the comment already holds the first line.
        q.qline1 = !trim(m.comment).empty() ? squeezewhite(m.comment)
                   : named                  ? squeezewhite(m.name)
                                            : std::string();
        std::string tags;
        addtag(tags, "Colour", m.colour);
        addtag(tags, "Track", m.track);
        addtag(tags, "User", m.user);
        if (named && !isplainname(m.name) && !trim(m.comment).empty()) addtag(tags, "Name", m.name);
        addtag(tags, "Type", m.type);
        q.qline2 = tags;
        out_.cues.append(std::move(q));
        return true;
    }

private:
    std::optional<std::string> time(std::string_view text, size_t line) {
        // The error names the text, its line and the rate in use.
        if (auto tc = readtimetext(text, std_)) return tc;
        out_.error = "\"" + std::string(trim(text)) + "\" on line " + std::to_string(line) +
                     " of the marker list is not a time at " + std::string(ratename(out_.rate));
        return std::nullopt;
    }

    /// A duration in frames: a whole number, or a time; 0 for none.
    int64_t frames(std::string_view text) {
        // Blank or unreadable durations both give 0, so neither produces an out time.
        text = trim(text);
        if (text.empty()) return 0;
        if (auto tc = readtimetext(text, std_, numberunit::frames))
            return vxsr::str2frms(*tc, std_);
        return 0;
    }

    markerresult& out_;
    vxsr::tcstd std_;
};

} // namespace

std::string_view markerformatname(markerformat format) {
    switch (format) {
    case markerformat::edl:
        return "edl";
    case markerformat::csv:
        return "csv";
    case markerformat::editor:
        break;
    }
    // The editor shape is what the switch leaves to fall through.
    return "editor";
}

std::optional<markerformat> markerformatof(std::string_view head) {
    head = withoutbom(head);
    size_t lines = 0, editorlines = 0, locators = 0, notes = 0, edl = 0;
    // Looks at no more than forty non-blank lines; the checks run in order, editor lines first (at
    // least half of the lines), then an EDL needing both a locator or note line and a header or
    // event line, then the first record as a CSV heading.
    eachline(head, [&](std::string_view line) {
        if (lines >= headlines || trim(line).empty()) return;
        ++lines;
        editorlines += iseditorline(line) ? 1u : 0u;
        locators += locator(line) ? 1u : 0u;
        notes += ismarkernote(line) ? 1u : 0u;
        edl += isedlheader(line) || eventrecordin(line) ? 1u : 0u;
    });
    if (lines == 0) return std::nullopt;
    if (editorlines > 0 && editorlines * 2 >= lines) return markerformat::editor;
    if ((locators > 0 || notes > 0) && edl > 0) return markerformat::edl;
    char delimiter = ',';
    if (ismarkerheading(csvheadings(head, delimiter))) return markerformat::csv;
    return std::nullopt;
}

markerfile parsemarkers(std::string_view text) {
    markerfile f;
    text = withoutbom(text);
    // Only the first 64 KiB decide the shape, but the whole text is read.
    const auto format = markerformatof(text.substr(0, 64 * 1024));
    if (!format) {
        f.error = "The file is not a marker list: no marker export, EDL locator or marker "
                  "CSV heading was found";
        return f;
    }
    f.format = *format;
    markerreader reader(f);
    switch (f.format) {
    case markerformat::editor:
        reader.editor(text);
        break;
    case markerformat::edl:
        reader.edl(text);
        break;
    case markerformat::csv:
        reader.csv(text);
        break;
    }
    // Reading without error yet finding nothing still counts as a failure.
    if (f.error.empty() && f.markers.empty()) f.error = "The marker list holds no marker";
    return f;
}

markerresult markercues(const markerfile& file, rateentry current) {
    markerresult out;
    out.format = file.format;
    out.rate = current;
    // A parse error passes through with the caller's rate and no cues.
    if (!file.error.empty()) {
        out.error = file.error;
        return out;
    }
    // The rate must be chosen before the timecode standard is derived from it for cuemaker.
    out.chooserate(file.rate, times(file), current, "The marker list");
    cuemaker make(out, vxsr::stdofrate(static_cast<int32_t>(out.rate)));
    out.cues.reserve(file.markers.size());
    for (const marker& m : file.markers) {
        // The first marker that fails leaves only cuemaker's error in the result.
        if (!make.add(m)) {
            out.cues.clear();
            out.warnings.clear();
            return out;
        }
    }
    // All skipped lines go into one warning, as in "2 lines are no markers and were left out (line
    // …)".
    if (!file.skipped.empty())
        out.warnings.push_back(
            std::to_string(file.skipped.size()) +
            (file.skipped.size() == 1 ? " line is no marker" : " lines are no markers") + " and " +
            (file.skipped.size() == 1 ? "was" : "were") + " left out (line " +
            linelist(file.skipped) + ")");
    return out;
}

markerresult readmarkers(std::string_view text, rateentry current) {
    return markercues(parsemarkers(text), current);
}

} // namespace tarvok
