// tarvok-cli in pipelines and batch work: standard input as INPUT, several
// inputs in one call with output patterns and an output folder, outputs on
// standard output (never MIDI or PDF bytes on a terminal), --no-clobber, and
// what -q and -v leave on standard error.
#include "cli/clifixture.hpp"
#include "support/fifo.hpp"

#include <filesystem>
#include <set>

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

class pipelines : public clitestbase {
protected:
    /// Runs "convert" with standard input read from `file`.
    clitest::runresult fromstdin(const std::string& file, std::vector<std::string> args) const {
        args.insert(args.begin(), "convert");
        clitest::runoptions opts;
        opts.stdinfrom = file;
        return run(args, opts);
    }
};

// Standard input goes through the importer --as names, as a file of that kind
// would: the same cue list, MIDI bytes and cue sheets.
TEST_F(pipelines, StandardInputReadAsTheImporterNamed) {
    struct row {
        const char* fixture;
        const char* as;
    };
    for (const row& c : std::vector<row>{{"cli/two_cues.txt", "text"},
                                         {"cli/two_cues.pdf", "pdf"},
                                         {"cli/subs.srt", "srt"},
                                         {"window/short.vtt", "vtt"},
                                         {"cli/list.vxl", "vxl"},
                                         {"csv/spotting_tab.tsv", "tsv"}}) {
        SCOPED_TRACE(c.fixture);
        const std::string file = testsupport::datafile(c.fixture);
        const clitest::runresult piped = fromstdin(file, {"-", "--as", c.as, "--raw"});
        ASSERT_EQ(piped.status, 0) << piped.err;
        const clitest::runresult named = run({"convert", file, "--as", c.as, "--raw"});
        ASSERT_EQ(named.status, 0) << named.err;
        EXPECT_EQ(piped.err, named.err);
        EXPECT_EQ(json::parse(piped.out), json::parse(named.out));
    }
    const clitest::runresult mid =
        fromstdin(data("two_cues.txt"), {"-", "--as", "text", "-o", tmp("in.mid")});
    EXPECT_EQ(mid.status, 0) << mid.err;
    EXPECT_EQ(clitest::slurp(tmp("in.mid")), clitest::slurp(data("two_cues.mid")));
    // A session export is found by its content, as it is in a file.
    const clitest::runresult session =
        fromstdin(testsupport::datafile("session/spotting_ndf.txt"), {"-", "--as", "text", "-q"});
    ASSERT_EQ(session.status, 0) << session.err;
    EXPECT_EQ(json::parse(session.out).at("source"), "session");
}

TEST_F(pipelines, StandardInputFailuresNameIt) {
    testsupport::writebytes(tmp("empty"), "");
    expectfailure(fromstdin(tmp("empty"), {"-", "--as", "srt"}), 1, "standard input: ");
    testsupport::writebytes(tmp("nul"), std::string("101 A 10:00:00:00\n\0\n", 20));
    const clitest::runresult r = fromstdin(tmp("nul"), {"-", "--as", "text"});
    expectfailure(r, 1, "standard input: ");
    EXPECT_EQ(r.err.find("stdin."), std::string::npos) << "the kept file is named: " << r.err;
    testsupport::writebytes(tmp("broken"), "this is not a PDF\n");
    expectfailure(fromstdin(tmp("broken"), {"-", "--as", "pdf"}), 1, "standard input: ");
}

