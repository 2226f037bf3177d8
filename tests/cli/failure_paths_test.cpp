// The converter on inputs and outputs that are not what they should be: one
// error line and exit status 1 when a file cannot be read or written, or is
// empty or binary, with nothing left half-written; every other input is
// converted without losing a byte, however strange.
#include "cli/clifixture.hpp"
#include "support/files.hpp"
#include "support/unwritable.hpp"

#include <filesystem>
#include <set>

namespace {

class failurepaths : public clitestbase {};

TEST_F(failurepaths, InputsThatCannotBeRead) {
    testsupport::writebytes(tmp("locked.txt"), "101 JOHN 10:00:00:00\n");
    const std::string unreadable = testsupport::unreadablefile(tmp("locked.txt"));
    for (const char* as : {"text", "srt", "vxl"}) {
        SCOPED_TRACE(as);
        expectfailure(run({"convert", dir.path(), "--as", as, "-o", tmp("out.mid")}), 1,
                      dir.path());
        expectfailure(run({"convert", unreadable, "--as", as, "-o", tmp("out.mid")}), 1,
                      unreadable);
        EXPECT_FALSE(std::filesystem::exists(tmp("out.mid")));
    }
}

TEST_F(failurepaths, EmptyAndBinaryInputsAreRefused) {
    const std::string binary = testsupport::binarybytes(70000);
    struct row {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const std::vector<row> cases = {
        {"empty", "", "the file is empty"},
        {"nul bytes", std::string("101 JOHN 10:00:00:00 10:00:01:00\nHel\0lo\n", 40), "NUL bytes"},
        {"binary", binary, "NUL bytes"},
    };
    for (const row& c : cases) {
        for (const char* name : {"in.txt", "in.srt"}) {
            SCOPED_TRACE(std::string(c.name) + " " + name);
            testsupport::writebytes(tmp(name), c.bytes);
            clitest::runresult r = run({"convert", tmp(name), "-o", tmp("out.mid")});
            expectfailure(r, 1, tmp(name));
            EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
            EXPECT_FALSE(std::filesystem::exists(tmp("out.mid")));
        }
    }
}

TEST_F(failurepaths, StrangeTextInputsAreConvertedWhole) {
    const std::string tenmb(10'000'000, 'x');
    struct row {
        const char* name;
        std::string bytes;
        std::string vxl; ///< the cue-list file written
        std::string err; ///< what standard error says
    };
    const std::vector<row> cases = {
        {"invalid UTF-8, read as Windows ANSI",
         "101 JOHN 10:00:00:00 10:00:01:00\nCaf\xE9 \xFF\n",
         "101\t10:00:00:00\t10:00:01:00\t\t|JOHN|Caf\xC3\xA9 \xC3\xBF\t\n", ""},
        {"one line of 10 MB", "101 JOHN 10:00:00:00 10:00:01:00 " + tenmb + "\n",
         "101\t10:00:00:00\t10:00:01:00\t\t|JOHN   " + tenmb + "\t\n", ""},
        {"blank lines only", "\n \r\n", "1\t\t\t\t\t\n",
         "tarvok-cli: warning: The Build found no cue with a timecode: the list holds no "
         "recognisable cue number and timecode.\n"},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::writebytes(tmp("in.txt"), c.bytes);
        clitest::runresult r = run({"convert", tmp("in.txt"), "--encoding", "windows-1252", "-o",
                                    tmp("out.vxl"), "-o", tmp("out.mid")});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, c.err);
        const std::string vxl = clitest::slurp(tmp("out.vxl"));
        EXPECT_TRUE(vxl == c.vxl) << vxl.substr(0, 200);
        EXPECT_TRUE(clitest::slurp(tmp("out.mid")).starts_with("MThd"));
    }
}

TEST_F(failurepaths, OutputsThatCannotBeWritten) {
    const std::string txt = data("two_cues.txt");
    std::vector<std::string> targets = {tmp("no/such/folder/out.mid"),
                                        tmp("no/such/folder/out.csv"),
                                        tmp("no/such/folder/out.pdf")};
    std::filesystem::create_directory(tmp("ro"));
    if (auto ro = testsupport::readonlyfolder(tmp("ro")))
        for (const char* name : {"/tarvok-out.vxl", "/tarvok-out.csv", "/tarvok-out.pdf"})
            targets.push_back(*ro + name);
    const std::set<std::string> full = {"full.mid", "full.json", "full.csv", "full.pdf"};
    if (std::filesystem::exists("/dev/full")) {
        // A full disk: the output's name leads to the device that is always full.
        for (const std::string& name : full) {
            std::filesystem::create_symlink("/dev/full", tmp(name));
            targets.push_back(tmp(name));
        }
    }
    for (const std::string& out : targets) {
        SCOPED_TRACE(out);
        expectfailure(run({"convert", txt, "-o", out}), 1, out);
    }
    std::filesystem::permissions(tmp("ro"), std::filesystem::perms::owner_all);
    // Nothing was left behind: no temporary file, the links as they were.
    std::set<std::string> expected = {"ro"};
    if (std::filesystem::exists("/dev/full")) expected.insert(full.begin(), full.end());
    EXPECT_EQ(filesintmp(), expected);
    EXPECT_TRUE(std::filesystem::is_empty(tmp("ro")));
}

// A later output that fails does not undo the ones before it, and the
// converter says which one failed.
TEST_F(failurepaths, FailureAfterAnOutputNamesTheFailedOne) {
    const std::string bad = tmp("missing/out.mid");
    clitest::runresult r = run({"convert", data("two_cues.txt"), "-o", tmp("good.vxl"), "-o", bad});
    expectfailure(r, 1, bad);
    EXPECT_FALSE(clitest::slurp(tmp("good.vxl")).empty());
}

} // namespace
