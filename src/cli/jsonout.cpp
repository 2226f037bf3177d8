#include "cli/jsonout.hpp"

#include <nlohmann/json.hpp>

namespace tarvokcli {

namespace {

/// What a spotting list's import took: a session's tracks (or its markers), a
/// CSV or TSV file's delimiter, header row and columns (from 1); the notes.
nlohmann::ordered_json spotjson(const tarvok::spotimport& spot) {
    nlohmann::ordered_json j;
    if (spot.kind == tarvok::doctype::session) {
        j["cues_from"] = spot.markers ? "markers" : "clips";
        j["tracks"] = spot.tracks;
    } else {
        j["delimiter"] = std::string(1, spot.delimiter);
        j["header"] = spot.header;
        nlohmann::ordered_json columns = nlohmann::ordered_json::object();
        for (size_t f = 0; f < tarvok::csvfieldcount; ++f)
            if (spot.columns.column[f])
                columns[std::string(tarvok::csvfieldnames[f])] = *spot.columns.column[f] + 1;
        j["columns"] = std::move(columns);
    }
    j["warnings"] = spot.warnings;
    return j;
}

} // namespace

std::string cuelistjson(const tarvok::document& doc, tarvok::doctype kind,
                        const std::optional<tarvok::analysis>& analysis,
                        const tarvok::midireport* midi, bool raw) {
    // Keys in the order they are inserted, so the object reads as documented.
    nlohmann::ordered_json j;
    j["source"] = tarvok::doctypename(kind);
    j["encoding"] = doc.lastimport.encoding;
    if (kind == tarvok::doctype::srt || kind == tarvok::doctype::vtt)
        j["untimed_subtitles"] = doc.lastimport.untimed.size();
    j["rate"] = tarvok::frmratenames[static_cast<size_t>(doc.frmrate)];
    j["start"] = doc.tcstart;
    if (analysis) {
        nlohmann::ordered_json a;
        a["layout"] = analysis->qnum1st;
        a["first_row"] = analysis->q1start;
        a["last_row"] = analysis->q1end;
        a["outpoint_on_new_line"] = analysis->out2;
        // No separator when no timecode was found.
        a["separator"] =
            analysis->tcsep ? std::string(1, static_cast<char>(analysis->tcsep)) : std::string();
        j["analysis"] = std::move(a);
    } else {
        j["analysis"] = nullptr;
    }
    if (kind == tarvok::doctype::session || kind == tarvok::doctype::csv ||
        kind == tarvok::doctype::tsv)
        j["import"] = spotjson(doc.lastspot);
    if (midi) {
        nlohmann::ordered_json m;
        m["markers"] = midi->markers;
        m["notes"] = midi->notes;
        nlohmann::ordered_json left = nlohmann::ordered_json::array();
        for (const tarvok::leftoutcue& l : midi->leftout) {
            const tarvok::cuedata& q = doc.qarray.at(l.cue);
            nlohmann::ordered_json c;
            c["cue"] = l.cue;
            c["number"] = q.qnum;
            c["in"] = q.qin;
            c["track"] = tarvok::miditrackname(l.track);
            c["reason"] = tarvok::leftoutwords(l.reason);
            left.push_back(std::move(c));
        }
        m["left_out"] = std::move(left);
        j["midi"] = std::move(m);
    }
    if (raw) j["raw"] = doc.rawrows;
    nlohmann::ordered_json cues = nlohmann::ordered_json::array();
    for (const tarvok::cuedata& q : doc.qarray) {
        nlohmann::ordered_json c;
        c["number"] = q.qnum;
        c["in"] = q.qin;
        c["out"] = q.qout;
        c["character"] = q.qchar;
        c["line1"] = q.qline1;
        c["line2"] = q.qline2;
        cues.push_back(std::move(c));
    }
    j["cues"] = std::move(cues);
    // Texts are UTF-8 after every import; a byte that is not is shown as U+FFFD
    // rather than failing the whole output.
    return j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

} // namespace tarvokcli
