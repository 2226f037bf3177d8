/*
 * Reads a dubbing script into a timed list of cues. isdetx judges a text by its first element, and
 * readdetx parses it with pugixml and maps role ids to names. Each body "line" becomes a
 * scriptline through readline, while loops, shots, other elements, extra marks, colours and tracks
 * are tallied in a leftout. The header's rate and every mark's timecode go to chooserate before a
 * cuemaker times each line at the standard of the chosen rate. One unreadable time leaves only the
 * error; otherwise the tallies end as warnings.
 */
#include "import/detx.hpp"

#include "import/timetext.hpp"
#include "io/encoding.hpp"
#include "text/textutil.hpp"
#include "timecode/vxsr.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarvok {

namespace {

constexpr std::string_view rootname = "detx";

bool named(const pugi::xml_node& node, std::string_view name) {
    return std::string_view(node.name()) == name;
}

/// The 1-based line of the script where a node stands.
size_t lineof(std::string_view text, ptrdiff_t offset) {
    const auto end = static_cast<size_t>(std::max<ptrdiff_t>(offset, 0));
    const std::string_view before = text.substr(0, std::min(end, text.size()));
    return static_cast<size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
}

/// All the text a node holds, its children's included, in order.
void appendtext(const pugi::xml_node& node, std::string& out) {
    // Text and CDATA are taken as they stand and elements are walked into; comments and processing
    // instructions add nothing.
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
        else if (child.type() == pugi::node_element)
            appendtext(child, out);
    }
}

/// The rate the header names: an attribute or element named for the frame
/// rate, anywhere in it.
std::optional<rateentry> headerrate(const pugi::xml_node& header) {
    // Names are compared in lower case, so "FrameRate" and "FPS" both match.
    const auto israte = [](std::string_view name) {
        const std::string n = asciilower(name);
        return n == "framerate" || n == "frame_rate" || n == "fps" || n == "rate" ||
               n == "timebase";
    };
    for (const pugi::xml_node& node : header.children()) {
        if (node.type() != pugi::node_element) continue;
        // A node's attributes are tried before its own name, then its children depth-first; the
        // first readable rate wins, and a rate-named value that rateofformat refuses only lets the
        // search go on.
        for (const pugi::xml_attribute& a : node.attributes())
            if (israte(a.name()))
                if (auto r = rateofformat(a.value())) return r;
        if (israte(node.name()))
            if (auto r = rateofformat(node.text().get())) return r;
        if (auto r = headerrate(node)) return r;
    }
    return std::nullopt;
}

/// One line of the script as read.
struct scriptline {
    std::string role;
    // These views point into the parsed document's strings, so a scriptline must not outlive the
    // pugi::xml_document it was read from.
    std::vector<std::string_view> marks; ///< the lip-sync marks' timecodes in order
    std::optional<size_t> in;            ///< the mark that opens the line
    std::optional<size_t> out;           ///< the mark that closes it
    std::string text;
    size_t line = 0;
    bool track = false; ///< the line names a track
};

/// What the cues leave out of the script.
struct leftout {
    size_t loops = 0;
    size_t shots = 0;
    size_t others = 0; ///< other elements of the body
    size_t marks = 0;  ///< lip-sync marks between a line's in and out
    bool colours = false;
    bool tracks = false;
    std::vector<size_t> untimed; ///< lines of the script whose cues have no times
};

std::string count(size_t n, std::string_view one, std::string_view many) {
    // "1 loop" for one, "3 loops" for three.
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

/// "a, b and c".
std::string listed(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i)
        out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return out;
}

scriptline readline(const pugi::xml_node& node, std::string_view text) {
    scriptline l;
    l.role = node.attribute("role").value();
    l.track = !node.attribute("track").empty();
    l.line = lineof(text, node.offset_debug());
    for (const pugi::xml_node& child : node.children()) {
        if (named(child, "lipsync")) {
            const std::string_view type = child.attribute("type").value();
            // The index is taken before the push, so `in` and `out` index `marks`.
            const size_t at = l.marks.size();
            l.marks.emplace_back(child.attribute("timecode").value());
            // The first mark of an "in..." kind opens the line, and the last of an "out..." kind
            // closes it.
            if (type.starts_with("in") && !l.in) l.in = at;
            if (type.starts_with("out")) l.out = at;
        } else if (named(child, "text")) {
            appendtext(child, l.text);
        }
    }
    if (!l.marks.empty()) {
        // Without typed marks, a line with marks x, y, z runs from x (0) to z (2); a single mark
        // gives an in time only.
        if (!l.in) l.in = 0;
        if (!l.out && l.marks.size() > 1) l.out = l.marks.size() - 1;
    }
    return l;
}

/// Builds the cues at one standard: every cue of the script is made here.
class cuemaker {
public:
    cuemaker(timedlist& out, vxsr::tcstd std) : out_(out), std_(std) {}

