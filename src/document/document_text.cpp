// The document's text intake, first-block analysis and Build.
#include "document/document.hpp"
#include "import/listrate.hpp"
#include "import/parser.hpp"
#include "import/textintake.hpp"
#include "io/fileio.hpp"
#include "io/outofmemory.hpp"
#include "io/textdecode.hpp"
#include "text/textutil.hpp"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <utility>
#include <vector>

namespace tarvok {

namespace {

/// More items than this are not named in a message.
constexpr size_t nameditems = 10;

/// "a, b, c", the items past the first `nameditems` left out as "...".
std::string namelist(const std::vector<std::string_view>& items) {
    std::string list;
    for (size_t i = 0; i < items.size() && i < nameditems; ++i)
        list += (i == 0 ? "" : ", ") + std::string(items[i]);
    if (items.size() > nameditems) list += ", ...";
    return list;
}

/// "1 cue has" or "3 cues have".
std::string cueshave(size_t n) {
    return std::to_string(n) + (n == 1 ? " cue has" : " cues have");
}

/// Whether cue number `b` rises from `a`: shorter first, then by the
/// characters. Numbers that rise from cue to cue, as most lists are
/// numbered, are all different, which one pass tells.
bool rises(std::string_view a, std::string_view b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

/// The cue numbers that stand on more than one cue, in the order of their
/// second use.
std::vector<std::string_view> repeatednumbers(const cuelist& cues) {
    std::vector<std::string_view> nums;
    nums.reserve(cues.size());
    for (const cuedata& q : cues)
        if (!q.qnum.empty()) nums.push_back(q.qnum);
    std::vector<size_t> order(nums.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return nums[a] < nums[b]; });
    std::vector<std::pair<size_t, std::string_view>> seconds;
    for (size_t i = 1; i < order.size(); ++i)
        if (nums[order[i]] == nums[order[i - 1]] && (i < 2 || nums[order[i - 2]] != nums[order[i]]))
            seconds.emplace_back(order[i], nums[order[i]]);
    std::sort(seconds.begin(), seconds.end());
    std::vector<std::string_view> repeated;
    repeated.reserve(seconds.size());
    for (const auto& s : seconds) repeated.push_back(s.second);
    return repeated;
}

} // namespace

std::optional<fileerror> document::readtextfile(const std::string& path, std::string& bytes,
                                                std::string& storage, decodedview& text) const {
    if (auto err = readfile(path, bytes, input)) return err;
    // One look at the bytes: ASCII needs no decoding, and text viewed in
    // them no second look for NUL.
    const textbytes seen = lookat(bytes);
    if (const std::string_view asis = takenasis(bytes, seen, encodingchoice()); !asis.empty()) {
        text = {bytes, std::string(asis)};
        return std::nullopt;
    }
    text = decodebytes(bytes, encodingchoice(), storage);
    const bool converted = !storage.empty() && text.text.data() == storage.data();
    if (auto problem = decodedproblem(text.text, converted, seen)) return fileerror{path, *problem};
    return std::nullopt;
}

std::optional<fileerror> document::VXimport(const std::string& path) {
    return guardmemory(path, "import the file", [&]() -> std::optional<fileerror> {
        std::string bytes;
        if (auto err = readfile(path, bytes, input)) return err;
        textintake in = intaketext(std::move(bytes), encodingchoice());
        if (in.problem) return fileerror{path, *in.problem};
        takeinrows(std::filesystem::path(path).filename().string(), std::move(in.rows),
                   in.encoding);
        sourcepath = path;
        lastsource = {path, doctype::text, {}, {}};
        return std::nullopt;
    });
}

void document::VXimporttext(std::string_view name, std::string_view bytes) {
    std::string storage;
    const decodedview text = decodebytes(bytes, encodingchoice(), storage);
    takeintext(name, kepttext::copy(text.text), text.encoding);
    lastsource = {};
}

void document::takeintext(std::string_view name, const kepttext& text, std::string_view encoding) {
    takeinrows(name, rawlines(text), encoding);
}

void document::takeinrows(std::string_view name, rowlist rows, std::string_view encoding) {
    // Everything that allocates is done before the document changes.
    docparts before = importparts();
    rowselection sel;
    sel.resize(rows.size());
    analysis found = parse;
    found.q1start = 0;
    std::optional<std::string> start = analyse(rows, found);
    // A list that names its frame rate sets the choice: the user has made
    // none for this list yet.
    const std::optional<listrate> rate =
        start ? findlistrate(rows, found.q1start, found.furniture, found.tcsep) : std::nullopt;
    std::string newname(name);
    std::string newsource(name);
    std::string newtitle = "Cue List - " + newname;
    // A dialogue list's rows that are subtitles ask for the subtitle import.
    const std::string head =
        rows.empty() ? std::string()
                     : std::string(rows[0]) + "\n" + std::string(rows.size() > 1 ? rows[1] : "");
    importnotes notes{std::string(encoding), {}, rate ? rate->because : std::string(), 0,
                      subtitlesin(head)};

    fname = std::move(newname);
    source = std::move(newsource);
    sourcepath.clear();
    title = std::move(newtitle);
    qarray.clear();
    Newlist();
    rawrows = std::move(rows);
    rawsel = std::move(sel);
    lastimport = std::move(notes);
    parse = found;
    if (start) {
        tcstart = std::move(*start);
        rawsel.add(static_cast<size_t>(parse.q1start));
    }
    if (rate) setfrmrate(rate->index);
    recordimport(std::move(before), {});
}

void document::rawlb_CellClick(int32_t row) {
    if (row < 0 || static_cast<size_t>(row) >= rawrows.size()) return;
    parse.q1start = row;
    initialparse();
    // The list's own handling of a plain click: the clicked row alone is selected.
    rawsel.selectonly(static_cast<size_t>(row));
}

void document::rawlb_MouseDrag(int32_t row) {
    if (row >= 0) rawsel.add(static_cast<size_t>(row));
}

void document::setcuelen(int32_t index) {
    cfg.putint("cuelen", index);
}

void document::cuelen_Action(int32_t index) {
    setcuelen(index);
    if (!finit) initialparse();
}

bool document::Findtc(std::string_view line) {
    auto style = tarvok::Findtc(line);
    if (!style) return false;
    parse.tcformat = style->format;
    parse.tcsep = style->sep;
    return true;
}

std::optional<std::string> document::analyse(const rowlist& rows, analysis& found) const {
    const auto starttc = tarvok::initialparse(rows, cfg.getint("cuelen"), found);
    if (!starttc) return std::nullopt;
    return starttext(fzero ? std::string_view("00:00:00:00") : std::string_view(*starttc));
}

void document::initialparse() {
    analysis found = parse;
    std::optional<std::string> start = analyse(rawrows, found);
    parse = found;
    if (!start) return;
    tcstart = std::move(*start);
    rawsel.add(static_cast<size_t>(parse.q1start));
}

bool document::parselist(const progress& report) {
    docparts before = listparts();
    if (history.enabled) before.raw = rawpart{rawrows, rawsel, fname, parse};
    // The Build reads one blank row past the last; it stays only when the Build succeeds.
    rawrows.emplace_back(" ");
    bool appended = false;
    const auto takeback = [&] {
        rawrows.pop_back();
        if (appended) rawsel.removelast();
    };
    std::optional<cuelist> list;
    std::optional<cuelist> all;
    size_t from = 0;
    analysis layout = parse;
    skippedrows skipped;
    try {
        rawsel.append();
        appended = true;
        const int64_t first = rawsel.first();
        from = first < 0 ? rawrows.size() : static_cast<size_t>(first);
        layout.q1start = static_cast<int32_t>(from);
        const int32_t len = cfg.getint("cuelen");
        list = tarvok::parselist(rawrows, from, layout, buildopts, len, report, &skipped);
        // A start below the first row leaves the rows above out: when one of
        // them holds a timecode, a Build of every row tells whether cues are
        // lost with them (heading rows alone cost no second Build).
        const auto timed = [&] {
            for (size_t i = 0; i < from; ++i)
                if (tarvok::Findtc(rawrows[i])) return true;
            return false;
        };
        if (list && from > 0 && from < rawrows.size() && timed()) {
            analysis top = parse;
            top.q1start = 0;
            all = tarvok::parselist(rawrows, 0, top, buildopts, len, report);
            if (!all) list.reset();
        }
    } catch (...) {
        takeback();
        throw;
    }
    if (!list) {
        takeback();
        return false;
    }
    parse = layout;
    lastbuild = skipped;
    leftout = {};
    if (all && all->size() > list->size()) {
        const size_t lost = all->size() - list->size();
        qarray = std::move(*all);
        Newlist();
        record("Build", std::move(before), true);
        docparts whole = listparts();
        qarray = std::move(*list);
        Newlist();
        record(std::string(leftoutstep), std::move(whole), true);
        leftout = {from, lost, content_};
        return true;
    }
    qarray = std::move(*list);
    Newlist();
    record("Build", std::move(before), true);
    return true;
}

std::vector<std::string> document::analysisnotes() const {
    std::vector<std::string> notes;
    if (!parse.columns.empty()) {
        std::string names;
        for (const listcolumn& c : parse.columns)
            names += (names.empty() ? "" : ", ") + std::string(columnname(c));
        notes.push_back("columns found: " + std::to_string(parse.columns.size()) + " (" + names +
                        ")");
    }
    return notes;
}

std::vector<std::string> document::buildwarnings() const {
    std::vector<std::string> said;
    if (parse.out2 && parse.out2second)
        said.emplace_back("\"Outpoint on new line\" is ticked: the first cue has an in time "
                          "only, and the second cue's out time stands on a row of its own");
    const auto furniture = static_cast<size_t>(
        parse.furniture.end() - std::lower_bound(parse.furniture.begin(), parse.furniture.end(),
                                                 static_cast<uint32_t>(parse.q1start)));
    if (furniture > 0)
        said.push_back(std::to_string(furniture) +
                       (furniture == 1 ? " row of a page header or footer was"
                                       : " rows of page headers and footers were") +
                       " left out");
    if (!lastimport.ratefrom.empty())
        said.push_back("frame rate set to " + std::string(frmratenames[static_cast<size_t>(frmrate)]) +
                       ", as the list names it: " + lastimport.ratefrom);
    // Frames the rate does not have (a list at another rate, or a
    // misprint), cues without an in time and numbers that do not rise, in
    // one walk over the cues.
    const int32_t fps = framesofrate(frmrate);
    const auto framesover = [fps](std::string_view tc) {
        tc = trim(tc);
        return tc.size() >= 2 && isdigitchar(tc[tc.size() - 2]) && isdigitchar(tc.back()) &&
               (tc[tc.size() - 2] - '0') * 10 + (tc.back() - '0') >= fps;
    };
    std::vector<std::string_view> over;
    std::vector<std::string_view> untimed;
    bool rising = true;
    std::string_view lastnum;
    for (const cuedata& q : qarray) {
        const std::string_view in = q.qin;
        const std::string_view num = q.qnum;
        if (framesover(in) || framesover(q.qout)) over.push_back(num);
        if (trim(in).empty()) untimed.push_back(num);
        if (!num.empty()) {
            rising = rising && (lastnum.empty() || rises(lastnum, num));
            lastnum = num;
        }
    }
    if (!over.empty())
        said.push_back(cueshave(over.size()) + " frames not below the frame rate (" +
                       std::string(frmratenames[static_cast<size_t>(frmrate)]) +
                       "): " + namelist(over));
    if (!untimed.empty())
        said.push_back(cueshave(untimed.size()) + " no in time: " + namelist(untimed));
    const std::vector<std::string_view> repeated =
        rising ? std::vector<std::string_view>{} : repeatednumbers(qarray);
    if (!repeated.empty())
        said.push_back(std::to_string(repeated.size()) +
                       (repeated.size() == 1 ? " cue number stands" : " cue numbers stand") +
                       " on more than one cue: " + namelist(repeated));
    return said;
}

bool document::buildall() {
    if (!leftoutshown() || history.undoname() != leftoutstep) return false;
    return undo();
}

bool document::kok_Action(const progress& report) {
    if (!parselist(report)) return false;
    page = page_cuelist;
    kparsevisible = true;
    return true;
}

} // namespace tarvok
