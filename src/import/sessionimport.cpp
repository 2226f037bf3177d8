/*
 * Reads a text export of an audio session (header lines, then sections opened by spaced capital
 * headings) into a sessionfile, and turns its clips or markers into cues. parsesession routes each
 * line by the current section to sessionreader, which fills the file and stops at the first error,
 * left in the file's error. sessioncues takes clips from the chosen tracks. When no track holds a
 * clip the options let through and markers exist, it takes markers instead. It then sorts the cues
 * by time, adds warnings and settles a start timecode. readsession runs both in turn.
 */
#include "import/sessionimport.hpp"

#include "import/cliptags.hpp"
#include "import/csvtable.hpp"
#include "import/cuenumber.hpp"
#include "import/timetext.hpp"
#include "io/encoding.hpp"
#include "text/textutil.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <tuple>

namespace tarvok {

namespace {

// issessionexport tests only that the text, after any byte-order mark, starts with this key.
constexpr std::string_view sessionkey = "SESSION NAME:";
constexpr std::string_view trackkey = "TRACK NAME:";
// Section names as sectionname returns them, with their blanks dropped.
constexpr std::string_view tracksection = "TRACKLISTING";
constexpr std::string_view markersection = "MARKERSLISTING";
// A clip whose name starts with this counts as a scene. It is left out unless scenemarkers is set,
// and the mark is stripped before its tags are read.
constexpr char scenemark = '@';

/// A section heading: capitals spelt out with single blanks, words apart by
/// two ("T R A C K  L I S T I N G"). Returns the letters without blanks, or
/// an empty text for any other line.
std::string sectionname(std::string_view line) {
    line = trimright(line);
    // A line shorter than three characters, or whose second character is not a blank, cannot be
    // spelt out; a tab means a data row.
    if (line.size() < 3 || line[1] != ' ' || line.find('\t') != std::string_view::npos) return {};
    std::string name;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ') continue;
        if (!((c >= 'A' && c <= 'Z') || c == '-')) return {};
        // Two letters side by side ("TR ACK") make an ordinary word, not a heading.
        if (i + 1 < line.size() && line[i + 1] != ' ') return {};
        name += c;
    }
    return name;
}

bool equalnocase(std::string_view a, std::string_view b) {
    // The size check comes first, so texts of unequal length are never lowered.
    return a.size() == b.size() && asciilower(a) == asciilower(b);
}

/// The column of each heading in a heading row; npos for those missing.
template <size_t N>
std::array<size_t, N> columnsof(std::string_view line,
                                const std::array<std::array<std::string_view, 2>, N>& names) {
    std::array<size_t, N> at;
    at.fill(std::string_view::npos);
    const auto heads = tabfields(line);
    // For each wanted column, the first heading matching either of its names wins, and an empty
    // alternative never matches. For example, "CHANNEL\tREGION NAME" puts clipname at column 1.
    for (size_t k = 0; k < N; ++k)
        for (size_t i = 0; i < heads.size() && at[k] == std::string_view::npos; ++i)
            for (std::string_view n : names[k])
                if (!n.empty() && equalnocase(heads[i], n)) at[k] = i;
    return at;
}

// Clip columns; older exports call clips regions.
enum clipcol : size_t { clipchannel, clipname, clipstart, clipend, clipstate, clipcols };
constexpr std::array<std::array<std::string_view, 2>, clipcols> clipheadings = {{
    {"CHANNEL", ""},
    {"CLIP NAME", "REGION NAME"},
    {"START TIME", ""},
    {"END TIME", ""},
    {"STATE", ""},
}};

enum markercol : size_t { markerlocation, markername, markertrack, markercomments, markercols };
constexpr std::array<std::array<std::string_view, 2>, markercols> markerheadings = {{
    {"LOCATION", ""},
    {"NAME", ""},
    {"TRACK NAME", ""},
    {"COMMENTS", ""},
}};

/// Whether a time is written as a timecode is, four fields of digits, be it
/// a bad one; times in samples, feet and frames, bars and beats or minutes
/// and seconds are not.
bool timecodeshaped(std::string_view text) {
    text = trim(text);
    // The search for the subframe dot starts at position 9, so "01:00:00:00.40" is cut to
    // "01:00:00:00". An earlier dot is not cut and fails as a non-digit.
    const size_t cut = text.find('.', 9); // subframes
    text = text.substr(0, cut);
    size_t seps = 0;
    for (char c : text) {
        if (c == ':' || c == ';')
            ++seps;
        else if (c < '0' || c > '9')
            return false;
    }
    // Exactly three separators: "01:00:00:00" passes, while "00:01:30" and "1|2|000" do not.
    return seps == 3;
}

std::string lineref(size_t line) {
    // Takes the one-based numbers that parsesession passes (index plus one).
    return "line " + std::to_string(line) + " of the session export";
}

/// The field at a column, empty when the row or the column has none.
std::string_view at(const std::vector<std::string_view>& row, size_t col) {
    // A missing column is npos, which is past every row, so it reads as empty.
    return col < row.size() ? row[col] : std::string_view{};
}

/// Whether the row reaches every column in `needed`.
template <size_t N>
bool reaches(const std::vector<std::string_view>& row, const std::array<size_t, N>& cols,
             std::initializer_list<size_t> needed) {
    // A missing column (npos) counts as not reached, so only columns the heading checks require
    // belong in `needed`.
    for (size_t k : needed)
        if (cols[k] >= row.size()) return false;
    return true;
}

/// Reads the session line by line. Each step either goes on or leaves the
/// error in the file.
class sessionreader {
public:
    // Each call either fills f_ or sets f_.error and returns false; parsesession stops at the
    // first false.
    explicit sessionreader(sessionfile& f) : f_(f) {}

