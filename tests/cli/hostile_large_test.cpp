// The converter on large hostile inputs, made on the fly in the test's own
// folder: they take seconds and hundreds of megabytes, so they carry the
// "large" label and stay out of the sanitizer run.
#include "cli/clifixture.hpp"
#include "support/files.hpp"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class hostilelarge : public clitestbase {
protected:
    /// A file of `count` copies of `piece`, after `head`.
    std::string makefile(const std::string& name, const std::string& head, const std::string& piece,
                         size_t count) const {
        std::ofstream f(tmp(name), std::ios::binary);
        f << head;
        for (size_t i = 0; i < count; ++i) f << piece;
        return tmp(name);
    }
};

TEST_F(hostilelarge, ALineOf100MB) {
    const std::string in =
        makefile("line.txt", "101 JOHN 10:00:00:00 10:00:01:00 ", std::string(1 << 20, 'x'), 100);
    const clitest::runresult r = run({"convert", in, "-o", tmp("out.vxl"), "-o", tmp("out.mid")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::file_size(tmp("out.vxl")),
              std::string("101\t10:00:00:00\t10:00:01:00\t\t|JOHN   ").size() +
                  (size_t{100} << 20) + 2);
    EXPECT_TRUE(clitest::slurp(tmp("out.mid")).starts_with("MThd"));
}

TEST_F(hostilelarge, TenMillionShortLines) {
    const std::string in = makefile("lines.txt", "101 JOHN 10:00:00:00\n", "x\n", 10'000'000);
    const clitest::runresult r = run({"convert", in, "-o", tmp("out.vxl")});
    ASSERT_EQ(r.status, 0) << r.err;
    // One cue: every line joins its text.
    EXPECT_EQ(fs::file_size(tmp("out.vxl")),
              std::string("101\t10:00:00:00\t\t\t|JOHN\t\n").size() + size_t{20'000'000});
}

// The JSON of a long list is written cue by cue: a million cues fit in far
// less memory than the whole JSON text would take besides the list.
TEST_F(hostilelarge, JsonOfAMillionCuesInLittleMemory) {
    const std::string in = makefile(
        "list.vxl", "", "1234\t10:00:00:00\t10:00:01:00\tJOHN\tHello there\t\n", 1'000'000);
    clitest::runoptions opts;
    opts.memorylimit = rlim_t{1} << 30;
    const clitest::runresult r = run({"convert", in, "-o", tmp("out.json")}, opts);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string json = clitest::slurp(tmp("out.json"));
    size_t cues = 0;
    for (size_t p = json.find("\"number\""); p != std::string::npos;
         p = json.find("\"number\"", p + 1))
        ++cues;
    EXPECT_EQ(cues, 1'000'000u);
}

TEST_F(hostilelarge, RunningOutOfMemoryIsReported) {
    const std::string in =
        makefile("line.txt", "101 JOHN 10:00:00:00 10:00:01:00 ", std::string(1 << 20, 'x'), 100);
    clitest::runoptions opts;
    opts.memorylimit = rlim_t{256} << 20;
    const clitest::runresult r = run({"convert", in, "-o", tmp("out.vxl")}, opts);
    expectfailure(r, 1, "not enough memory to ");
    EXPECT_FALSE(fs::exists(tmp("out.vxl")));
}

} // namespace
