#include "output/midifile.hpp"

#include "timecode/textutil.hpp"
#include "timecode/vxsr.hpp"

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <sstream>
#include <streambuf>

namespace tarvok {

namespace {

int32_t clampindex(int32_t frmrate) {
    return std::clamp(frmrate, 0, 7);
}

/// The first cue index to write: a negative index counts as 0.
size_t firstindex(int32_t first) {
    return first < 0 ? 0 : static_cast<size_t>(first);
}

/// A stream buffer that keeps no bytes: it counts them and takes seeks, so
/// that a file is measured by composing it. Bytes pass through a small
/// scratch area that stays in the cache.
class countingbuf : public std::streambuf {
public:
    countingbuf() { restart(); }

protected:
    int_type overflow(int_type ch) override {
        restart();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }

    std::streamsize xsputn(const char*, std::streamsize n) override {
        restart();
        base_ += n;
        return n;
    }

    pos_type seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode) override {
        if (dir == std::ios::beg) return seekpos(off, std::ios::out);
        if (dir == std::ios::cur) return seekpos(position() + off, std::ios::out);
        return pos_type(off_type(-1));
    }

    pos_type seekpos(pos_type p, std::ios::openmode) override {
        if (off_type(p) < 0) return pos_type(off_type(-1));
        restart();
        base_ = p;
        return p;
    }

private:
    off_type position() const { return base_ + (pptr() - pbase()); }
    /// Counts what the scratch area holds and empties it.
    void restart() {
        if (pbase() != nullptr) base_ += pptr() - pbase();
        setp(scratch_.data(), scratch_.data() + scratch_.size());
    }

    std::array<char, 4096> scratch_{};
    off_type base_ = 0;
};

/// The writer's settings for a job.
void setup(midiwriter& w, const midijob& job) {
    w.midistd = job.midistd.value_or(midistdof(job.frmrate));
    w.ticks100frm = ticks100frmof(job.frmrate);
}

/// The whole file through a writer whose settings are made here.
midireport composefile(midiwriter& w, const qarray_t& qarray, const midijob& job) {
    midireport report;
    const vxsr::tcstd std = vxsr::stdofrate(job.frmrate);
    setup(w, job);

    w.write32(0x4D546864); // "MThd"
    w.write32(6);
    w.write16(1);                    // format 1
    w.write16(job.midinote ? 2 : 1); // tracks
    w.write16(9600);                 // ticks per quarter note
    w.Writemtrack(
        [&](midiwriter& m) { Writetrack1(m, qarray, job.tcstart, job.first, std, report); });
    report.notetrack = job.midinote;
    if (job.midinote)
        w.Writemtrack(
            [&](midiwriter& m) { Writetrack2(m, qarray, job.tcstart, job.first, std, report); });
    return report;
}

/// Bytes of the file's header chunk, and of a track chunk's "MTrk" and length.
constexpr uint64_t headerbytes = 14;
constexpr uint64_t chunkheadbytes = 8;

/// What both tracks' events share: the writer, the counting standard, the
/// report, and the end of the track.
class trackevents {
public:
    void end() {
        w_.write8(0);
        w_.Writeeot();
    }

protected:
    trackevents(midiwriter& w, vxsr::tcstd std, midireport& report)
        : w_(w), std_(std), report_(report) {}

    midiwriter& w_;
    vxsr::tcstd std_;
    midireport& report_;
};

/// The marker track's events, cue by cue: the head when made, then a marker
/// for each cue in time order from the start timecode on, then the end.
class markertrack : public trackevents {
public:
    markertrack(midiwriter& w, std::string_view tcstart, vxsr::tcstd std, midireport& report)
        : trackevents(w, std, report), start_(vxsr::str2frms(tcstart, std)), last_(start_) {
        w_.Writesmpte(tcstart);
        w_.write8(0);
        w_.Writetempo();
        w_.write8(0);
        w_.writemarker(tcstart);
    }

    void cue(size_t i, const cuedata& q) {
        const std::string_view in = trim(q.qin);
        if (in.empty()) return;
        const int32_t f = vxsr::str2frms(in, std_);
        ++report_.timed;
        // A cue before the running position is left out; the markers go on.
        if (f < last_) {
            report_.leftout.push_back(
                {i, miditrack::markers,
                 f < start_ ? leftoutreason::beforestart : leftoutreason::outoforder});
            return;
        }
        w_.Writemdiff(f - last_);
        last_ = f;
        w_.writemarker(q.qnum, " - ", in);
        ++report_.markers;
    }

private:
    int32_t start_;
    int32_t last_;
};

/// The cue note track's events, cue by cue: the head when made, then a lyric
/// and a note for each cue in time order, then the end.
class notetrack : public trackevents {
public:
    notetrack(midiwriter& w, std::string_view tcstart, vxsr::tcstd std, midireport& report)
        : trackevents(w, std, report), start_(vxsr::str2frms(tcstart, std)), pos_(start_),
          lastnote_(start_) {
        w_.writetrackname(cuetrackname);
        w_.write8(0);
        w_.Writetext(cuetrackname);
        w_.write8(0);
        w_.Writeinstrument(cueinstrument);
    }