// Standard input as a pipe is read as it comes, and only up to --max-input:
// an endless writer is cut off with the limit named.
TEST_F(pipelines, StandardInputFromAPipeUpToTheLimit) {
    const std::string fifo = tmp("pipe");
    testsupport::makefifo(fifo);
    {
        testsupport::fifowriter writer(fifo, clitest::slurp(data("two_cues.txt")), 1);
        const clitest::runresult r = fromstdin(fifo, {"-", "--as", "text"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(cuerows(json::parse(r.out)), cuerows(convertjson({data("two_cues.txt")})));
    }
    {
        testsupport::fifowriter writer(fifo, std::string(1 << 16, 'x'), SIZE_MAX);
        expectfailure(fromstdin(fifo, {"-", "--as", "text", "--max-input", "1M"}), 1,
                      "standard input: the file is larger than the input limit of 1 MiB");
    }
    testsupport::writebytes(tmp("big.srt"), std::string(2000, '\n'));
    expectfailure(fromstdin(tmp("big.srt"), {"-", "--as", "srt", "--max-input", "1K"}), 1,
                  "standard input: the file is larger than the input limit of 1 KiB");
}

// Each input on its own: the outputs its patterns name, the same bytes as a
// call of its own would write; a failing input is one line and the others
// are still converted.
TEST_F(pipelines, SeveralInputsWithPatternsAndOneFailing) {
    fs::create_directories(tmp("reels/sub"));
    const std::string r1 = copyas("two_cues.txt", "reels/r1.txt");
    const std::string gone = tmp("reels/gone.txt");
    const std::string r2 = copyas("subs.srt", "reels/sub/r2.srt");
    const std::string r3 = copyas("list.vxl", "reels/r3.vxl");
    const clitest::runresult r = run({"convert", r1, gone, r2, r3, "-o", "{dir}/{stem}.mid", "-o",
                                      "{stem}-{ext}.vxl", "--out-dir", tmp("out/vxl"), "-q"});
    expectfailure(r, 1, gone);
    EXPECT_EQ(clitest::slurp(tmp("reels/r1.mid")), clitest::slurp(data("two_cues.mid")));
    EXPECT_TRUE(clitest::slurp(tmp("reels/sub/r2.mid")).starts_with("MThd"));
    EXPECT_TRUE(fs::exists(tmp("reels/r3.mid")));
    std::set<std::string> vxl;
    for (const auto& e : fs::directory_iterator(tmp("out/vxl")))
        vxl.insert(e.path().filename().string());
    EXPECT_EQ(vxl, (std::set<std::string>{"r1-txt.vxl", "r2-srt.vxl", "r3-vxl.vxl"}));
    EXPECT_EQ(clitest::slurp(tmp("out/vxl/r3-vxl.vxl")), clitest::slurp(r3));
    EXPECT_FALSE(fs::exists(tmp("reels/gone.mid")));
}

// The placeholders of a pattern, filled in from the input's path as given.
TEST_F(pipelines, PatternPlaceholders) {
    fs::create_directories(tmp("a/b"));
    copyas("list.vxl", "a/b/reel.one.vxl");
    copyas("list.vxl", "notes");
    struct row {
        std::string input, pattern, written;
    };
    for (const row& c : std::vector<row>{
             {"a/b/reel.one.vxl", "{dir}/{stem}.json", "a/b/reel.one.json"},
             {"a/b/reel.one.vxl", "{stem}.{ext}.json", "reel.one.vxl.json"},
             {"a/b/reel.one.vxl", "x{ext}x{stem}.json", "xvxlxreel.one.json"},
             {"notes", "{dir}/{stem}{ext}.json", "notes.json"},
             {"./a/b/reel.one.vxl", "{dir}/../c.json", "a/c.json"},
         }) {
        SCOPED_TRACE(c.input + " " + c.pattern);
        clitest::runoptions here;
        here.cwd = dir.path();
        const clitest::runresult r =
            run({"convert", c.input, "--as", "vxl", "-o", c.pattern}, here);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(fs::exists(tmp(c.written)));
        fs::remove(tmp(c.written));
    }
}

// Each output on standard output is the file's bytes; JSON on a terminal is
// fine, a MIDI file or cue sheets are not.
TEST_F(pipelines, OutputsOnStandardOutput) {
    const std::string txt = data("two_cues.txt");
    for (std::string ending : {"mid", "vxl", "csv", "json"}) {
        SCOPED_TRACE(ending);
        const clitest::runresult r = run({"convert", txt, "-o", "-." + ending});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, convertfile({txt}, "file." + ending));
    }
    // The cue sheets hold the date of the day they are made: compared by their start.
    const clitest::runresult pdf = run({"convert", txt, "-o", "-.PDF"});
    EXPECT_EQ(pdf.status, 0) << pdf.err;
    EXPECT_TRUE(pdf.out.starts_with("%PDF-")) << pdf.out.substr(0, 20);

    clitest::runoptions terminal;
    terminal.stdoutterminal = true;
    for (std::string binary : {"-.mid", "-.pdf"}) {
        SCOPED_TRACE(binary);
        const clitest::runresult r = run({"convert", txt, "-o", binary}, terminal);
        expectfailure(r, 2, "standard output is a terminal");
    }
    const clitest::runresult shown = run({"convert", txt}, terminal);
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("\"tarvok-cuelist\""), std::string::npos) << shown.out;
}

