#include "cli/jsonout.hpp"

#include "cli/choices.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace tarvokcli {

namespace {

// Keys in the order they are inserted, so the object reads as documented.
using ojson = nlohmann::ordered_json;

/// Spaces per nesting level.
constexpr int indentstep = 2;

/// The library's own text for a value. Texts are UTF-8 after every import; a
/// byte that is not is shown as U+FFFD rather than failing the whole output.
std::string dump(const ojson& j) {
    return j.dump(indentstep, ' ', false, ojson::error_handler_t::replace);
}

/// Appends a value's text, each line after its first indented by `pad`.
void appendindented(std::string& out, std::string_view text, std::string_view pad) {
    for (size_t nl = text.find('\n'); nl != std::string_view::npos; nl = text.find('\n')) {
        out.append(text.substr(0, nl + 1)).append(pad);
        text.remove_prefix(nl + 1);
    }
    out.append(text);
}

/// An object written member by member in exactly the layout the library gives
/// a whole object, so that its lists need not be made as values first. It
/// stands `depth` levels deep; it is not empty.
class jsonobject {
public:
    jsonobject(std::ostream& os, size_t depth)
        : os_(os), outer_(depth * indentstep, ' '), pad_(outer_ + std::string(indentstep, ' ')) {
        os_ << '{';
    }

    /// A member whose value is made whole.
    void member(std::string_view key, const ojson& value) {
        begin(key);
        std::string text;
        appendindented(text, dump(value), pad_);
        os_ << text;
    }

    /// A member whose value is an object, written by the caller through the
    /// object returned.
    jsonobject object(std::string_view key) {
        begin(key);
        return jsonobject(os_, pad_.size() / indentstep);
    }

    /// A member whose value is an array, made element by element.
    template <typename Range, typename ToJson>
    void array(std::string_view key, const Range& items, ToJson&& tojson) {
        begin(key);
        if (items.empty()) {
            os_ << "[]";
            return;
        }
        const std::string inner = pad_ + std::string(indentstep, ' ');
        std::string element = "[\n";
        bool first = true;
        for (const auto& item : items) {
            if (!first) element.append(",\n");
            first = false;
            element.append(inner);
            appendindented(element, dump(tojson(item)), inner);
            os_.write(element.data(), static_cast<std::streamsize>(element.size()));
            element.clear();
        }
        os_ << '\n' << pad_ << ']';
    }

    void close() { os_ << '\n' << outer_ << '}'; }

private:
    void begin(std::string_view key) {
        os_ << (first_ ? "\n" : ",\n") << pad_ << dump(ojson(key)) << ": ";
        first_ = false;
    }

    std::ostream& os_;
    std::string outer_; ///< the indent of the object's own braces
    std::string pad_;   ///< the indent of its members
    bool first_ = true;
};

/// One cue's object, its texts replaced cue by cue: the keys and the object
/// are made once for the whole list.
class cueobject {
public:
    cueobject() {
        for (const char* key : keys) obj_[key] = std::string();
        // Once every member is in: an insertion may move the members.
        for (size_t i = 0; i < keys.size(); ++i) texts_[i] = &obj_[keys[i]].get_ref<std::string&>();
    }
    const ojson& operator()(const tarvok::cuedata& q) {
        *texts_[0] = q.qnum;
        *texts_[1] = q.qin;
        *texts_[2] = q.qout;
        *texts_[3] = q.qchar;
        *texts_[4] = q.qline1;
        *texts_[5] = q.qline2;
        return obj_;
    }

private:
    static constexpr std::array<const char*, 6> keys = {"number",    "in",    "out",
                                                        "character", "line1", "line2"};
    ojson obj_;
    std::array<std::string*, keys.size()> texts_{};
};

/// What a spotting list's import took: a session's tracks (or its markers), a
/// CSV or TSV file's delimiter, header row and columns (from 1); the notes.
ojson spotjson(const tarvok::spotimport& spot) {
    ojson j;
    if (spot.kind == tarvok::doctype::session) {
        j["cues_from"] = spot.markers ? "markers" : "clips";
        j["tracks"] = spot.tracks;
    } else if (spot.kind == tarvok::doctype::markers) {
        j["format"] = tarvok::markerformatname(spot.listformat);
    } else if (spot.kind == tarvok::doctype::detx) {
        // The warnings alone.
    } else {
        j["delimiter"] = std::string(1, spot.delimiter);
        j["header"] = spot.header;
        ojson columns = ojson::object();
        for (size_t f = 0; f < tarvok::csvfieldcount; ++f)
            if (spot.columns.column[f])
                columns[std::string(tarvok::csvfieldnames[f])] = *spot.columns.column[f] + 1;
        j["columns"] = std::move(columns);
        if (spot.columns.numbers)
            j["numbers"] =
                *spot.columns.numbers == tarvok::numberunit::frames ? "frames" : "seconds";
    }
    j["warnings"] = spot.warnings;
    return j;
}

} // namespace

