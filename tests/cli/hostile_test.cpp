// The converter on hostile inputs and outputs: every one ends with an exit
// status and, on failure, one line naming the cause; none ends it by a
// signal, and none leaves anything half-written.
#include "cli/clifixture.hpp"
#include "support/fifo.hpp"
#include "support/files.hpp"
#include "support/manypages.hpp"

#include <chrono>
#include <filesystem>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class hostile : public clitestbase {};

// A PDF of 20,000 pages gives 54 MB of text (a minute's conversion); one
// whose conversion never ends stands in for a PDF of nested forms. The input
// limit stops the first as soon as its text passes it, the time limit the
// second; either is said of the PDF, and nothing is left behind.
TEST_F(hostile, PdfConversionsStopAtTheirLimits) {
    using namespace std::chrono_literals;
    if (fs::exists("/usr/local/bin/pdftotext")) GTEST_SKIP() << "the stand-in would not be used";
    testsupport::writebytes(tmp("endless.pdf"), testsupport::manypagespdf(20000));
    fs::create_directory(tmp("bin"));
    fs::create_directory(tmp("systemtemp"));
    testsupport::writescript(tmp("bin") + "/pdftotext", "exec sleep 60\n");
    testsupport::writebytes(tmp("forms.pdf"), "%PDF-1.4\n");
    const std::string converters = std::string(std::getenv("PATH") ? std::getenv("PATH") : "");
    struct {
        const char* name;
        std::vector<std::string> args;
        std::string path;
        std::string said;
    } cases[] = {
        {"text past the input limit",
         {"convert", tmp("endless.pdf"), "--max-input", "1M"},
         converters,
         tmp("endless.pdf") +
             ": the PDF's text is larger than the input limit of 1 MiB; the conversion was "
             "stopped"},
        {"a conversion that never ends",
         {"convert", tmp("forms.pdf"), "--pdf-timeout", "1"},
         tmp("bin") + ":" + converters,
         tmp("forms.pdf") +
             ": the conversion took longer than the time limit of 1 second and was stopped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clitest::runoptions opts;
        opts.pathenv = c.path;
        opts.env = {"TMPDIR=" + tmp("systemtemp")};
        const auto start = std::chrono::steady_clock::now();
        const clitest::runresult r = run(c.args, opts);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 6s);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "tarvok-cli: " + c.said + "\n");
        EXPECT_EQ(testsupport::filecount(tmp("systemtemp")), 0u);
    }
}

