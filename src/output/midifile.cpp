#include "output/midifile.hpp"

#include "timecode/textutil.hpp"
#include "timecode/vxsr.hpp"

#include <algorithm>
#include <sstream>

namespace tarvok {

namespace {

int32_t clampindex(int32_t frmrate) {
    return std::clamp(frmrate, 0, 7);
}

/// The first cue index to write: a negative index counts as 0.
size_t firstindex(int32_t first) {
    return first < 0 ? 0 : static_cast<size_t>(first);
}

} // namespace

uint32_t ticks100frmof(int32_t frmrate) {
    return ticks100frmtable[static_cast<size_t>(clampindex(frmrate))];
}

uint8_t midistdof(int32_t frmrate) {
    return midistdtable[static_cast<size_t>(vxsr::stdofrate(frmrate))];
}

void Writetrack1(midiwriter& w, const qarray_t& qarray, std::string_view tcstart, int32_t first,
                 vxsr::tcstd std) {
    int32_t last = vxsr::str2frms(tcstart, std);
    w.Writesmpte(tcstart);
    w.write8(0);
    w.Writetempo();
    w.write8(0);
    w.writemarker(tcstart);
    for (size_t i = firstindex(first); i < qarray.size(); ++i) {
        const std::string_view in = trim(qarray[i].qin);
        if (in.empty()) continue;
        const int32_t f = vxsr::str2frms(in, std);
        // A cue before the running position ends the markers.
        if (f < last) break;
        w.Writemdiff(f - last);
        last = f;
        std::string text = qarray[i].qnum;
        text += " - ";
        text += in;
        w.writemarker(text);
    }
    w.write8(0);
    w.Writeeot();
}

void Writetrack2(midiwriter& w, const qarray_t& qarray, std::string_view tcstart, int32_t first,
                 vxsr::tcstd std) {
    w.writetrackname(cuetrackname);
    w.write8(0);
    w.Writetext(cuetrackname);
    w.write8(0);
    w.Writeinstrument(cueinstrument);
    int64_t pos = vxsr::str2frms(tcstart, std);
    for (size_t i = firstindex(first); i < qarray.size(); ++i) {
        const std::string_view in = trim(qarray[i].qin);
        if (in.empty()) continue;
        const int32_t v = vxsr::str2frms(in, std);
        // A cue that starts before the previous note has ended ends the track.
        if (v < pos) break;
        w.Writemdiff(static_cast<int32_t>(v - pos));
        w.writelyric(in);
        w.write8(0);
        pos = static_cast<int64_t>(v) + w.Writenote(cuenote);
    }
    w.write8(0);
    w.Writeeot();
}

void Writemidi(std::ostream& os, const qarray_t& qarray, const midijob& job) {
    const vxsr::tcstd std = vxsr::stdofrate(job.frmrate);
    midiwriter w(os);
    w.midistd = job.midistd.value_or(midistdof(job.frmrate));
    w.ticks100frm = ticks100frmof(job.frmrate);

    w.write32(0x4D546864); // "MThd"
    w.write32(6);
    w.write16(1);                    // format 1
    w.write16(job.midinote ? 2 : 1); // tracks
    w.write16(9600);                 // ticks per quarter note
    w.Writemtrack([&](midiwriter& m) { Writetrack1(m, qarray, job.tcstart, job.first, std); });
    if (job.midinote)
        w.Writemtrack([&](midiwriter& m) { Writetrack2(m, qarray, job.tcstart, job.first, std); });
}

std::string midibytes(const qarray_t& qarray, const midijob& job) {
    std::ostringstream os(std::ios::binary);
    Writemidi(os, qarray, job);
    return std::move(os).str();
}

std::string midiname(std::string_view fname) {
    return std::string(fname.substr(0, fname.find('.'))) + ".mid";
}

} // namespace tarvok