void writecuelistjson(std::ostream& os, const tarvok::document& doc, tarvok::doctype kind,
                      const std::optional<tarvok::analysis>& analysis,
                      const tarvok::midireport* midi, bool raw) {
    jsonobject top(os, 0);
    top.member("format", cuelistformat);
    top.member("version", cuelistversion);
    top.member("source", tarvok::doctypename(kind));
    top.member("encoding", doc.lastimport.encoding);
    if (kind == tarvok::doctype::srt || kind == tarvok::doctype::vtt)
        top.member("untimed_subtitles", doc.lastimport.untimed.size());
    top.member("rate", ratenames[static_cast<size_t>(doc.frmrate)]);
    top.member("start", doc.tcstart);
    if (analysis) {
        ojson a;
        a["layout"] = tarvok::cuelayoutname(analysis->qnum1st);
        a["first_row"] = analysis->q1start;
        a["last_row"] = analysis->q1end;
        a["outpoint_on_new_line"] = analysis->out2;
        // No separator when no timecode was found.
        a["separator"] =
            analysis->tcsep ? std::string(1, static_cast<char>(analysis->tcsep)) : std::string();
        // A table's columns and the page headers left out, when the list has them.
        if (!analysis->columns.empty()) {
            ojson columns = ojson::array();
            for (const tarvok::listcolumn& c : analysis->columns)
                columns.push_back(
                    {{"heading", c.heading}, {"kind", tarvok::columnkindname(c.kind)}});
            a["columns"] = std::move(columns);
        }
        const auto& furniture = analysis->furniture;
        const auto below = std::lower_bound(furniture.begin(), furniture.end(),
                                            static_cast<uint32_t>(analysis->q1start));
        if (below != furniture.end()) a["page_furniture"] = furniture.end() - below;
        top.member("analysis", a);
    } else {
        top.member("analysis", nullptr);
    }
    if (kind == tarvok::doctype::session || kind == tarvok::doctype::csv ||
        kind == tarvok::doctype::tsv || kind == tarvok::doctype::markers ||
        kind == tarvok::doctype::detx)
        top.member("import", spotjson(doc.lastspot));
    if (midi) {
        jsonobject m = top.object("midi");
        m.member("markers", midi->markers);
        m.member("notes", midi->notes);
        m.array("left_out", midi->leftout, [&](const tarvok::leftoutcue& l) {
            const tarvok::cuedata& q = doc.qarray.at(l.cue);
            ojson c;
            c["cue"] = l.cue;
            c["number"] = q.qnum;
            c["in"] = q.qin;
            c["track"] = tarvok::miditrackname(l.track);
            c["reason"] = tarvok::leftoutwords(l.reason);
            return c;
        });
        m.close();
    }
    if (raw) top.array("raw", doc.rawrows, [](std::string_view row) { return ojson(row); });
    top.array("cues", doc.qarray, cueobject());
    top.close();
    os << '\n';
}

} // namespace tarvokcli