    void cue(size_t i, const cuedata& q) {
        const std::string_view in = trim(q.qin);
        if (in.empty()) return;
        const int32_t v = vxsr::str2frms(in, std_);
        // A cue that starts before the previous note has ended is left out;
        // the notes go on with the later cues.
        if (v < pos_) {
            const leftoutreason why = v < start_       ? leftoutreason::beforestart
                                      : v >= lastnote_ ? leftoutreason::tooclose
                                                       : leftoutreason::outoforder;
            report_.leftout.push_back({i, miditrack::notes, why});
            return;
        }
        w_.Writemdiff(static_cast<int32_t>(v - pos_));
        w_.writelyric(in);
        w_.write8(0);
        lastnote_ = v;
        pos_ = static_cast<int64_t>(v) + w_.Writenote(cuenote);
        ++report_.notes;
    }

private:
    int64_t start_;
    int64_t pos_;
    int64_t lastnote_; ///< where the previous note began
};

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

std::vector<std::string> leftoutlines(const midireport& report, const qarray_t& qarray,
                                      size_t shown) {
    std::vector<std::string> lines;
    if (report.leftout.empty()) return lines;
    std::string head = "The MIDI file has markers for " + std::to_string(report.markers);
    if (report.notetrack) head += " and notes for " + std::to_string(report.notes);
    lines.push_back(head + " of the " + std::to_string(report.timed) +
                    " cues with an in time; left out:");
    for (size_t i = 0; i < report.leftout.size() && i < shown; ++i) {
        const leftoutcue& l = report.leftout[i];
        const cuedata& q = qarray.at(l.cue);
        lines.push_back("cue " + q.qnum.str() + " (" + std::string(trim(q.qin)) + "): no " +
                        (l.track == miditrack::markers ? "marker" : "note") + ", " +
                        leftoutwords(l.reason));
    }
    if (report.leftout.size() > shown)
        lines.push_back("and " + std::to_string(report.leftout.size() - shown) + " more");
    return lines;
}

void Writetrack1(midiwriter& w, const qarray_t& qarray, std::string_view tcstart, int32_t first,
                 vxsr::tcstd std, midireport& report) {
    markertrack track(w, tcstart, std, report);
    for (size_t i = firstindex(first); i < qarray.size(); ++i) track.cue(i, qarray[i]);
    track.end();
}

void Writetrack2(midiwriter& w, const qarray_t& qarray, std::string_view tcstart, int32_t first,
                 vxsr::tcstd std, midireport& report) {
    notetrack track(w, tcstart, std, report);
    for (size_t i = firstindex(first); i < qarray.size(); ++i) track.cue(i, qarray[i]);
    track.end();
}

midiplan planmidi(const qarray_t& qarray, const midijob& job) {
    // Both tracks measured in one walk over the cues, each into a sink of its own.
    const vxsr::tcstd std = vxsr::stdofrate(job.frmrate);
    countingbuf markersink, notesink;
    std::ostream markeros(&markersink), noteos(&notesink);
    midiwriter markerw(markeros), notew(noteos);
    setup(markerw, job);
    setup(notew, job);
    midiplan plan;
    plan.job = job;
    midireport notes;
    markertrack markers(markerw, job.tcstart, std, plan.report);
    std::optional<notetrack> cuenotes;
    if (job.midinote) cuenotes.emplace(notew, job.tcstart, std, notes);
    for (size_t i = firstindex(job.first); i < qarray.size(); ++i) {
        markers.cue(i, qarray[i]);
        if (cuenotes) cuenotes->cue(i, qarray[i]);
    }
    markers.end();
    if (cuenotes) cuenotes->end();

    // The file: the header, then each track's chunk head, the delta 00 in
    // front of its events, and the events.
    plan.report.notetrack = job.midinote;
    plan.report.notes = notes.notes;
    plan.report.leftout.insert(plan.report.leftout.end(), notes.leftout.begin(),
                               notes.leftout.end());
    plan.size = headerbytes;
    auto addtrack = [&](const midiwriter& w) {
        const uint64_t chunk = 1 + w.written;
        plan.tracklengths.push_back(static_cast<uint32_t>(chunk));
        plan.size += chunkheadbytes + chunk;
    };
    addtrack(markerw);
    if (cuenotes) addtrack(notew);
    return plan;
}

void Writemidi(std::ostream& os, const qarray_t& qarray, const midiplan& plan) {
    midiwriter w(os);
    w.knownlengths = plan.tracklengths;
    static_cast<void>(composefile(w, qarray, plan.job));
}

midireport Writemidi(std::ostream& os, const qarray_t& qarray, const midijob& job) {
    midiwriter w(os);
    return composefile(w, qarray, job);
}

std::string midibytes(const qarray_t& qarray, const midijob& job, midireport& report) {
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

std::string midibytes(const qarray_t& qarray, const midijob& job) {
    midireport report;
    return midibytes(qarray, job, report);
}

std::string midiname(std::string_view fname) {
    return std::string(fname.substr(0, fname.find('.'))) + ".mid";
}

} // namespace tarvok