    void header(std::string_view line) {
        // The split is at the first colon, so a value that holds colons stays whole: "SESSION
        // START TIMECODE:\t01:00:00:00" keeps "01:00:00:00". A line with no colon is ignored.
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) return;
        const std::string key(trim(line.substr(0, colon)));
        const std::string_view value = trim(line.substr(colon + 1));
        if (key == "SESSION NAME") f_.name = value;
        // Exports of older versions write "TIME CODE FORMAT".
        if (key == "TIMECODE FORMAT" || key == "TIME CODE FORMAT")
            format_ = value, hasformat_ = true;
        if (key == "SESSION START TIMECODE") start_ = value, hasstart_ = true;
    }

    /// After the header: the rate the times are checked at.
    bool endheader() {
        if (!hasformat_) return fail("The session export's header has no TIMECODE FORMAT line");
        auto rate = rateofformat(format_);
        if (!rate)
            return fail("The session's timecode format \"" + format_ +
                        "\" has no entry in the frame-rate choice");
        f_.tcformat = format_;
        f_.rate = *rate;
        // Until this runs, std_ keeps its fps25 default.
        std_ = vxsr::stdofrate(static_cast<int32_t>(*rate));
        // Older exports name no start: the import chooses one.
        if (!hasstart_) return true;
        auto start = readtimecode(start_, std_);
        if (!start)
            return fail("The session start timecode \"" + start_ + "\" is not a timecode at " +
                        format_);
        f_.starttc = std::move(*start);
        return true;
    }

    bool trackline(std::string_view line, size_t lineno) {
        // Each track line starts a track and resets the clip-heading state and the duplicate set.
        // Every track therefore needs its own clip heading, and channel repeats are matched within
        // one track only.
        if (line.starts_with(trackkey)) {
            f_.tracks.push_back({});
            // The name is the one field after the key; a damaged line may hold more.
            const std::string_view rest = trimleft(line.substr(trackkey.size()));
            f_.tracks.back().name = trim(rest.substr(0, rest.find('\t')));
            inrows_ = false;
            seen_.clear();
            firstchannel_.clear();
            return true;
        }
        // Lines before the first track, and blank lines, are skipped.
        if (f_.tracks.empty() || trim(line).empty()) return true;
        if (!inrows_) {
            if (line.starts_with("CHANNEL") && line.find('\t') != std::string_view::npos) {
                clipcols_ = columnsof(line, clipheadings);
                // The heading's width tells later rows whether they are complete.
                clipwidth_ = tabfields(line).size();
                // Name, start and end are required. A missing channel or state column reads as
                // empty, so no clip is muted and every row shares one channel.
                for (size_t k : {clipname, clipstart, clipend})
                    if (clipcols_[k] == std::string_view::npos)
                        return fail("The clip heading on " + lineref(lineno) + " has no " +
                                    std::string(clipheadings[k][0]) + " column");
                inrows_ = true;
            }
            // Anything else before the heading is a track attribute.
            return true;
        }
        return cliprow(line, lineno);
    }

