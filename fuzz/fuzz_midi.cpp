// The MIDI cue file composed from arbitrary cue lists, read back by a parser
// of its own: the header, every chunk length, every event and every delta
// time must agree with what the cues ask for.
#include "cuelist/cuelist.hpp"
#include "fuzzcheck.hpp"
#include "output/midifile.hpp"
#include "text/textutil.hpp"
#include "timecode/vxsr.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct reader {
    std::string_view b;
    size_t p = 0;
    bool ok = true;

    uint32_t u8() {
        if (p >= b.size()) {
            ok = false;
            return 0;
        }
        return static_cast<uint8_t>(b[p++]);
    }
    uint32_t u16() { return (u8() << 8) | u8(); }
    uint32_t u32() { return (u16() << 16) | u16(); }
    uint64_t vlq() {
        uint64_t v = 0;
        for (int i = 0; i < 10; ++i) {
            uint32_t c = u8();
            v = (v << 7) | (c & 0x7F);
            if (!(c & 0x80)) return v;
        }
        ok = false;
        return v;
    }
    std::string_view take(uint64_t n) {
        if (n > b.size() - p) {
            ok = false;
            return {};
        }
        std::string_view s = b.substr(p, n);
        p += n;
        return s;
    }
};

struct event {
    uint64_t delta;
    uint32_t status; ///< 0xFF for a meta event
    uint32_t type;   ///< meta type, or the key of a note
    std::string_view data;
    uint32_t velocity;
};

/// The events of one track chunk, which must end exactly with the end of track.
std::vector<event> readtrack(reader& r) {
    std::vector<event> events;
    FUZZ_CHECK(r.take(4) == "MTrk");
    const uint32_t len = r.u32();
    FUZZ_CHECK(r.ok && len <= r.b.size() - r.p);
    reader t{r.b.substr(r.p, len)};
    r.p += len;
    while (t.p < t.b.size()) {
        event e{};
        e.delta = t.vlq();
        e.status = t.u8();
        if (e.status == 0xFF) {
            e.type = t.u8();
            e.data = t.take(t.vlq());
        } else {
            FUZZ_CHECK(e.status == 0x90);
            e.type = t.u8();
            e.velocity = t.u8();
        }
        FUZZ_CHECK(t.ok);
        events.push_back(e);
    }
    FUZZ_CHECK(!events.empty());
    const event& last = events.back();
    FUZZ_CHECK(last.status == 0xFF && last.type == 0x2F && last.data.empty());
    return events;
}

uint64_t ticksof(int64_t frames, uint32_t t100) {
    return frames <= 0 ? 0 : static_cast<uint64_t>(frames) * t100 / 100;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    tarvok::midijob job;
    job.frmrate = in.ConsumeIntegralInRange<int32_t>(-2, 9);
    job.first = in.ConsumeIntegralInRange<int32_t>(-3, 40);
    job.midinote = in.ConsumeBool();
    if (in.ConsumeBool()) job.midistd = in.ConsumeIntegral<uint8_t>();
    job.tcstart = in.ConsumeRandomLengthString(16);
    tarvok::cuelist cues;
    while (in.remaining_bytes() > 0 && cues.size() < 200) {
        tarvok::cuedata q;
        q.qnum = in.ConsumeRandomLengthString(12);
        q.qin = in.ConsumeRandomLengthString(16);
        cues.append(std::move(q));
    }

    tarvok::midireport report;
    const std::string bytes = tarvok::midibytes(cues, job, report);
    const vxsr::tcstd std = vxsr::stdofrate(job.frmrate);
    const uint32_t t100 = tarvok::ticks100frmof(job.frmrate);

    reader r{bytes};
    FUZZ_CHECK(r.take(4) == "MThd");
    FUZZ_CHECK(r.u32() == 6);
    FUZZ_CHECK(r.u16() == 1);
    const uint32_t ntracks = r.u16();
    FUZZ_CHECK(ntracks == (job.midinote ? 2u : 1u));
    FUZZ_CHECK(r.u16() == 9600);

    // What the cues ask for: markers in order of time from the first cue
    // written; a cue that goes back in time is left out and counted.
    const size_t from = job.first < 0 ? 0 : static_cast<size_t>(job.first);
    std::vector<std::pair<int64_t, std::string>> markers; // frames since the previous, text
    size_t leftout = 0;
    {
        int64_t last = vxsr::str2frms(job.tcstart, std);
        for (size_t i = from; i < cues.size(); ++i) {
            const std::string in2(tarvok::trim(cues[i].qin));
            if (in2.empty()) continue;
            const int64_t f = vxsr::str2frms(in2, std);
            if (f < last) {
                ++leftout;
                continue;
            }
            markers.emplace_back(f - last, cues[i].qnum.str() + " - " + in2);
            last = f;
        }
    }
    FUZZ_CHECK(report.markers == static_cast<int32_t>(markers.size()));

    const std::vector<event> t1 = readtrack(r);
    // Offset, tempo, start marker, the cue markers, end of track.
    FUZZ_CHECK(t1.size() == 4 + markers.size());
    FUZZ_CHECK(t1[0].type == 0x54 && t1[0].data.size() == 5 && t1[0].delta == 0);
    FUZZ_CHECK(t1[1].type == 0x51 && t1[1].data == std::string_view("\x07\xA1\x20", 3));
    FUZZ_CHECK(t1[2].type == 0x06 && t1[2].data == job.tcstart && t1[2].delta == 0);
    for (size_t i = 0; i < markers.size(); ++i) {
        const event& e = t1[3 + i];
        FUZZ_CHECK(e.status == 0xFF && e.type == 0x06);
        FUZZ_CHECK(e.data == markers[i].second);
        FUZZ_CHECK(e.delta == ticksof(markers[i].first, t100));
    }
    FUZZ_CHECK(t1.back().delta == 0);

    if (job.midinote) {
        const std::vector<event> t2 = readtrack(r);
        FUZZ_CHECK(t2.size() >= 4);
        FUZZ_CHECK(t2[0].type == 0x03 && t2[1].type == 0x01 && t2[2].type == 0x04);
        // Each cue: lyric, note on, note off; a cue inside the previous note is left out.
        size_t k = 3;
        int64_t pos = vxsr::str2frms(job.tcstart, std);
        for (size_t i = from; i < cues.size(); ++i) {
            const std::string in2(tarvok::trim(cues[i].qin));
            if (in2.empty()) continue;
            const int64_t f = vxsr::str2frms(in2, std);
            if (f < pos) {
                ++leftout;
                continue;
            }
            FUZZ_CHECK(k + 3 < t2.size());
            FUZZ_CHECK(t2[k].type == 0x05 && t2[k].data == in2);
            FUZZ_CHECK(t2[k].delta == ticksof(f - pos, t100));
            FUZZ_CHECK(t2[k + 1].status == 0x90 && t2[k + 1].velocity == 0x7F);
            FUZZ_CHECK(t2[k + 1].delta == 0);
            FUZZ_CHECK(t2[k + 2].status == 0x90 && t2[k + 2].velocity == 0);
            FUZZ_CHECK(t2[k + 2].delta == ticksof(5, t100));
            k += 3;
            pos = f + 5;
        }
        FUZZ_CHECK(k + 1 == t2.size());
        FUZZ_CHECK(report.notes == static_cast<int32_t>((k - 3) / 3));
    }
    FUZZ_CHECK(report.leftout.size() == leftout);
    FUZZ_CHECK(r.p == bytes.size());
    return 0;
}
