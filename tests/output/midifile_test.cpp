/*
 * Tests writing a cue list as a MIDI file: midibytes against a hand-built file byte for byte, and
 * through the midicsv tool line by line. Track 1 holds the start timecode and one marker per cue;
 * track 2, present only when midinote is set, holds the cue notes. midibytes can fill a midireport
 * with counts and the cues left out of each track. planmidi measures the file and report first, so
 * Writemidi can write with that plan to a stream without positions, and midiparts feeds writeparts
 * for a file on disk. A plan made for one list must be used with that list. leftoutlines turns a
 * report into the lines shown to the user, and midiname gives the default file name.
 */
#include "output/midifile.hpp"

#include "io/fileio.hpp"

#include "support/cues.hpp"
#include "support/files.hpp"
#include "support/midicsv.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

using namespace tarvok;
using testsupport::cuenoteat;
using testsupport::endof;
using testsupport::join;
using testsupport::markerat;
using testsupport::midicsv;

using testsupport::cue;

namespace {

// Each int is cast to char, so the values must be byte values.
std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

using testsupport::hex;
using testsupport::slurp;

// frmrate is a frame-rate table index (0 in the two-cue file, at 25 fps), first is the index of
// the first cue written, and midinote adds the cue note track.
midijob job(std::string tcstart, int32_t frmrate = 0, int32_t first = 0, bool midinote = true) {
    midijob j;
    j.tcstart = std::move(tcstart);
    j.frmrate = frmrate;
    j.first = first;
    j.midinote = midinote;
    return j;
}

// 01:00:10:00 and 01:00:12:05 are 250 and 305 frames after 01:00:00:00 at 25 fps.
const cuelist twocues = {cue("101", "01:00:10:00"), cue("102", "01:00:12:05")};

// The two-cue file: start 01:00:00:00, 25 fps, notes on, from the first cue.
std::string twocuefile() {
    std::string f =
        bytes({0x4D, 0x54, 0x68, 0x64, 0x00, 0x00, 0x00, 0x06, 0x00, 0x01, 0x00, 0x02, 0x25, 0x80});
    f += bytes({0x4D, 0x54, 0x72, 0x6B, 0x00, 0x00, 0x00, 0x51});
    f += bytes({0x00, 0xFF, 0x54, 0x05, 0x21, 0x00, 0x00, 0x00, 0x00});
    f += bytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
    f += bytes({0x00, 0xFF, 0x06, 0x0B}) + "01:00:00:00";
    f += bytes({0x8B, 0xDC, 0x00, 0xFF, 0x06, 0x11}) + "101 - 01:00:10:00";
    f += bytes({0x82, 0xCA, 0x00, 0xFF, 0x06, 0x11}) + "102 - 01:00:12:05";
    f += bytes({0x00, 0xFF, 0x2F, 0x00});
    f += bytes({0x4D, 0x54, 0x72, 0x6B, 0x00, 0x00, 0x00, 0x67});
    f += bytes({0x00, 0xFF, 0x03, 0x0F}) + "ZV-63 Cue track";
    f += bytes({0x00, 0xFF, 0x01, 0x0F}) + "ZV-63 Cue track";
    f += bytes({0x00, 0xFF, 0x04, 0x05}) + "ZV-63";
    f += bytes({0x8B, 0xDC, 0x00, 0xFF, 0x05, 0x0B}) + "01:00:10:00";
    f += bytes({0x00, 0x90, 0x7C, 0x7F, 0x9E, 0x00, 0x90, 0x7C, 0x00});
    f += bytes({0x82, 0xAC, 0x00, 0xFF, 0x05, 0x0B}) + "01:00:12:05";
    f += bytes({0x00, 0x90, 0x7C, 0x7F, 0x9E, 0x00, 0x90, 0x7C, 0x00});
    f += bytes({0x00, 0xFF, 0x2F, 0x00});
    return f;
}

TEST(MidiFile, TwoCueExampleByteForByte) {
    // Both sides go through hex so a mismatch shows as readable text.
    EXPECT_EQ(hex(midibytes(twocues, job("01:00:00:00"))), hex(twocuefile()));
}

// The fixed opening of each track as midicsv shows it, start 01:00:00:00 at 25 fps.
const std::vector<std::string> track1head = {
    "1, 0, Start_track", "1, 0, SMPTE_offset, 33, 0, 0, 0, 0", "1, 0, Tempo, 500000",
    "1, 0, Marker_t, \"01:00:00:00\""};
const std::vector<std::string> track2head = {
    "2, 0, Start_track", "2, 0, Title_t, \"ZV-63 Cue track\"", "2, 0, Text_t, \"ZV-63 Cue track\"",
    "2, 0, Instrument_name_t, \"ZV-63\""};

TEST(MidiFile, ReadBackByMidicsvMatchesTheCues) {
    // 25 fps, 768 ticks per frame: each event's absolute time is its cue's
    // frames after the start timecode times 768.
    const cuelist cues = {cue("101", "01:00:10:00"), cue("102", "01:00:12:05"),
                          cue("7A", " 01:01:00:00 ")};
    // Frames from 01:00:00:00 at 25 fps: 10 s is 250, 12 s 5 f is 305, and 60 s is 1500. The third
    // cue's in time has spaces around it, which the marker text drops.
    const long t1 = 250 * 768, t2 = 305 * 768, t3 = 1500 * 768;
    // The note track ends 3840 ticks after the last note starts, which is 5 frames of 768.
    const auto want = join({{"0, 0, Header, 1, 2, 9600"},
                            track1head,
                            markerat(t1, "101 - 01:00:10:00"),
                            markerat(t2, "102 - 01:00:12:05"),
                            markerat(t3, "7A - 01:01:00:00"),
                            endof(1, t3),
                            track2head,
                            cuenoteat(t1, "01:00:10:00"),
                            cuenoteat(t2, "01:00:12:05"),
                            cuenoteat(t3, "01:01:00:00"),
                            endof(2, t3 + 3840),
                            {"0, 0, End_of_file"}});
    EXPECT_EQ(midicsv(midibytes(cues, job("01:00:00:00"))), want);
}

// Index 5 is a pulled-down rate with no cue notes, so the header says one track.
TEST(MidiFile, PulledDownRateDriftsByPerDeltaTruncation) {
    // 29.97 non-drop, 640.64 ticks per frame: three cues one frame apart are
    // each 640 ticks after the previous, not at 640.64 x n.
    const cuelist cues = {cue("1", "00:00:00:01"), cue("2", "00:00:00:02"),
                          cue("3", "00:00:00:03")};
    const auto lines = midicsv(midibytes(cues, job("00:00:00:00", 5, 0, false)));
    // Absolute times of 640.64 × n would give 1921 for the third cue; 1920 shows each delta is
    // truncated to 640 by itself.
    const std::vector<std::string> want = {"0, 0, Header, 1, 1, 9600",
                                           "1, 0, Start_track",
                                           "1, 0, SMPTE_offset, 96, 0, 0, 0, 0",
                                           "1, 0, Tempo, 500000",
                                           "1, 0, Marker_t, \"00:00:00:00\"",
                                           "1, 640, Marker_t, \"1 - 00:00:00:01\"",
                                           "1, 1280, Marker_t, \"2 - 00:00:00:02\"",
                                           "1, 1920, Marker_t, \"3 - 00:00:00:03\"",
                                           "1, 1920, End_track",
                                           "0, 0, End_of_file"};
    EXPECT_EQ(lines, want);
}

// Times are counted from 01:00:00:00 at 25 fps.
TEST(MidiFile, CompositionCases) {
    const long t10 = 250 * 768; // 01:00:10:00
    const long t12 = 305 * 768; // 01:00:12:05
    struct {
        const char* name;
        cuelist cues;
        int32_t first;
        bool midinote;
        std::vector<std::string> want;
        // Most cases leave nothing out, so this defaults to empty.
        std::vector<leftoutcue> leftout{};
    } cases[] = {
        {"from a selected cue: its time still counts from the start timecode", twocues, 1, true,
         join({{"0, 0, Header, 1, 2, 9600"},
               track1head,
               markerat(t12, "102 - 01:00:12:05"),
               endof(1, t12),
               track2head,
               cuenoteat(t12, "01:00:12:05"),
               endof(2, t12 + 3840),
               {"0, 0, End_of_file"}})},
        {"a negative first cue counts as the first", twocues, -4, false,
         join({{"0, 0, Header, 1, 1, 9600"},
               track1head,
               markerat(t10, "101 - 01:00:10:00"),
               markerat(t12, "102 - 01:00:12:05"),
               endof(1, t12),
               {"0, 0, End_of_file"}})},
        {"a first cue past the list writes only the fixed events", twocues, 2, true,
         join({{"0, 0, Header, 1, 2, 9600"},
               track1head,
               endof(1, 0),
               track2head,
               endof(2, 0),
               {"0, 0, End_of_file"}})},
        {"an empty list writes only the fixed events",
         {},
         0,
         true,
         join({{"0, 0, Header, 1, 2, 9600"},
               track1head,
               endof(1, 0),
               track2head,
               endof(2, 0),
               {"0, 0, End_of_file"}})},
        {"a cue out of time order is left out of both tracks, which go on",
         {cue("1", "01:00:10:00"), cue("2", "01:00:05:00"), cue("3", "01:00:12:05")},
         0,
         true,
         join({{"0, 0, Header, 1, 2, 9600"},
               track1head,
               markerat(t10, "1 - 01:00:10:00"),
               markerat(t12, "3 - 01:00:12:05"),
               endof(1, t12),
               track2head,
               cuenoteat(t10, "01:00:10:00"),
               cuenoteat(t12, "01:00:12:05"),
               endof(2, t12 + 3840),
               {"0, 0, End_of_file"}}),
         {{1, miditrack::markers, leftoutreason::outoforder},
          {1, miditrack::notes, leftoutreason::outoforder}}},
        {"a first cue before the start timecode is left out; the next is written",
         {cue("1", "00:59:59:24"), cue("2", "01:00:10:00")},
         0,
         true,
         join({{"0, 0, Header, 1, 2, 9600"},
               track1head,
               markerat(t10, "2 - 01:00:10:00"),
               endof(1, t10),
               track2head,
               cuenoteat(t10, "01:00:10:00"),
               endof(2, t10 + 3840),
               {"0, 0, End_of_file"}}),
         {{0, miditrack::markers, leftoutreason::beforestart},
          {0, miditrack::notes, leftoutreason::beforestart}}},
        {"two cues at the same time: both markers, one note",
         {cue("1", "01:00:10:00"), cue("2", "01:00:10:00")},
         0,
         true,
         join({{"0, 0, Header, 1, 2, 9600"},
               track1head,
               markerat(t10, "1 - 01:00:10:00"),
               markerat(t10, "2 - 01:00:10:00"),
               endof(1, t10),
               track2head,
               cuenoteat(t10, "01:00:10:00"),
               endof(2, t10 + 3840),
               {"0, 0, End_of_file"}}),
         {{1, miditrack::notes, leftoutreason::tooclose}}},
        {"a cue 5 frames after the previous follows its note directly",
         {cue("1", "01:00:10:00"), cue("2", "01:00:10:05")},
         0,
         true,
         join({{"0, 0, Header, 1, 2, 9600"},
               track1head,
               markerat(t10, "1 - 01:00:10:00"),
               markerat(t10 + 3840, "2 - 01:00:10:05"),
               endof(1, t10 + 3840),
               track2head,
               cuenoteat(t10, "01:00:10:00"),
               cuenoteat(t10 + 3840, "01:00:10:05"),
               endof(2, t10 + 7680),
               {"0, 0, End_of_file"}})},
        {"a cue 4 frames after the previous note is left out of the cue note track only",
         {cue("1", "01:00:10:00"), cue("2", "01:00:10:04"), cue("3", "01:00:12:05")},
         0,
         true,
         join({{"0, 0, Header, 1, 2, 9600"},
               track1head,
               markerat(t10, "1 - 01:00:10:00"),
               markerat(t10 + 3072, "2 - 01:00:10:04"),
               markerat(t12, "3 - 01:00:12:05"),
               endof(1, t12),
               track2head,
               cuenoteat(t10, "01:00:10:00"),
               cuenoteat(t12, "01:00:12:05"),
               endof(2, t12 + 3840),
               {"0, 0, End_of_file"}}),
         {{1, miditrack::notes, leftoutreason::tooclose}}},
        {"a cue after a later one but within the previous note is out of order, not too close",
         {cue("1", "01:00:10:00"), cue("2", "01:00:10:02"), cue("3", "01:00:10:01")},
         0,
         true,
         join({{"0, 0, Header, 1, 2, 9600"},
               track1head,
               markerat(t10, "1 - 01:00:10:00"),
               markerat(t10 + 1536, "2 - 01:00:10:02"),
               endof(1, t10 + 1536),
               track2head,
               cuenoteat(t10, "01:00:10:00"),
               endof(2, t10 + 3840),
               {"0, 0, End_of_file"}}),
         {{2, miditrack::markers, leftoutreason::outoforder},
          {1, miditrack::notes, leftoutreason::tooclose},
          {2, miditrack::notes, leftoutreason::tooclose}}},
        {"cues without an in time are left out; in times are trimmed",
         {cue("1", ""), cue("2", "   "), cue("3", "\t01:00:10:00 ")},
         0,
         true,
         join({{"0, 0, Header, 1, 2, 9600"},
               track1head,
               markerat(t10, "3 - 01:00:10:00"),
               endof(1, t10),
               track2head,
               cuenoteat(t10, "01:00:10:00"),
               endof(2, t10 + 3840),
               {"0, 0, End_of_file"}})},
        {"\"Note On/Off\" off: one track", twocues, 0, false,
         join({{"0, 0, Header, 1, 1, 9600"},
               track1head,
               markerat(t10, "101 - 01:00:10:00"),
               markerat(t12, "102 - 01:00:12:05"),
               endof(1, t12),
               {"0, 0, End_of_file"}})},
    };
    // Every case uses frame-rate index 0 and start 01:00:00:00 and differs only in cues, first cue
    // and midinote.
    for (const auto& c : cases) {
        midireport report;
        const std::string file =
            midibytes(c.cues, job("01:00:00:00", 0, c.first, c.midinote), report);
        const std::vector<std::string> got = midicsv(file);
        EXPECT_EQ(got, c.want) << c.name;
        // leftout entries are (cue index, track, reason) in the writer's order: the marker
        // track's, then the note track's. A note is left out as too close when it falls within 5
        // frames (3840 ticks) of the previous written note.
        EXPECT_EQ(report.leftout, c.leftout) << c.name;
        // Every cue with an in time from the first one written is a marker, a
        // note or left out of that track.
        auto count = [&](std::string_view what) {
            return std::count_if(got.begin(), got.end(), [&](const std::string& l) {
                return l.find(what) != std::string::npos;
            });
        };
        // One Marker_t line is the start timecode in track1head, not a cue, so it is taken off the
        // count.
        EXPECT_EQ(report.markers, count("Marker_t") - 1) << c.name;
        // Each note written shows as one Lyric_t line, so their count must equal report.notes.
        EXPECT_EQ(report.notes, count("Lyric_t")) << c.name;
    }
}

// With no cues and no note track the file has one track holding only the fixed events.
TEST(MidiFile, EmptyListBytes) {
    std::string want = bytes({0x4D, 0x54, 0x68, 0x64, 0, 0, 0, 6, 0, 1, 0, 1, 0x25, 0x80});
    want += bytes({0x4D, 0x54, 0x72, 0x6B, 0, 0, 0, 0x23});
    want += bytes({0x00, 0xFF, 0x54, 0x05, 0x21, 0x00, 0x00, 0x00, 0x00});
    want += bytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
    want += bytes({0x00, 0xFF, 0x06, 0x0B}) + "01:00:00:00";
    want += bytes({0x00, 0xFF, 0x2F, 0x00});
    EXPECT_EQ(hex(midibytes({}, job("01:00:00:00", 0, 0, false))), hex(want));
}

/// The length and value of the variable-length quantity at `pos`.
uint64_t readvlq(const std::string& s, size_t& pos) {
    uint64_t v = 0;
    while (pos < s.size()) {
        const auto b = static_cast<unsigned char>(s[pos++]);
        v = (v << 7) | (b & 0x7F);
        if (!(b & 0x80)) break;
    }
    return v;
}

// Entries 0 and 4 agree, and so do 1 and 3. Entries 5 to 7 carry 1.001 times the ticks of 1 to 3:
// 64064 is 64000 × 1.001 and 80080 is 80000 × 1.001. The plus100 times are 100 frames at 25, 30 or
// 24 frames a second: 4 × 25, 3 × 30 + 10 and 4 × 24 + 4.
TEST(MidiFile, EveryFrameRateEntry) {
    struct {
        int32_t index;
        uint8_t midistd;
        uint32_t ticks100frm;
        const char* plus100; ///< 100 frames after 01:00:00:00 in the entry's count
        const char* plus101;
    } cases[] = {
        {0, 0x20, 76800, "01:00:04:00", "01:00:04:01"},
        {1, 0x60, 64000, "01:00:03:10", "01:00:03:11"},
        {2, 0x00, 80000, "01:00:04:04", "01:00:04:05"},
        {3, 0x40, 64000, "01:00:03:10", "01:00:03:11"},
        {4, 0x20, 76800, "01:00:04:00", "01:00:04:01"},
        {5, 0x60, 64064, "01:00:03:10", "01:00:03:11"},
        {6, 0x00, 80080, "01:00:04:04", "01:00:04:05"},
        {7, 0x40, 64064, "01:00:03:10", "01:00:03:11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(midistdof(c.index), c.midistd);
        EXPECT_EQ(ticks100frmof(c.index), c.ticks100frm);

        const std::string file = midibytes({cue("1", c.plus100), cue("2", c.plus101)},
                                           job("01:00:00:00", c.index, 0, false));
        // Hour byte of the SMPTE offset: header 14, chunk head 8, delta 1, FF 54 05.
        EXPECT_EQ(static_cast<unsigned char>(file.at(26)), 0x01 + c.midistd);
        // 100 frames are ticks100frm ticks; one more frame is its hundredth, truncated.
        size_t pos = file.find("01:00:00:00", 31) + 11;
        EXPECT_EQ(readvlq(file, pos), c.ticks100frm);
        pos = file.find(std::string("1 - ") + c.plus100) + 4 + 11;
        // Between the two cues' markers is one frame, the hundredth of ticks100frm truncated:
        // 64064 / 100 gives 640.
        EXPECT_EQ(readvlq(file, pos), c.ticks100frm / 100);
    }
}

/// A stream buffer that only appends, as a pipe does: it has no positions.
class appendonly : public std::streambuf {
public:
    std::string bytes;

protected:
    int_type overflow(int_type ch) override {
        if (!traits_type::eq_int_type(ch, traits_type::eof()))
            bytes += traits_type::to_char_type(ch);
        // not_eof keeps an eof argument from being taken as a failed write.
        return traits_type::not_eof(ch);
    }
};

// A measured file goes front to back to a stream without positions, and to a
// regular file in its parts either way, with the same bytes as the file
// composed on a seekable stream, and says the same.
TEST(MidiFile, MeasuredFileNeedsNoPositions) {
    // Cue 2 is before cue 1, cue 3 is before the start timecode, and cue 4 is two frames after cue
    // 1, too close for a note.
    const cuelist outoforder = {cue("1", "01:00:10:00"), cue("2", "01:00:09:00"),
                                cue("3", "00:59:00:00"), cue("4", "01:00:10:02")};
    // Files far larger than the blocks the bytes are composed in, and texts
    // that do not fit in one.
    cuelist many;
    // Frame 90000 is 01:00:00:00 at 25 fps, and the cues are 7 frames apart, enough for every note
    // to be kept.
    for (int i = 0; i < 6000; ++i)
        many.append(
            cue(std::to_string(10000 + i), vxsr::frms2str(90000 + 7 * i, vxsr::tcstd::fps25)));
    cuelist longnumber = twocues;
    // The 70000-character number goes between 101 and 102, so a single marker text runs past a
    // block.
    longnumber.insert(1, cue(std::string(70000, '7'), "01:00:11:00"));
    const struct {
        const char* name;
        cuelist cues;
        midijob job;
    } cases[] = {
        {"two cues", twocues, job("01:00:00:00")},
        {"markers only", twocues, job("01:00:00:00", 0, 0, false)},
        {"from the second cue, drop-frame", twocues, job("01:00:00:00", 3, 1)},
        {"cues left out", outoforder, job("01:00:00:00")},
        {"empty list", {}, job("00:00:00:00")},
        {"one cue", {cue("7", "01:00:10:00")}, job("01:00:00:00")},
        {"many cues", many, job("01:00:00:00")},
        {"many cues, markers only", many, job("01:00:00:00", 0, 0, false)},
        {"a number longer than a block", longnumber, job("01:00:00:00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream seekable(std::ios::binary);
        // The seekable stream gives the reference bytes and report that the plan-driven writes
        // must match.
        const midireport want = Writemidi(seekable, c.cues, c.job);
        ASSERT_TRUE(seekable);

        const midiplan plan = planmidi(c.cues, c.job);
        appendonly pipe;
        std::ostream os(&pipe);
        Writemidi(os, c.cues, plan);
        EXPECT_TRUE(os);
        EXPECT_EQ(hex(pipe.bytes), hex(seekable.str()));
        // plan.size is known before writing and must equal the bytes that reach the pipe.
        EXPECT_EQ(plan.size, pipe.bytes.size());
        EXPECT_EQ(plan.report.markers, want.markers);
        EXPECT_EQ(plan.report.notes, want.notes);
        EXPECT_EQ(plan.report.timed, want.timed);
        EXPECT_EQ(plan.report.leftout, want.leftout);

        testsupport::tempdir dir;
        const std::string path = dir.path() + "/cues.mid";
        // Both ways write to the same path, so the second replaces the first, and each result must
        // match the reference bytes.
        for (const writeway way : {writeway::sequential, writeway::inparts}) {
            ASSERT_FALSE(writeparts(path, protectedfile::keep, way, midiparts(c.cues, plan)));
            EXPECT_EQ(hex(slurp(path)), hex(seekable.str()));
        }
    }
}

// A list changed after it was measured fails the stream: the chunk lengths
// written first would not fit the content.
TEST(MidiFile, ListChangedSinceMeasuredFailsTheStream) {
    // The plan was measured for two cues; the list it is used with has three.
    const midiplan plan = planmidi(twocues, job("01:00:00:00"));
    cuelist longer = twocues;
    longer.append(cue("103", "01:00:20:00"));
    appendonly pipe;
    std::ostream os(&pipe);
    Writemidi(os, longer, plan);
    EXPECT_FALSE(os);

    // Written into a regular file either way: no file.
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/cues.mid";
    for (const writeway way : {writeway::sequential, writeway::inparts}) {
        EXPECT_TRUE(writeparts(path, protectedfile::keep, way, midiparts(longer, plan)));
        // Neither way leaves a target or a temporary in the folder.
        EXPECT_EQ(testsupport::filecount(dir.path()), 0u);
    }
}

// What the user is told: a line a cue, whether it lost its marker, its note
// or both, and the cues past those shown counted as cues.
TEST(MidiFile, LeftOutLinesCountCues) {
    // In times cycle 01:00:00:00 to 01:00:00:09 and then repeat, since i % 10 restarts at cue 111.
    std::vector<cuedata> cues(13);
    midireport report;
    report.timed = 13;
    report.markers = 1;
    report.notetrack = true;
    report.notes = 0;
    for (size_t i = 0; i < cues.size(); ++i) {
        cues[i].qnum = std::to_string(101 + i);
        cues[i].qin = "01:00:00:0" + std::to_string(i % 10);
    }
    // The writer lists the marker track's losses, then the note track's.
    for (size_t i = 1; i < cues.size(); ++i)
        report.leftout.push_back({i, miditrack::markers, leftoutreason::outoforder});
    report.leftout.push_back({0, miditrack::notes, leftoutreason::tooclose});
    for (size_t i = 1; i < cues.size(); ++i)
        report.leftout.push_back(
            {i, miditrack::notes, i == 2 ? leftoutreason::tooclose : leftoutreason::outoforder});
    const cuelist list = testsupport::listof(cues);
    // With at most 10 cues shown: a heading, one line per cue for cues 101 to 110, and "and 3
    // more" for 111 to 113, so 12 lines. The count is of cues, though the report holds 25 entries.
    const std::vector<std::string> lines = leftoutlines(report, list, 10);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "The MIDI file has markers for 1 and notes for 0 of the 13 cues with an "
                        "in time; left out:");
    EXPECT_EQ(lines[1], "cue 101 (01:00:00:00): no note, less than 5 frames after the previous "
                        "note");
    // Cue 102 lost both for the same reason, so the line joins them; cue 103 lost them for
    // different reasons, so the line gives each with its own.
    EXPECT_EQ(lines[2], "cue 102 (01:00:00:01): no marker and no note, out of time order");
    EXPECT_EQ(lines[3], "cue 103 (01:00:00:02): no marker, out of time order; no note, less "
                        "than 5 frames after the previous note");
    EXPECT_EQ(lines[10], "cue 110 (01:00:00:09): no marker and no note, out of time order");
    EXPECT_EQ(lines[11], "and 3 more");
    // With room for all 13 cues there are the heading and 13 lines, and no "more" line.
    EXPECT_EQ(leftoutlines(report, list, 13).size(), 14u);
    // A report with nothing left out gives no lines at all.
    EXPECT_TRUE(leftoutlines(midireport{}, list, 10).empty());
}

TEST(MidiFile, DefaultFileName) {
    // Everything from the first dot on is replaced, as "Ep 4.dialogue.pdf" also shows; an empty
    // name gives ".mid" alone.
    EXPECT_EQ(midiname("reel1.final.txt"), "reel1.mid");
    EXPECT_EQ(midiname("reel1.txt"), "reel1.mid");
    EXPECT_EQ(midiname("reel1"), "reel1.mid");
    EXPECT_EQ(midiname(""), ".mid");
    EXPECT_EQ(midiname("Ep 4.dialogue.pdf"), "Ep 4.mid");
}

} // namespace