    bool add(const scriptline& l, const std::map<std::string, std::string, std::less<>>& roles) {
        cuedata q;
        // Numbered from the cues already made, so the cues run 1, 2, 3 in the script's order.
        q.qnum = std::to_string(out_.cues.size() + 1);
        if (l.in) {
            auto in = time(l.marks[*l.in], l.line);
            if (!in) return false;
            q.qin = *in;
        }
        // An out that is the in mark itself gives no out time.
        if (l.out && l.out != l.in) {
            auto o = time(l.marks[*l.out], l.line);
            if (!o) return false;
            q.qout = *o;
        }
        const auto role = roles.find(l.role);
        // A role id the roles section does not list stands as its own name.
        q.qchar = role != roles.end() ? role->second : squeezewhite(l.role);
        const size_t brk = l.text.find('\n');
        q.qline1 = squeezewhite(std::string_view(l.text).substr(0, brk));
        if (brk != std::string::npos) q.qline2 = squeezewhite(std::string_view(l.text).substr(brk));
        out_.cues.append(std::move(q));
        return true;
    }

private:
    std::optional<std::string> time(std::string_view tc, size_t line) {
        if (auto read = readtimecode(tc, std_)) return read;
        // The message names the trimmed timecode, the script's line and the rate it was read at.
        out_.error = "\"" + std::string(trim(tc)) + "\" on line " + std::to_string(line) +
                     " of the dubbing script is not a timecode at " +
                     std::string(ratename(out_.rate));
        return std::nullopt;
    }

    timedlist& out_;
    vxsr::tcstd std_;
};

} // namespace

bool isdetx(std::string_view head) {
    // "<?" declarations and "<!" comments or document types are passed over, and the first other
    // tag decides: "<detx>" and "<detx/>" pass, "<detxml>" fails, and "<detx" at the very end of
    // the head fails since nothing follows it.
    head = withoutbom(head);
    // The first element after the declaration, comments and document type.
    for (size_t at = head.find('<'); at != std::string_view::npos; at = head.find('<', at + 1)) {
        const std::string_view rest = head.substr(at + 1);
        if (rest.starts_with('?') || rest.starts_with('!')) continue;
        if (!rest.starts_with(rootname)) return false;
        const std::string_view after = rest.substr(rootname.size());
        return !after.empty() && (iswhite(after[0]) || after[0] == '>' || after[0] == '/');
    }
    return false;
}

timedlist readdetx(std::string_view text, rateentry current) {
    timedlist out;
    out.rate = current;
    text = withoutbom(text);
    pugi::xml_document doc;
    // The text is UTF-8 whatever the declaration says: it was decoded so.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        out.error =
            "The dubbing script is not well-formed XML: " + std::string(parsed.description()) +
            " on line " + std::to_string(lineof(text, parsed.offset));
        return out;
    }
    const pugi::xml_node root = doc.document_element();
    if (!named(root, rootname)) {
        out.error = "The file is not a dubbing script: its XML root element is not \"detx\"";
        return out;
    }

    leftout left;
    std::map<std::string, std::string, std::less<>> roles;
    // A repeated id keeps the last role's name, and a role with no name is called by its id.
    for (const pugi::xml_node& role : root.child("roles").children("role")) {
        const std::string id = role.attribute("id").value();
        const std::string name = squeezewhite(role.attribute("name").value());
        roles[id] = name.empty() ? squeezewhite(id) : name;
        left.colours = left.colours || !std::string_view(role.attribute("color").value()).empty();
    }

    std::vector<scriptline> lines;
    std::vector<std::string_view> marks;
    for (const pugi::xml_node& node : root.child("body").children()) {
        // Text and comments in the body are neither lines nor counted as left out.
        if (node.type() != pugi::node_element) continue;
        if (named(node, "line")) {
            scriptline l = readline(node, text);
            left.tracks = left.tracks || l.track;
            // Marks past the in and the out are left out: a line with 5 marks leaves 3.
            if (l.marks.size() > 2) left.marks += l.marks.size() - 2;
            // `in` is unset only on a line without marks, whose cue will have no times.
            if (!l.in) left.untimed.push_back(l.line);
            marks.insert(marks.end(), l.marks.begin(), l.marks.end());
            lines.push_back(std::move(l));
        } else if (named(node, "loop")) {
            ++left.loops;
        } else if (named(node, "shot")) {
            ++left.shots;
        } else {
            ++left.others;
        }
    }
    if (lines.empty()) {
        out.error = "The dubbing script holds no line";
        return out;
    }

    // The cues are timed at whatever `out.rate` holds after this, so the rate is chosen before the
    // cuemaker is built.
    out.chooserate(headerrate(root.child("header")), marks, current, "The dubbing script");

    cuemaker make(out, vxsr::stdofrate(static_cast<int32_t>(out.rate)));
    out.cues.reserve(lines.size());
    for (const scriptline& l : lines) {
        // The first time that cannot be read ends the import: cues and any warnings made so far
        // go, and only the error the cuemaker wrote stays.
        if (!make.add(l, roles)) {
            out.cues.clear();
            out.warnings.clear();
            return out;
        }
    }

    // For 2 loops, 1 shot and coloured roles the warning reads "Not kept in the cues: 2 loops, 1
    // shot and the roles' colours".
    std::vector<std::string> parts;
    if (left.loops > 0) parts.push_back(count(left.loops, "loop", "loops"));
    if (left.shots > 0) parts.push_back(count(left.shots, "shot", "shots"));
    if (left.others > 0) parts.push_back(count(left.others, "other mark", "other marks"));
    if (left.marks > 0)
        parts.push_back(
            count(left.marks, "lip-sync mark inside a line", "lip-sync marks inside lines"));
    if (left.colours) parts.emplace_back("the roles' colours");
    if (left.tracks) parts.emplace_back("the lines' tracks");
    if (!parts.empty()) out.warnings.push_back("Not kept in the cues: " + listed(parts));
    if (!left.untimed.empty())
        out.warnings.push_back(
            count(left.untimed.size(), "line has", "lines have") +
            " no lip-sync mark: " + (left.untimed.size() == 1 ? "its cue has" : "their cues have") +
            " no times (line " + linelist(left.untimed) + ")");
    return out;
}

} // namespace tarvok