    bool markerline(std::string_view line, size_t lineno) {
        if (trim(line).empty()) return true;
        if (!markerheading_) {
            // Lines before the heading are skipped until one starts with "#".
            if (!line.starts_with("#")) return true;
            markercols_ = columnsof(line, markerheadings);
            markerwidth_ = tabfields(line).size();
            for (size_t k : {markerlocation, markername})
                if (markercols_[k] == std::string_view::npos)
                    return fail("The marker heading on " + lineref(lineno) + " has no " +
                                std::string(markerheadings[k][0]) + " column");
            // sessioncues needs this before it lets tracks be chosen among markers.
            f_.markertracks = markercols_[markertrack] != std::string_view::npos;
            markerheading_ = true;
            return true;
        }
        const auto row = tabfields(line);
        if (!reaches(row, markercols_, {markerlocation, markername}))
            return fail("The marker row on " + lineref(lineno) + " has " +
                        std::to_string(row.size()) + " columns, too few for its heading: the " +
                        "export is cut short or damaged");
        sessionmarker m;
        // Reset for each row, so that a marker's count covers its own location only.
        rowsubframes_ = 0;
        if (!time(at(row, markercols_[markerlocation]), lineno, row.size() >= markerwidth_,
                  m.location))
            return false;
        m.name = at(row, markercols_[markername]);
        m.track = at(row, markercols_[markertrack]);
        m.comments = at(row, markercols_[markercomments]);
        m.line = lineno;
        m.subframes = rowsubframes_;
        f_.markers.push_back(std::move(m));
        return true;
    }

    /// At the end of the text.
    bool finish() {
        // Checked only when the tracks section came last: a track whose heading line was never
        // followed by a clip heading.
        if (!f_.tracks.empty() && !inrows_ && lastsection_ == tracksection)
            return fail("The track \"" + f_.tracks.back().name +
                        "\" ends before its clip heading: the session export is cut short");
        // parsesession ignores the result; the error is in the file either way.
        if (f_.tracks.empty() && f_.markers.empty())
            return fail("The session export holds no tracks and no markers");
        return true;
    }

    void section(std::string name) {
        // Re-entering the track section needs a fresh clip heading.
        if (name == tracksection) inrows_ = false;
        lastsection_ = std::move(name);
    }

private:
    bool fail(std::string reason) {
        f_.error = std::move(reason);
        return false;
    }

    /// Reads a time of a row into `tc`, without its subframes (`rowsubframes_`
    /// counts those that were not zero); `complete` says whether the row has
    /// every column of its heading (a shorter row is a cut or damaged one).
    bool time(std::string_view text, size_t lineno, bool complete, std::string& tc) {
        if (auto read = readtimecode(text, std_)) {
            // The text past the length of the timecode read is taken as its subframes. ".40"
            // counts and ".00" does not, so a clip row whose start and end both carry subframes
            // adds 2.
            const std::string_view sub = trim(text).substr(read->size());
            if (sub.find_first_of("123456789") != std::string_view::npos) ++rowsubframes_;
            tc = std::move(*read);
            return true;
        }
        // A short row points to damage, a time of another shape to the export's time format, and a
        // well-shaped but unreadable timecode gets no hint.
        return fail("\"" + std::string(text) + "\" on " + lineref(lineno) +
                    " is not a timecode at " + f_.tcformat +
                    (!complete               ? ": the export is cut short or damaged"
                     : !timecodeshaped(text) ? ": export the session with times as timecode"
                                             : ""));
    }

