// tarvok-cli's failures: usage errors exit with 2, failed reads, conversions
// and writes with 1, each with one line on standard error naming the cause.
#include "cli/clifixture.hpp"

#include <filesystem>
#include <set>

namespace {

class errors : public clitestbase {};

// Every row must fail as a usage error, status 2, with its names text in the message; the table
// covers a missing command or INPUT, unknown options wherever they stand, malformed or
// out-of-range values and output names the program refuses.
TEST_F(errors, UsageErrors) {
    std::string txt = data("two_cues.txt");
    struct row {
        std::vector<std::string> args;
        // Text the standard error line must contain, mostly the option at fault, so the message is
        // shown to point at it.
        std::string names;
    };
    std::string eleven;
    // Builds "plus2=0,plus2=1,…,plus2=10", eleven template entries all for one key; its row
    // expects a refusal that names plus2.
    for (int i = 0; i < 11; ++i) eleven += (i ? ",plus2=" : "plus2=") + std::to_string(i);
    // "2147483648" is one past the largest 32-bit int and "9223372036854775808" one past the
    // largest 64-bit int, so these rows show that numbers too big for their type are refused
    // instead of wrapping.
    for (const row& c : std::vector<row>{
             {{}, "tarvok-cli convert INPUT"},
             {{"--bogus"}, "unknown option --bogus"},
             {{"--bogus", "convert", txt}, "unknown option --bogus"},
             {{txt}, "type: tarvok-cli convert " + txt},
             {{"convert"}, "INPUT"},
             {{"convert", txt, "--bogus"}, "unknown option --bogus"},
             {{"convert", txt, "--rate", "26"}, "--rate"},
             {{"convert", txt, "--rate=30DF"}, "--rate"},
             {{"convert", txt, "--as", "doc"}, "--as"},
             {{"convert", txt, "--cue-len", "6"}, "--cue-len"},
             {{"convert", txt, "--outpoint-new-line", "yes"}, "--outpoint-new-line"},
             {{"convert", txt, "--include", ""}, "--include"},
             {{"convert", txt, "--include", "date,,page"}, "--include"},
             {{"convert", txt, "--include", "date,time"}, "--include"},
             {{"convert", txt, "--year", "24"}, "--year"},
             {{"convert", txt, "--year", "2O24"}, "--year"},
             {{"convert", txt, "--encoding", "klingon"}, "--encoding"},
             {{"convert", txt, "--template", "line1=20"}, "--template"},
             {{"convert", txt, "--template", "line1"}, "--template"},
             {{"convert", txt, "--template", "speaker=1"}, "--template"},
             {{"convert", txt, "--template", "line1=-1"}, "--template"},
             {{"convert", txt, "--template", eleven}, "plus2"},
             {{"convert", txt, "--sort", "qin"}, "--sort"},
             {{"convert", txt, "--from", "-1"}, "--from"},
             {{"convert", txt, "--from", "1.5"}, "--from"},
             {{"convert", txt, "--start-row", "x"}, "--start-row"},
             {{"convert", txt, "--sheets", "per-actor"}, "--sheets"},
             {{"convert", txt, "--paper", "a5"}, "--paper"},
             {{"convert", txt, "--paper", "A4"}, "--paper"},
             {{"convert", txt, "--from", "2147483648"}, "--from"},
             {{"convert", txt, "--start-row", "9223372036854775808"}, "--start-row"},
             {{"convert", txt, "--max-input", "0"}, "--max-input"},
             {{"convert", txt, "--max-input", "1.5G"}, "--max-input"},
             {{"convert", txt, "--max-input", "10MB"}, "--max-input"},
             {{"convert", txt, "--max-input", "99999999999T"}, "--max-input"},
             {{"convert", txt, "-o", tmp("out.txt")}, "out.txt"},
             {{"convert", txt, "-o", tmp("out.xlsx")}, "out.xlsx"},
             {{"convert", txt, "-o", tmp("mid")}, "-o"},
             {{"convert", txt, "-o"}, "-o"},
             // Only the import tells how many raw rows there are (rows 0 to 3 here).
             {{"convert", txt, "--start-row", "4"}, "--start-row"},
         }) {
        // Prints the arguments with any failure, since the rows share one loop.
        SCOPED_TRACE(testing::PrintToString(c.args));
        expectfailure(run(c.args), 2, c.names);
    }
    // A usage error writes nothing.
    EXPECT_EQ(run({"convert", txt, "-o", tmp("a.vxl"), "--rate", "26"}).status, 2);
    // The -o output must not exist, so the arguments are checked before any file is made.
    EXPECT_FALSE(std::filesystem::exists(tmp("a.vxl")));
}

TEST_F(errors, MissingInput) {
    // Each input suffix must fail the same way, with status 1 and the missing path in the message.
    for (std::string name : {"missing.txt", "missing.srt", "missing.vxl", "missing.pdf"}) {
        SCOPED_TRACE(name);
        expectfailure(run({"convert", tmp(name)}), 1, tmp(name));
    }
    // A folder is no input either.
    expectfailure(run({"convert", dir.path(), "--as", "text"}), 1, dir.path());
}

// Covers a nested missing folder and a single missing one, for a .mid and a .json output.
TEST_F(errors, OutputInAFolderThatDoesNotExist) {
    std::string out = tmp("no/such/folder/out.mid");
    expectfailure(run({"convert", data("two_cues.txt"), "-o", out}), 1, out);
    expectfailure(run({"convert", data("two_cues.txt"), "-o", tmp("nofolder/out.json")}), 1,
                  "out.json");
}

// A write that fails part-way (here: past the file size limit, which would
// end the program by SIGXFSZ were it not ignored) leaves the file that was
// there as it was, and no partial file beside it.
TEST_F(errors, FailedWriteLeavesExistingFileUntouched) {
    for (std::string name : {"keep.mid", "keep.vxl", "keep.json"}) {
        SCOPED_TRACE(name);
        testsupport::writebytes(tmp(name), "old contents");
        clitest::runoptions limited;
        // The 12 bytes of old contents fit under 64 bytes, but this export does not, so the write
        // fails as the program writes it.
        limited.filesizelimit = 64;
        std::vector<std::string> args = {"convert",         data("includes.txt"), "--include",
                                         "date,year,page", "--raw", "-o", tmp(name)};
        clitest::runresult r = run(args, limited);
        expectfailure(r, 1, name);
        // An ordinary write error, said, not the end of the program by SIGXFSZ.
        EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
        EXPECT_EQ(clitest::slurp(tmp(name)), "old contents");
        // Only the original name is left, so the failed write left no temporary file in the
        // folder.
        EXPECT_EQ(filesintmp(), std::set<std::string>{name});
        // Removing the file keeps the next pass's folder check exact, since filesintmp would
        // otherwise still list this name.
        std::filesystem::remove(tmp(name));
    }
}

TEST_F(errors, StandardOutputThatCannotBeWritten) {
    // Every write to /dev/full fails, so it gives an output that cannot be written; the test is
    // skipped where the device is absent.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    clitest::runoptions full;
    full.stdoutto = "/dev/full";
    expectfailure(run({"convert", data("two_cues.txt")}, full), 1, "standard output");
    // --version must also report the failed write rather than end with status 0.
    expectfailure(run({"--version"}, full), 1, "standard output");
}

TEST_F(errors, PdfConverterMissing) {
    // A converter at this fixed path is found whatever PATH says, so the missing case cannot be
    // shown there.
    if (std::filesystem::exists("/usr/local/bin/pdftotext"))
        GTEST_SKIP() << "a converter is installed at the fixed path";
    std::string pdf = copyas("two_cues.pdf", "reel.pdf");
    clitest::runoptions nopath;
    // PATH names only a folder under the test directory, so pdftotext is not found through PATH.
    nopath.pathenv = dir.path() + "/empty";
    expectfailure(run({"convert", pdf}, nopath), 1, "pdftotext");
}

TEST_F(errors, PdfConverterFails) {
    // Not a PDF, so the converter run on it fails.
    testsupport::writebytes(tmp("broken.pdf"), "this is not a PDF\n");
    // A text file with the PDF's stem holds a valid cue; the run must still fail, so this file is
    // not taken in place of the converter's output.
    testsupport::writebytes(tmp("broken.txt"), "101 OLD 10:00:00:00\n");
    clitest::runresult r = run({"convert", tmp("broken.pdf")});
    // The converter's error output becomes the reason, joined into one line.
    expectfailure(r, 1, "broken.pdf");
}

} // namespace