// A file or link at an output's name is left as it is and named; the other
// outputs are written.
TEST_F(pipelines, NoClobberLeavesExistingOutputs) {
    testsupport::writebytes(tmp("old.mid"), "old contents");
    fs::create_symlink(tmp("target.vxl"), tmp("dangling.vxl"));
    for (std::string existing : {"old.mid", "dangling.vxl"}) {
        SCOPED_TRACE(existing);
        const clitest::runresult r = run({"convert", data("two_cues.txt"), "-o", tmp("new.json"),
                                          "-o", tmp(existing), "--no-clobber"});
        expectfailure(r, 1, tmp(existing));
        EXPECT_TRUE(json::parse(clitest::slurp(tmp("new.json"))).contains("cues"));
        fs::remove(tmp("new.json"));
    }
    EXPECT_EQ(clitest::slurp(tmp("old.mid")), "old contents");
    EXPECT_TRUE(fs::is_symlink(tmp("dangling.vxl")));
    EXPECT_FALSE(fs::exists(tmp("target.vxl")));
    EXPECT_EQ(run({"convert", data("two_cues.txt"), "-o", tmp("fresh.mid"), "--no-clobber"}).status,
              0);
    EXPECT_EQ(clitest::slurp(tmp("fresh.mid")), clitest::slurp(data("two_cues.mid")));
}

// Usage errors of several inputs and patterns are found before anything is
// read or written.
TEST_F(pipelines, OutputPlanUsageErrors) {
    const std::string a = copyas("two_cues.txt", "a.txt");
    fs::create_directory(tmp("sub"));
    const std::string suba = copyas("two_cues.txt", "sub/a.txt");
    const std::string b = copyas("subs.srt", "b.srt");
    const std::string vxl = copyas("list.vxl", "a.vxl");
    struct row {
        std::vector<std::string> args;
        std::string names;
    };
    for (const row& c : std::vector<row>{
             {{a, b, "-o", tmp("out.mid")}, "would both write"},
             {{a, suba, "-o", "{stem}.mid", "--out-dir", tmp("o")}, "would both write"},
             {{a, a, "-o", tmp("{stem}.json")}, "would both write"},
             {{a, b}, "standard output"},
             {{a, "-o", "-", "-o", "-.mid"}, "only one output"},
             {{suba, vxl, "-o", "{stem}.vxl", "--out-dir", dir.path()}, "is the input"},
             {{a, "-o", tmp("{name}.mid")}, "{name}"},
             {{a, "-o", tmp("{stem.mid")}, "{stem.mid"},
             {{a, "-o", tmp("{stem}")}, "does not end in"},
             {{"-", "--as", "text", "-o", tmp("{stem}.mid")}, "standard input has no name"},
             {{"-", a}, "--as"},
             {{"-", "-", "--as", "text"}, "more than once"},
             {{a, "--out-dir", tmp("o")}, "--out-dir"},
             {{a, "-q", "-v"}, "--quiet and --verbose"},
         }) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "convert");
        expectfailure(run(args), 2, c.names);
    }
    EXPECT_EQ(filesintmp(), (std::set<std::string>{"a.txt", "a.vxl", "b.srt", "sub"}));
}

// Warnings on standard error unless -q; with -v also what each input gave and
// where it went; with several inputs each line names its input.
TEST_F(pipelines, QuietAndVerbose) {
    const std::string session = copyas("../session/spotting_ndf.txt", "reel2.txt");
    const std::string warning = "tarvok-cli: warning: 1 muted clip left out\n";
    struct row {
        std::vector<std::string> extra;
        std::string err;
    };
    for (const row& c : std::vector<row>{
             {{}, warning},
             {{"-q"}, ""},
             {{"--verbose"},
              "tarvok-cli: " + session + ": read as session in UTF-8: 6 cues\n" + warning +
                  "tarvok-cli: " + session + ": wrote the MIDI file " + tmp("reel2.mid") + "\n"},
         }) {
        SCOPED_TRACE(testing::PrintToString(c.extra));
        std::vector<std::string> args = {"convert", session, "-o", tmp("reel2.mid")};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const clitest::runresult r = run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    const clitest::runresult two =
        run({"convert", session, data("two_cues.txt"), "-o", tmp("{stem}.vxl")});
    EXPECT_EQ(two.status, 0);
    EXPECT_EQ(two.err, "tarvok-cli: warning: " + session + ": 1 muted clip left out\n");
}

} // namespace