    bool cliprow(std::string_view line, size_t lineno) {
        const auto row = tabfields(line);
        if (!reaches(row, clipcols_, {clipname, clipstart, clipend}))
            return fail("The clip row on " + lineref(lineno) + " has " +
                        std::to_string(row.size()) + " columns, too few for its heading: the " +
                        "export is cut short or damaged");
        sessionclip clip;
        clip.name = at(row, clipcols_[clipname]);
        const bool complete = row.size() >= clipwidth_;
        rowsubframes_ = 0;
        if (!time(at(row, clipcols_[clipstart]), lineno, complete, clip.start) ||
            !time(at(row, clipcols_[clipend]), lineno, complete, clip.end))
            return false;
        // The state is compared without letter case; a missing column gives an empty field, which
        // is never "Muted".
        clip.muted = equalnocase(at(row, clipcols_[clipstate]), "Muted");

        // A stereo track lists its clips once per channel: a clip that a
        // further channel repeats is one clip.
        const std::string channel(at(row, clipcols_[clipchannel]));
        // The first channel met in a track becomes the one kept. Its rows are never dropped, even
        // when they repeat one another.
        if (firstchannel_.empty()) firstchannel_ = channel;
        auto key = std::make_tuple(clip.name, clip.start, clip.end);
        // For example, "Hi" from 01:00:01:00 to 01:00:02:00 listed on channels 1 and 2 gives one
        // clip; a clip found on channel 2 alone is kept.
        if (channel != firstchannel_ && seen_.count(key)) return true;
        seen_.insert(std::move(key));

        sessiontrack& track = f_.tracks.back();
        if (clip.name.starts_with(scenemark)) {
            // Scene clips are counted apart; the others are counted as tagged or quoted by what
            // readtags finds in their names.
            ++track.scenes;
        } else {
            const taggedtext t = readtags(clip.name);
            track.tagged += t.tagged ? 1 : 0;
            track.dialogue += t.quoted ? 1 : 0;
        }
        // Only rows that became clips carry their subframe count into the results.
        clip.subframes = rowsubframes_;
        track.clips.push_back(std::move(clip));
        return true;
    }

    sessionfile& f_;
    std::string format_;
    std::string start_;
    bool hasformat_ = false;
    bool hasstart_ = false;
    vxsr::tcstd std_ = vxsr::tcstd::fps25;
    std::string lastsection_;
    bool inrows_ = false;
    // The column of each clipcol, npos for one the heading lacks.
    std::array<size_t, clipcols> clipcols_{};
    size_t clipwidth_ = 0; ///< columns of the clip heading
    std::string firstchannel_;
    // Name, start and end of the clips already taken in the current track.
    std::set<std::tuple<std::string, std::string, std::string>> seen_;
    bool markerheading_ = false;
    int32_t rowsubframes_ = 0; ///< times of the row being read whose subframes were dropped
    std::array<size_t, markercols> markercols_{};
    size_t markerwidth_ = 0;
};

constexpr std::array<std::string_view, 4> endwords = {"x", "end", "out", "stop"};

bool isendword(std::string_view word) {
    // Whole words only, trimmed, letter case ignored: "END" and " x " count, "ending" does not.
    const std::string w = asciilower(trim(word));
    for (std::string_view e : endwords)
        if (w == e) return true;
    return false;
}

/// Whether a marker's name ends the loop that a marker named `start` began:
/// an end word alone, or `start` followed by one ("12 end", "12-x", "12end").
bool endsloop(std::string_view name, std::string_view start) {
    name = trim(name);
    if (isendword(name)) return true;
    // The name must be longer than `start`, so a marker repeating the start's name opens a new
    // loop rather than ending this one.
    if (start.empty() || name.size() <= start.size() ||
        !equalnocase(name.substr(0, start.size()), start))
        return false;
    std::string_view rest = name.substr(start.size());
    // Separators between the start's name and the end word are dropped: "12 - x" leaves "x", as
    // "12end" leaves "end".
    while (!rest.empty() && (rest[0] == ' ' || rest[0] == '-' || rest[0] == '_'))
        rest.remove_prefix(1);
    return isendword(rest);
}