TEST_F(hostile, Inputs) {
    struct row {
        const char* name;
        std::string file; ///< written into the temporary folder, unless a path
        std::string bytes;
        std::vector<std::string> args;
        int status;
        const char* said; ///< in the error line; empty for success
    };
    std::string wide = "1";
    for (int i = 1; i < 1000; ++i) wide += "\tfield" + std::to_string(i);
    const std::vector<row> cases = {
        {"empty text", "in.txt", "", {}, 1, "the file is empty"},
        {"empty subtitles", "in.srt", "", {}, 1, "the file is empty"},
        {"empty cue list", "in.vxl", "", {}, 0, ""},
        {"NUL in text", "in.txt", std::string("101 A 10:00:00:00\n\0", 19), {}, 1, "NUL bytes"},
        {"NUL in subtitles", "in.srt", std::string("1\n\0", 3), {}, 1, "NUL bytes"},
        {"NUL in cue list", "in.vxl", std::string("1\t10:00:00:00\t\0\n", 17), {}, 1, "NUL bytes"},
        {"a device", "/dev/zero", "", {"--as", "text"}, 1, "this is a device, not a file"},
        {"random bytes", "/dev/urandom", "", {"--as", "vxl"}, 1, "this is a device, not a file"},
        {"over the limit",
         "in.txt",
         std::string(20000, 'x'),
         {"--max-input", "10K"},
         1,
         "larger than the input limit of 10 KiB"},
        {"at the limit", "in.txt", std::string(10240, 'x'), {"--max-input", "10K"}, 0, ""},
        {"1,000 columns", "in.vxl", wide + "\n", {}, 0, ""},
        {"timecodes out of range",
         "in.txt",
         "101 JOHN 99:99:99:99 -1:00:00:00\nHello\n102 MARY 10:00:01:00\nBye\n",
         {},
         0,
         ""},
        {"timecodes out of range in a cue list",
         "in.vxl",
         "2147483648\t99:99:99:99\t-1:00:00:00\tA\tB\tC\n9223372036854775808\t-1:00:00:00\n",
         {},
         0,
         ""},
        {"huge sequence numbers",
         "in.srt",
         "2147483648\n99:99:99,999 --> -1:00:00,000\nHi\n\n9223372036854775808\n"
         "00:00:01,000 --> 00:00:02,000\nThere\n",
         {},
         0,
         ""},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string input = c.file.starts_with("/") ? c.file : tmp(c.file);
        if (!c.file.starts_with("/")) testsupport::writebytes(input, c.bytes);
        std::vector<std::string> args = {"convert",      input, "-o",
                                         tmp("out.mid"), "-o",  tmp("out.json")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const clitest::runresult r = run(args);
        if (c.status != 0) {
            expectfailure(r, c.status, input);
            EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
            EXPECT_FALSE(fs::exists(tmp("out.mid")));
            continue;
        }
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(clitest::slurp(tmp("out.mid")).starts_with("MThd"));
        EXPECT_TRUE(
            nlohmann::json::parse(clitest::slurp(tmp("out.json")), nullptr, false).is_object());
        fs::remove(tmp("out.mid"));
    }
}

TEST_F(hostile, WhatOddInputsGive) {
    std::string wide = "7";
    for (int i = 1; i < 1000; ++i) wide += "\tf" + std::to_string(i);
    testsupport::writebytes(tmp("wide.vxl"), wide + "\n");
    EXPECT_EQ(cuerows(convertjson({tmp("wide.vxl")})),
              (std::vector<std::vector<std::string>>{{"7", "f1", "f2", "f3", "f4", "f5"}}));

    testsupport::writebytes(tmp("big.srt"), "2147483648\n00:00:01,000 --> 00:00:02,000\nHi\n\n"
                                            "9223372036854775808\n00:00:03,000 --> "
                                            "00:00:04,000\nThere\n");
    EXPECT_EQ(cuerows(convertjson({tmp("big.srt")})),
              (std::vector<std::vector<std::string>>{
                  {"2147483648", "00:00:01:00", "00:00:02:00", "", "Hi", ""},
                  {"9223372036854775808", "00:00:03:00", "00:00:04:00", "", "There", ""}}));

    // A cue list keeps timecodes it cannot count as they are written.
    testsupport::writebytes(tmp("odd.vxl"), "1\t99:99:99:99\t-1:00:00:00\n");
    EXPECT_EQ(
        cuerows(convertjson({tmp("odd.vxl")})),
        (std::vector<std::vector<std::string>>{{"1", "99:99:99:99", "-1:00:00:00", "", "", ""}}));
}

TEST_F(hostile, PipesAreReadUpToTheLimit) {
    const std::string fifo = tmp("list.txt");
    testsupport::makefifo(fifo);
    {
        testsupport::fifowriter writer(fifo, clitest::slurp(data("two_cues.txt")), 1);
        EXPECT_EQ(cuerows(convertjson({fifo})), cuerows(convertjson({data("two_cues.txt")})));
    }
    {
        testsupport::fifowriter writer(fifo, std::string(1 << 16, '\0'), SIZE_MAX);
        const clitest::runresult r = run({"convert", fifo, "--max-input", "1M"});
        expectfailure(r, 1, "larger than the input limit of 1 MiB");
    }
}

TEST_F(hostile, Outputs) {
    const std::string txt = data("two_cues.txt");
    const std::string expected = convertfile({txt}, "expected.vxl");

    // A link is written through and stays a link; a dangling one makes its target.
    fs::create_directory(tmp("real"));
    testsupport::writebytes(tmp("real/list.vxl"), "old\n");
    fs::create_symlink("real/list.vxl", tmp("link.vxl"));
    fs::create_symlink("real/new.vxl", tmp("dangling.vxl"));
    for (const char* link : {"link.vxl", "dangling.vxl"}) {
        SCOPED_TRACE(link);
        EXPECT_EQ(run({"convert", txt, "-o", tmp(link)}).status, 0);
        EXPECT_TRUE(fs::is_symlink(tmp(link)));
    }
    EXPECT_EQ(clitest::slurp(tmp("real/list.vxl")), expected);
    EXPECT_EQ(clitest::slurp(tmp("real/new.vxl")), expected);

    // A write-protected file is not replaced.
    testsupport::writebytes(tmp("locked.vxl"), "old\n");
    ::chmod(tmp("locked.vxl").c_str(), 0444);
    clitest::runresult r = run({"convert", txt, "-o", tmp("locked.vxl")});
    expectfailure(r, 1, tmp("locked.vxl") + ": the file is write-protected");
    EXPECT_EQ(clitest::slurp(tmp("locked.vxl")), "old\n");

    // A name as long as the file system allows.
    const std::string longname = std::string(250, 'n') + ".mid";
    EXPECT_EQ(run({"convert", txt, "-o", tmp(longname)}).status, 0);
    EXPECT_TRUE(clitest::slurp(tmp(longname)).starts_with("MThd"));

    // A full disk, as a file size limit makes it: the old file stays.
    testsupport::writebytes(tmp("full.json"), "old\n");
    clitest::runoptions limited;
    limited.filesizelimit = 200;
    r = run({"convert", txt, "-o", tmp("full.json")}, limited);
    expectfailure(r, 1, tmp("full.json"));
    EXPECT_EQ(clitest::slurp(tmp("full.json")), "old\n");

    // Nothing else was left in the folder.
    EXPECT_EQ(filesintmp(),
              (std::set<std::string>{"real", "link.vxl", "dangling.vxl", "expected.vxl",
                                     "locked.vxl", longname, "full.json"}));
}

// The JSON is written element by element, in exactly the layout the JSON
// library gives the whole object.
TEST_F(hostile, JsonIsLaidOutAsTheLibraryLaysItOut) {
    testsupport::writebytes(tmp("odd.txt"),
                            "101 JOHN 10:00:00:00 10:00:01:00\nCaf\xE9 \"quoted\" \\ "
                            "back\ttab\n102 MARY 10:00:02:00\n\x01\x1F control\n");
    testsupport::writebytes(tmp("empty.vxl"), "");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"convert", tmp("odd.txt"), "--raw"},
          std::vector<std::string>{"convert", tmp("odd.txt")},
          std::vector<std::string>{"convert", tmp("empty.vxl"), "--raw"},
          std::vector<std::string>{"convert", data("subs.srt"), "--raw"}}) {
        SCOPED_TRACE(args[1]);
        const clitest::runresult r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto j = nlohmann::ordered_json::parse(r.out);
        EXPECT_EQ(r.out, j.dump(2) + "\n");
    }
}

} // namespace
