#include "output/midifile.hpp"

#include "output/blockout.hpp"

#include "text/textutil.hpp"
#include "timecode/vxsr.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <string_view>

namespace tarvok {

namespace {

int32_t clampindex(int32_t frmrate) {
    return std::clamp(frmrate, 0, 7);
}

/// The first cue index to write: a negative index counts as 0.
size_t firstindex(int32_t first) {
    return first < 0 ? 0 : static_cast<size_t>(first);
}

/// A sink that keeps no bytes and counts them: a file is measured by
/// composing it.
struct bytecount {
    uint64_t written = 0;
    uint32_t ticks100frm = 76800;
    uint8_t midistd = 0x20;

    void write8(uint8_t) { ++written; }
    void writebytes(std::string_view s) { written += s.size(); }
};

/// The block sink with the settings the events read.
struct midiblock : blockout {
    using blockout::blockout;
    uint32_t ticks100frm = 76800;
    uint8_t midistd = 0x20;
};

/// The sink's settings for a job.
template <class out> void setup(out& w, const midijob& job) {
    w.midistd = job.midistd.value_or(midistdof(job.frmrate));
    w.ticks100frm = ticks100frmof(job.frmrate);
}

/// The header chunk: format 1, the number of tracks, 9600 ticks per quarter note.
template <class out> void header(out& w, const midijob& job) {
    midievents::put32(w, 0x4D546864); // "MThd"
    midievents::put32(w, 6);
    midievents::put16(w, 1);                    // format 1
    midievents::put16(w, job.midinote ? 2 : 1); // tracks
    midievents::put16(w, 9600);                 // ticks per quarter note
}

/// Bytes of the file's header chunk, and of a track chunk's "MTrk" and length.
constexpr uint64_t headerbytes = 14;
constexpr uint64_t chunkheadbytes = 8;

/// What both tracks' events share: the sink, the start timecode's frames,
/// the report, and the end of the track.
template <class out> class trackevents {
public:
    void end() {
        w_.write8(0);
        midievents::eot(w_);
    }

protected:
    trackevents(out& w, std::string_view tcstart, vxsr::tcstd std, midireport& report)
        : w_(w), report_(report), start_(vxsr::str2frms(tcstart, std)) {}

    out& w_;
    midireport& report_;
    int32_t start_;
};

/// The marker track's events, cue by cue: the head when made, then a marker
/// for each cue in time order from the start timecode on, then the end.
template <class out> class markertrack : public trackevents<out> {
    using base = trackevents<out>;
    using base::report_;
    using base::start_;
    using base::w_;

public:
    markertrack(out& w, std::string_view tcstart, vxsr::tcstd std, midireport& report)
        : base(w, tcstart, std, report), last_(start_) {
        midievents::smpte(w_, tcstart);
        w_.write8(0);
        midievents::tempo(w_);
        w_.write8(0);
        midievents::meta(w_, midievents::metatype::marker, tcstart);
    }

    /// A cue whose trimmed in time `in` is not empty and counts `f` frames.
    void cue(size_t i, const cuedata& q, std::string_view in, int32_t f) {
        ++report_.timed;
        // A cue before the running position is left out; the markers go on.
        if (f < last_) {
            report_.leftout.push_back(
                {i, miditrack::markers,
                 f < start_ ? leftoutreason::beforestart : leftoutreason::outoforder});
            return;
        }
        midievents::mdiff(w_, f - last_);
        last_ = f;
        midievents::meta(w_, midievents::metatype::marker, q.qnum.view(), std::string_view(" - "),
                         in);
        ++report_.markers;
    }

private:
    int32_t last_;
};

/// The cue note track's events, cue by cue: the head when made, then a lyric
/// and a note for each cue in time order, then the end.
template <class out> class notetrack : public trackevents<out> {
    using base = trackevents<out>;
    using base::report_;
    using base::start_;
    using base::w_;

public:
    notetrack(out& w, std::string_view tcstart, vxsr::tcstd std, midireport& report)
        : base(w, tcstart, std, report), pos_(start_), lastnote_(start_) {
        midievents::meta(w_, midievents::metatype::trackname, cuetrackname);
        w_.write8(0);
        midievents::meta(w_, midievents::metatype::text, cuetrackname);
        w_.write8(0);
        midievents::meta(w_, midievents::metatype::instrument, cueinstrument);
    }

    /// A cue whose trimmed in time `in` is not empty and counts `v` frames.
    void cue(size_t i, const cuedata&, std::string_view in, int32_t v) {
        // A cue that starts before the previous note has ended is left out;
        // the notes go on with the later cues.
        if (v < pos_) {
            const leftoutreason why = v < start_       ? leftoutreason::beforestart
                                      : v >= lastnote_ ? leftoutreason::tooclose
                                                       : leftoutreason::outoforder;
            report_.leftout.push_back({i, miditrack::notes, why});
            return;
        }
        midievents::mdiff(w_, static_cast<int32_t>(v - pos_));
        midievents::meta(w_, midievents::metatype::lyric, in);
        w_.write8(0);
        lastnote_ = v;
        pos_ = static_cast<int64_t>(v) + midievents::note(w_, cuenote);
        ++report_.notes;
    }

private:
    int64_t pos_;
    int64_t lastnote_; ///< where the previous note began
};

/// How many cues ahead a walk asks for the in times it will read.
constexpr size_t lookahead = 16;

/// Calls `f(i, q, in, frames)` for every cue from `first` on that has an in
/// time, with the trimmed in time and its frames: read once for all tracks.
template <class F>
void eachtimedcue(const cuelist& qarray, int32_t first, vxsr::tcstd std, F&& f) {
    const size_t n = qarray.size();
    for (size_t i = firstindex(first); i < n; ++i) {
        // The walk waits on memory more than it computes: the cues ahead
        // and the in times of the nearer ones are asked for early.
        if (i + 2 * lookahead < n) __builtin_prefetch(&qarray[i + 2 * lookahead]);
        if (i + lookahead < n) __builtin_prefetch(qarray[i + lookahead].qin.data());
        const cuedata& q = qarray[i];
        const std::string_view in = trim(q.qin);
        if (!in.empty()) f(i, q, in, vxsr::str2frms(in, std));
    }
}

/// A track's events for every cue from `first` on, after its leading delta 00.
template <template <class> class track, class out>
void writetrack(out& w, const cuelist& qarray, std::string_view tcstart, int32_t first,
                vxsr::tcstd std, midireport& report) {
    track<out> t(w, tcstart, std, report);
    eachtimedcue(
        qarray, first, std,
        [&](size_t i, const cuedata& q, std::string_view in, int32_t f) { t.cue(i, q, in, f); });
    t.end();
}

/// A track's chunk from a plan: "MTrk", the measured length, the leading
/// delta 00 and the events. Content that does not match the length (the list
/// changed since it was measured) fails the sink's stream.
void chunk(midiblock& w, const cuelist& qarray, const midiplan& plan, miditrack track) {
    const midijob& job = plan.job;
    const vxsr::tcstd std = vxsr::stdofrate(job.frmrate);
    const size_t index = track == miditrack::markers ? 0 : 1;
    const uint32_t known = index < plan.tracklengths.size() ? plan.tracklengths[index] : 0;
    midievents::put32(w, 0x4D54726B); // "MTrk"
    midievents::put32(w, known);
    const uint64_t before = w.written();
    w.write8(0);
    midireport report;
    if (track == miditrack::markers)
        writetrack<markertrack>(w, qarray, job.tcstart, job.first, std, report);
    else
        writetrack<notetrack>(w, qarray, job.tcstart, job.first, std, report);
    if (w.written() - before != known) w.fail();
}

/// The whole file through a writer on a seekable stream, whose settings are made here.
midireport composefile(midiwriter& w, const cuelist& qarray, const midijob& job) {
    midireport report;
    const vxsr::tcstd std = vxsr::stdofrate(job.frmrate);
    setup(w, job);
    header(w, job);
    w.Writemtrack(
        [&](midiwriter& m) { Writetrack1(m, qarray, job.tcstart, job.first, std, report); });
    report.notetrack = job.midinote;
    if (job.midinote)
        w.Writemtrack(
            [&](midiwriter& m) { Writetrack2(m, qarray, job.tcstart, job.first, std, report); });
    return report;
}

} // namespace

uint32_t ticks100frmof(int32_t frmrate) {
    return ticks100frmtable[static_cast<size_t>(clampindex(frmrate))];
}

uint8_t midistdof(int32_t frmrate) {
    return midistdtable[static_cast<size_t>(vxsr::stdofrate(frmrate))];
}

std::string_view miditrackname(miditrack track) {
    return track == miditrack::markers ? "markers" : "notes";
}

std::string leftoutwords(leftoutreason reason) {
    switch (reason) {
    case leftoutreason::beforestart:
        return "before the start timecode";
    case leftoutreason::outoforder:
        return "out of time order";
    case leftoutreason::tooclose:
        return "less than " + std::to_string(notelength) + " frames after the previous note";
    }
    return {};
}

std::vector<std::string> leftoutlines(const midireport& report, const cuelist& qarray,
                                      size_t shown) {
    std::vector<std::string> lines;
    if (report.leftout.empty()) return lines;
    std::string head = "The MIDI file has markers for " + std::to_string(report.markers);
    if (report.notetrack) head += " and notes for " + std::to_string(report.notes);
    lines.push_back(head + " of the " + std::to_string(report.timed) +
                    " cues with an in time; left out:");
    // One line a cue, in the list's order, whatever it lost: its marker, its
    // note or both; what is not shown is counted in cues too.
    std::map<size_t, std::vector<const leftoutcue*>> bycue;
    for (const leftoutcue& l : report.leftout) bycue[l.cue].push_back(&l);
    size_t listed = 0;
    for (const auto& [cue, losses] : bycue) {
        if (listed++ == shown) break;
        const cuedata& q = qarray.at(cue);
        std::string line = "cue " + q.qnum.str() + " (" + std::string(trim(q.qin)) + "): ";
        const auto what = [](const leftoutcue& l) {
            return std::string(l.track == miditrack::markers ? "no marker" : "no note");
        };
        if (losses.size() == 2 && losses[0]->reason == losses[1]->reason) {
            line += what(*losses[0]) + " and " + what(*losses[1]) + ", " +
                    leftoutwords(losses[0]->reason);
        } else {
            for (size_t i = 0; i < losses.size(); ++i)
                line +=
                    (i > 0 ? "; " : "") + what(*losses[i]) + ", " + leftoutwords(losses[i]->reason);
        }
        lines.push_back(std::move(line));
    }
    if (bycue.size() > shown)
        lines.push_back("and " + std::to_string(bycue.size() - shown) + " more");
    return lines;
}

void Writetrack1(midiwriter& w, const cuelist& qarray, std::string_view tcstart, int32_t first,
                 vxsr::tcstd std, midireport& report) {
    writetrack<markertrack>(w, qarray, tcstart, first, std, report);
}

void Writetrack2(midiwriter& w, const cuelist& qarray, std::string_view tcstart, int32_t first,
                 vxsr::tcstd std, midireport& report) {
    writetrack<notetrack>(w, qarray, tcstart, first, std, report);
}

midiplan planmidi(const cuelist& qarray, const midijob& job) {
    // Both tracks measured in one walk over the cues, each into a count of its own.
    const vxsr::tcstd std = vxsr::stdofrate(job.frmrate);
    bytecount markerw, notew;
    setup(markerw, job);
    setup(notew, job);
    midiplan plan;
    plan.job = job;
    midireport notes;
    markertrack<bytecount> markers(markerw, job.tcstart, std, plan.report);
    std::optional<notetrack<bytecount>> cuenotes;
    if (job.midinote) cuenotes.emplace(notew, job.tcstart, std, notes);
    eachtimedcue(qarray, job.first, std,
                 [&](size_t i, const cuedata& q, std::string_view in, int32_t f) {
                     markers.cue(i, q, in, f);
                     if (cuenotes) cuenotes->cue(i, q, in, f);
                 });
    markers.end();
    if (cuenotes) cuenotes->end();

    // The file: the header, then each track's chunk head, the delta 00 in
    // front of its events, and the events.
    plan.report.notetrack = job.midinote;
    plan.report.notes = notes.notes;
    plan.report.leftout.insert(plan.report.leftout.end(), notes.leftout.begin(),
                               notes.leftout.end());
    plan.size = headerbytes;
    auto addtrack = [&](const bytecount& w) {
        const uint64_t chunk = 1 + w.written;
        plan.tracklengths.push_back(static_cast<uint32_t>(chunk));
        plan.size += chunkheadbytes + chunk;
    };
    addtrack(markerw);
    if (cuenotes) addtrack(notew);
    return plan;
}

std::vector<filepiece> midiparts(const cuelist& qarray, const midiplan& plan) {
    // Each part composed in a block sink of its own: the header with the
    // marker track's chunk, then the cue note track's chunk.
    const auto part = [&qarray, &plan](miditrack track) {
        return [&qarray, &plan, track](std::ostream& os) {
            midiblock w(os);
            setup(w, plan.job);
            if (track == miditrack::markers) header(w, plan.job);
            chunk(w, qarray, plan, track);
            w.drain();
        };
    };
    std::vector<filepiece> parts;
    for (size_t i = 0; i < plan.tracklengths.size(); ++i) {
        const uint64_t head = i == 0 ? headerbytes : 0;
        parts.push_back({head + chunkheadbytes + plan.tracklengths[i],
                         part(i == 0 ? miditrack::markers : miditrack::notes)});
    }
    return parts;
}

void Writemidi(std::ostream& os, const cuelist& qarray, const midiplan& plan) {
    for (const filepiece& part : midiparts(qarray, plan)) part.write(os);
}

midireport Writemidi(std::ostream& os, const cuelist& qarray, const midijob& job) {
    midiwriter w(os);
    return composefile(w, qarray, job);
}

std::string midibytes(const cuelist& qarray, const midijob& job, midireport& report) {
    // Measured first: the room for the bytes is made once, of the right size.
    const midiplan plan = planmidi(qarray, job);
    std::string room;
    room.reserve(plan.size);
    std::ostringstream os(std::move(room), std::ios::binary);
    Writemidi(os, qarray, plan);
    // A string stream fails only when its string cannot grow: the bytes so
    // far are a cut-off file, never to be written.
    if (!os) throw std::bad_alloc();
    report = plan.report;
    return std::move(os).str();
}

std::string midibytes(const cuelist& qarray, const midijob& job) {
    midireport report;
    return midibytes(qarray, job, report);
}

std::string midiname(std::string_view fname) {
    return std::string(fname.substr(0, fname.find('.'))) + ".mid";
}

} // namespace tarvok