std::string joinwords(std::string_view a, std::string_view b, std::string_view sep) {
    // With either side empty there is no separator: ("Hi", "") gives "Hi".
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    return std::string(a) + std::string(sep) + std::string(b);
}

/// The index of the track named `name`, letter case ignored.
std::optional<size_t> findtrack(const std::vector<std::string>& names, std::string_view name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (equalnocase(names[i], trim(name))) return i;
    return std::nullopt;
}

std::string namelist(const std::vector<std::string>& names) {
    std::string out;
    // Gives "A", "B" with each name in quotes.
    for (const std::string& n : names) out += (out.empty() ? "\"" : ", \"") + n + "\"";
    return out;
}

bool holdscues(const sessiontrack& t, const sessionoptions& opt) {
    for (const sessionclip& c : t.clips)
        if ((opt.scenemarkers || !c.name.starts_with(scenemark)) && (opt.muted || !c.muted))
            return true;
    return false;
}

/// The marker tracks in the order they first appear.
std::vector<std::string> markertracknames(const std::vector<sessionmarker>& markers) {
    std::vector<std::string> names;
    for (const sessionmarker& m : markers)
        if (!findtrack(names, m.track)) names.push_back(m.track);
    return names;
}

/// Resolves the chosen names among `names`; an unknown name is the error.
std::optional<std::string> choose(const std::vector<std::string>& names,
                                  const std::vector<std::string>& wanted,
                                  std::vector<bool>& chosen) {
    // Reset to one flag per name; a name wanted twice simply sets its flag again.
    chosen.assign(names.size(), false);
    for (const std::string& w : wanted) {
        auto i = findtrack(names, w);
        if (!i)
            return "The session has no track named \"" + std::string(trim(w)) +
                   "\"; its tracks are " + namelist(names);
        chosen[*i] = true;
    }
    return std::nullopt;
}

void clipcues(const sessionfile& file, const std::vector<bool>& chosen, const sessionoptions& opt,
              sessionresult& out) {
    int32_t muted = 0;
    for (size_t i = 0; i < file.tracks.size(); ++i) {
        if (!chosen[i]) continue;
        const sessiontrack& track = file.tracks[i];
        // A chosen track is listed as taken even when none of its clips becomes a cue.
        out.taken.push_back(track.name);
        for (const sessionclip& clip : track.clips) {
            const bool scene = clip.name.starts_with(scenemark);
            if (scene && !opt.scenemarkers) continue;
            // Scene clips are dropped silently, but muted clips are counted for the warning below.
            if (clip.muted && !opt.muted) {
                ++muted;
                continue;
            }
            const taggedtext t = readtags(scene ? std::string_view(clip.name).substr(1)
                                                : std::string_view(clip.name));
            out.subframes += clip.subframes;
            cuedata q;
            q.qnum =
                !t.qn.empty() ? t.qn : nextcuenumber(out.cues.empty() ? "" : out.cues.back().qnum);
            q.qin = clip.start;
            q.qout = clip.end;
            // The character comes from the tags, or else from the track's name without its ".dup"
            // ending.
            q.qchar = !t.cn.empty() ? t.cn : trackcharacter(track.name);
            q.qline1 = t.text;
            q.qline2 = t.tags;
            out.cues.append(std::move(q));
        }
    }
    if (muted > 0)
        out.warnings.push_back(std::to_string(muted) +
                               (muted == 1 ? " muted clip" : " muted clips") + " left out");
}

} // namespace

bool issessionexport(std::string_view text) {
    // The byte-order mark is dropped first, so an export saved with one is still recognised.
    return withoutbom(text).starts_with(sessionkey);
}

std::string trackcharacter(std::string_view name) {
    name = trim(name);
    // rfind takes the last ".dup": "Anna.dup2" gives "Anna" and "A.dup1.dup2" gives "A.dup1". A
    // ".dup" at the start, with nothing after it, or followed by a non-digit leaves the name
    // whole.
    const size_t dup = name.rfind(".dup");
    if (dup == std::string_view::npos || dup == 0 || dup + 4 == name.size())
        return std::string(name);
    for (char c : name.substr(dup + 4))
        if (c < '0' || c > '9') return std::string(name);
    return std::string(name.substr(0, dup));
}

