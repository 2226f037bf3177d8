// What the converter refuses or insists on saying: an input that gives no cue
// (a warning even with -q; with --strict a failure, exit status 3), a start
// timecode that does not exist at the chosen rate, and a first MIDI cue past
// the end of the list.
#include "cli/clifixture.hpp"

#include <filesystem>
#include <set>

namespace {

class refusals : public clitestbase {};

// Every input below is tried with every mode, 28 runs in all; the warning is checked as a whole
// line, so its wording must match exactly.
TEST_F(refusals, NoCueIsSaidAndFailsWithStrict) {
    std::filesystem::create_directory(tmp("in"));
    // Whitespace lines and one line of words that carries no cue number and no timecode.
    testsupport::writebytes(tmp("in/blank.txt"), "\n\n  \nno cue on this line\n");
    testsupport::writebytes(tmp("in/blank.srt"), "\n\n \n");
    testsupport::writebytes(tmp("in/blank.vtt"), "WEBVTT\n\n");
    // A file of zero bytes, not even a header.
    testsupport::writebytes(tmp("in/empty.vxl"), "");
    // Each input is paired with its reader's own warning; the same text is expected after the
    // prefix in a warning and after "no cue found (--strict): " in a failure.
    const struct {
        std::string input, warning;
    } inputs[] = {
        {tmp("in/blank.txt"), "The Build found no cue with a timecode: the list holds no "
                              "recognisable cue number and timecode."},
        {tmp("in/blank.srt"), "The file holds no subtitle: no cue was made."},
        {tmp("in/blank.vtt"), "The file holds no subtitle: no cue was made."},
        {tmp("in/empty.vxl"), "The cue-list file holds no cue."},
    };
    // The status depends only on --strict being given: -q, -v and any number of outputs of any
    // format leave it 0 without --strict and 3 with it.
    const struct {
        std::vector<std::string> extra;
        int status;
    } modes[] = {
        {{}, 0},
        {{"-q"}, 0},
        {{"-q", "-o", tmp("out.mid"), "-o", tmp("out.vxl")}, 0},
        {{"-o", tmp("out.json")}, 0},
        {{"--strict"}, 3},
        {{"--strict", "-q", "-o", tmp("out.mid")}, 3},
        {{"--strict", "-v", "-o", tmp("out.pdf"), "-o", tmp("out.csv")}, 3},
    };
    for (const auto& in : inputs) {
        for (const auto& mode : modes) {
            SCOPED_TRACE(in.input + " " + testing::PrintToString(mode.extra));
            // Files left by the previous mode are removed first; without this a strict run would
            // find the last run's out.mid and fail the check that nothing is written.
            for (const char* out : {"out.mid", "out.vxl", "out.json", "out.pdf", "out.csv"})
                std::filesystem::remove(tmp(out));
            std::vector<std::string> args = {"convert", in.input};
            args.insert(args.end(), mode.extra.begin(), mode.extra.end());
            const clitest::runresult r = run(args);
            // The warning as a non-strict run prints it, with the program prefix and the newline
            // that ends it.
            const std::string line = "tarvok-cli: warning: " + in.warning + "\n";
            if (mode.status == 3) {
                // -v may say what was read; the failure is the last line.
                EXPECT_EQ(r.status, 3) << r.err;
                EXPECT_EQ(r.out, "");
                // Under --strict the reason is not given again as a separate warning line: the
                // failure line carries it.
                EXPECT_TRUE(r.err.ends_with("tarvok-cli: no cue found (--strict): " +
                                            in.warning + "\n"))
                    << r.err;
                // Only the input folder is left, so neither the named outputs nor a default output
                // was made.
                EXPECT_EQ(filesintmp(), std::set<std::string>{"in"}) << "nothing is written";
            } else {
                EXPECT_EQ(r.status, 0) << r.err;
                // Said once, with -q too (where it is all that is said).
                EXPECT_NE(r.err.find(line), std::string::npos) << r.err;
                // The first and the last match start at the same place, so the warning appears
                // exactly once.
                EXPECT_EQ(r.err.find(line), r.err.rfind(line)) << r.err;
                // This covers both "-q" modes, including the one that writes two outputs: with -q
                // nothing else goes to standard error.
                if (!mode.extra.empty() && mode.extra.front() == "-q") {
                    EXPECT_EQ(r.err, line);
                }
                // With more than one extra argument an output was named, so besides "in" at least
                // one file must exist: an empty list is still written. With no output named, "in"
                // alone satisfies the check.
                EXPECT_GT(filesintmp().size(), mode.extra.size() > 1 ? 1u : 0u);
            }
        }
    }
}

// With several inputs, --strict fails only the blank one, yet the run still ends with status 3.
TEST_F(refusals, StrictWithSeveralInputsTheOthersAreConverted) {
    testsupport::writebytes(tmp("blank.srt"), "\n");
    // "{stem}" names each output after its input, giving two_cues.vxl and blank.vxl.
    const clitest::runresult r = run({"convert", data("two_cues.txt"), tmp("blank.srt"),
                                      "--strict", "-o", tmp("{stem}.vxl")});
    EXPECT_EQ(r.status, 3);
    // Compared whole, not by its end: with several inputs the line names the input before the
    // reason, and nothing else is on standard error.
    EXPECT_EQ(r.err, "tarvok-cli: " + tmp("blank.srt") +
                         ": no cue found (--strict): The file holds no subtitle: no cue was "
                         "made.\n");
    EXPECT_TRUE(std::filesystem::exists(tmp("two_cues.vxl")));
    EXPECT_FALSE(std::filesystem::exists(tmp("blank.vxl")));
    // An input with cues passes --strict as before.
    EXPECT_EQ(run({"convert", data("two_cues.txt"), "--strict", "-q"}).status, 0);
}

TEST_F(refusals, StartTimecodeCheckedAtTheRate) {
    const std::string txt = data("two_cues.txt");
    // Each case gives its arguments and a part of the message. The full messages show 25 as the
    // rate when none is given, with the rate's label in parentheses; at 25 frame 30 is past 24,
    // and at 24 frame 24 is past 23.
    const struct {
        std::vector<std::string> args;
        std::string reason;
    } bad[] = {
        {{"--start", "25:99:00:00"}, "--start: '25:99:00:00': hours go from 00 to 23 (--rate 25)"},
        {{"--start", "01:00:00:30"},
         "--start: '01:00:00:30': frames go from 00 to 24 at 25 frames per second (--rate 25)"},
        {{"--start", "abc"}, "--start: 'abc' is not a timecode HH:MM:SS:FF (--rate 25)"},
        {{"--start", "01:00:00:24", "--rate", "24"}, "frames go from 00 to 23"},
        {{"--rate", "23.98", "--start", "01:00:00:24"}, "(--rate 23.98)"},
        {{"--start", "01:01:00:00", "--rate", "30df"}, "drop-frame"},
        {{"--start", "01:00:60:00"}, "seconds go from 00 to 59"},
        {{"--start", ""}, "is not a timecode"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::vector<std::string> args = {"convert", txt, "-o", tmp("out.mid")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // A start timecode the rate cannot hold fails with status 2, before any output is made.
        expectfailure(run(args), 2, c.reason);
        EXPECT_FALSE(std::filesystem::exists(tmp("out.mid")));
    }
    // These are the last frame at 30, the last timecode of a day at 25, and a drop-frame time
    // written with ';' whose minute, being a multiple of ten, keeps frames 00 and 01, unlike
    // 01:01:00:00 above.
    for (const std::vector<std::string>& good :
         {std::vector<std::string>{"--start", "01:00:00:29", "--rate", "30"},
          {"--start", "23:59:59:24"},
          {"--start", "01:10:00;00", "--rate", "29.97df"}}) {
        SCOPED_TRACE(testing::PrintToString(good));
        std::vector<std::string> args = {"convert", txt, "-q", "-o", tmp("out.mid")};
        args.insert(args.end(), good.begin(), good.end());
        const clitest::runresult r = run(args);
        EXPECT_EQ(r.status, 0) << r.err;
    }
}

TEST_F(refusals, FromPastTheEndOfTheList) {
    const std::string txt = data("two_cues.txt"); // cues 0 and 1
    // --from counts cues from 0, so for two cues only 0 and 1 exist; every value past that fails
    // with status 2 and names the last valid cue.
    const struct {
        std::string from;
        std::string reason;
    } bad[] = {
        {"2", "--from: cue 2 is past the last cue 1 (the list has 2 cues, counting from 0)"},
        {"99", "--from: cue 99 is past the last cue 1"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.from);
        expectfailure(run({"convert", txt, "--from", c.from, "-o", tmp("out.mid")}), 2, c.reason);
        EXPECT_FALSE(std::filesystem::exists(tmp("out.mid")));
    }
    testsupport::writebytes(tmp("blank.srt"), "\n");
    // With no cues at all, --from 1 fails even without --strict, after the reader's warning has
    // been printed.
    const clitest::runresult none = run({"convert", tmp("blank.srt"), "--from", "1", "-q"});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "tarvok-cli: warning: The file holds no subtitle: no cue was made.\n"
                        "tarvok-cli: --from: cue 1 does not exist: the list has no cues\n");
    // The last cue is a first cue like any other.
    const clitest::runresult r = run({"convert", txt, "--from", "1", "-o", tmp("out.mid")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(tmp("out.mid")));
}

} // namespace