sessionfile parsesession(std::string_view text) {
    sessionfile f;
    if (!issessionexport(text)) {
        f.error = "The file is not a session text export: its first line is not \"" +
                  std::string(sessionkey) + "\"";
        return f;
    }
    sessionreader reader(f);
    const std::vector<std::string> lines = splitlines(withoutbom(text));
    bool inheader = true;
    std::string section;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const size_t lineno = i + 1;
        std::string heading = sectionname(line);
        if (!heading.empty()) {
            // The first heading ends the header, so endheader runs once, before any track or
            // marker line.
            if (inheader && !reader.endheader()) return f;
            inheader = false;
            section = heading;
            reader.section(std::move(heading));
            continue;
        }
        bool ok = true;
        // Lines of any section other than tracks and markers are ignored.
        if (inheader)
            reader.header(line);
        else if (section == tracksection)
            ok = reader.trackline(line, lineno);
        else if (section == markersection)
            ok = reader.markerline(line, lineno);
        if (!ok) return f;
    }
    // A file holding only a header still has that header checked.
    if (inheader && !reader.endheader()) return f;
    (void)reader.finish();
    return f;
}

std::vector<std::string> defaulttracks(const sessionfile& file) {
    std::vector<std::string> spotted, withclips;
    const sessionoptions plain;
    for (const sessiontrack& t : file.tracks) {
        // Spotted tracks are preferred; only when there are none do tracks with clips that pass
        // the default options stand in.
        if (t.spotted()) spotted.push_back(t.name);
        if (holdscues(t, plain)) withclips.push_back(t.name);
    }
    return spotted.empty() ? withclips : spotted;
}

std::vector<trackoffer> offertracks(const sessionfile& file,
                                    const std::vector<std::string>& ticked) {
    std::vector<trackoffer> offer;
    for (const sessiontrack& t : file.tracks) {
        // Tracks without clips are not offered. A track is ticked when `ticked` holds its name,
        // with letter case ignored.
        if (t.clips.empty()) continue;
        offer.push_back(
            {t.name, static_cast<int32_t>(t.clips.size()), findtrack(ticked, t.name).has_value()});
    }
    return offer;
}

cuelist markercues(const std::vector<sessionmarker>& markers, std::vector<std::string>& warnings) {
    cuelist cues;
    std::string_view startname; // the name of the marker that began the open loop
    for (const sessionmarker& m : markers) {
        // startname views the name of a marker in `markers`, which outlives the loop.
        const bool opens = !startname.empty();
        // Markers "12" at A and "12 end" at B give one cue, 12, from A to B.
        if (opens && endsloop(m.name, startname)) {
            cues.set(cues.size() - 1, &cuedata::qout, m.location);
            startname = {};
            continue;
        }
        // Reached only with no loop open, since an open loop is ended by any bare end word.
        if (isendword(m.name)) {
            warnings.push_back("The marker \"" + m.name + "\" on line " + std::to_string(m.line) +
                               " ends no loop; left out");
            startname = {};
            continue;
        }
        // A name that is itself a cue number becomes the number and adds no text or tags.
        const bool numbered = iscuenumber(m.name);
        const taggedtext name = readtags(numbered ? std::string_view{} : std::string_view(m.name));
        const taggedtext comments = readtags(m.comments);
        cuedata q;
        // A number in the comments beats one in the name.
        const std::string& qn = !comments.qn.empty() ? comments.qn : name.qn;
        q.qnum = numbered      ? m.name
                 : !qn.empty() ? qn
                               : nextcuenumber(cues.empty() ? "" : cues.back().qnum);
        q.qin = m.location;
        q.qchar = !comments.cn.empty() ? comments.cn : name.cn;
        q.qline1 = joinwords(name.text, comments.text, " - ");
        q.qline2 = joinwords(name.tags, comments.tags, " ");
        cues.append(std::move(q));
        // Every cue marker opens a loop. A loop that no later marker ends leaves that cue's out
        // time unset.
        startname = m.name;
    }
    return cues;
}

sessionresult sessioncues(const sessionfile& file, const sessionoptions& opt) {
    sessionresult out;
    // A parse error is passed on as the result's only content.
    if (!file.error.empty()) {
        out.error = file.error;
        return out;
    }
    out.rate = file.rate;
    out.tcformat = file.tcformat;
    out.starttc = file.starttc;

    bool clips = false;
    for (const sessiontrack& t : file.tracks) clips = clips || holdscues(t, opt);
    // Clips are used when any track holds one the options let through, or when there are no
    // markers at all. Otherwise the markers give the cues.
    if (clips || file.markers.empty()) {
        std::vector<std::string> names;
        for (const sessiontrack& t : file.tracks) names.push_back(t.name);
        std::vector<bool> chosen;
        // Explicit tracks when chosen, otherwise defaulttracks.
        if (auto err = choose(names, opt.tracks ? *opt.tracks : defaulttracks(file), chosen)) {
            out.error = *err;
            return out;
        }
        out.source = sessionsource::clips;
        clipcues(file, chosen, opt, out);
    } else {
        out.source = sessionsource::markers;
        std::vector<sessionmarker> taken = file.markers;
        if (opt.tracks) {
            // Choosing among marker tracks needs the export's track column.
            if (!file.markertracks) {
                out.error = "The session's markers are on no tracks to choose from";
                return out;
            }
            const std::vector<std::string> names = markertracknames(file.markers);
            std::vector<bool> chosen;
            if (auto err = choose(names, *opt.tracks, chosen)) {
                out.error = *err;
                return out;
            }
            std::erase_if(
                taken, [&](const sessionmarker& m) { return !chosen[*findtrack(names, m.track)]; });
            for (size_t i = 0; i < names.size(); ++i)
                if (chosen[i]) out.taken.push_back(names[i]);
        } else if (file.markertracks) {
            // Without a choice, every marker is taken and each of its tracks listed.
            out.taken = markertracknames(file.markers);
        }
        out.cues = markercues(taken, out.warnings);
        // Subframes are summed over every taken marker, loop ends included.
        for (const sessionmarker& m : taken) out.subframes += m.subframes;
    }
    // A session lists its clips track by track; the cues go in time order, as
    // the playback device meets them. Cues at the same time keep their order.
    const vxsr::tcstd std = vxsr::stdofrate(static_cast<int32_t>(file.rate));
    // Cues are compared by their frame count at the file's rate.
    out.cues.stablesort([std](const cuedata& a, const cuedata& b) {
        return vxsr::str2frms(a.qin, std) < vxsr::str2frms(b.qin, std);
    });
    if (out.cues.empty()) {
        out.error = out.source == sessionsource::clips
                        ? (file.tracks.empty() ? "The session export holds no tracks with clips"
                                               : "The chosen tracks hold no clips to import")
                        : "The chosen markers give no cues";
        // With no cues, only the error is reported, so `taken` and the warnings are dropped.
        out.taken.clear();
        out.warnings.clear();
        return out;
    }
    if (out.subframes > 0)
        out.warnings.push_back(std::to_string(out.subframes) +
                               (out.subframes == 1 ? " time was" : " times were") +
                               " written with subframes: each keeps the frame it falls in, the "
                               "subframes are dropped");
    if (out.starttc.empty()) {
        const std::string_view from = out.source == sessionsource::clips ? "clip" : "marker";
        const std::string said = "The session export names no start timecode: the start timecode ";
        if (!opt.start.empty()) {
            out.starttc = opt.start;
            out.warnings.push_back(said + "chosen, " + out.starttc + ", is kept");
        } else {
            // The hour the first cue falls in, as for a dialogue list.
            out.starttc =
                std::string(std::string_view(out.cues.front().qin).substr(0, 2)) + ":00:00:00";
            out.warnings.push_back(said + "is " + out.starttc + ", the hour of the first " +
                                   std::string(from));
        }
    }
    return out;
}

sessionresult readsession(std::string_view text, const sessionoptions& opt) {
    return sessioncues(parsesession(text), opt);
}

} // namespace tarvok
