// The converter ended by a signal while it converts a PDF (SIGTERM from the
// session, SIGINT from Ctrl-C, SIGHUP from a closed terminal): the PDF
// converter it runs goes with it, with whatever that started, and so do its
// private temporary folders. Folders that a converter killed outright left
// are removed by the next run.
#include "cli/clifixture.hpp"
#include "support/files.hpp"
#include "support/processes.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <utime.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class signals : public clitestbase {
protected:
    std::string bin = tmp("bin");
    std::string systemtemp = tmp("systemtemp");
    std::string pids = tmp("pids");

    void SetUp() override {
        fs::create_directory(bin);
        fs::create_directory(systemtemp);
        // A stand-in converter that never ends and leaves a program of its own running.
        testsupport::writescript(bin + "/pdftotext",
                                 "sleep 60 &\necho $$ $! > '" + pids + "'\nwait\n");
    }

    clitest::runoptions options() const {
        clitest::runoptions opts;
        opts.workdir = dir.path();
        opts.pathenv = bin + ":/usr/bin:/bin";
        opts.env = {"TMPDIR=" + systemtemp};
        return opts;
    }

    /// Waits until the stand-in converter runs; the processes it started.
    std::vector<pid_t> converterstarted() const {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (testsupport::pidsin(pids).size() < 2 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(10ms);
        return testsupport::pidsin(pids);
    }
};

TEST_F(signals, EndingSignalsLeaveNoConverterAndNoFolder) {
    if (fs::exists("/usr/local/bin/pdftotext")) GTEST_SKIP() << "the stand-in would not be used";
    const std::string pdf = copyas("two_cues.pdf", "reel.pdf");
    struct {
        int sig;
        std::vector<std::string> args;
        std::optional<std::string> input;
    } cases[] = {
        {SIGTERM, {"convert", pdf}, std::nullopt},
        {SIGINT, {"convert", pdf}, std::nullopt},
        {SIGHUP, {"convert", pdf}, std::nullopt},
        // Standard input is kept in a folder of its own while it is converted.
        {SIGTERM, {"convert", "-", "--as", "pdf"}, pdf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::strsignal(c.sig));
        fs::remove(pids);
        clitest::runoptions opts = options();
        opts.stdinfrom = c.input;
        const clitest::startedcli started = clitest::startcli(c.args, opts);
        const std::vector<pid_t> converter = converterstarted();
        ASSERT_EQ(converter.size(), 2u);
        EXPECT_GT(testsupport::filecount(systemtemp), 0u);
        ::kill(started.pid, c.sig);
        const clitest::runresult r = clitest::finishcli(started, opts);
        // It ends as the signal ends a program.
        EXPECT_EQ(r.status, 128 + c.sig) << r.err;
        for (pid_t p : converter) EXPECT_TRUE(testsupport::gonewithin(p, 2s)) << p;
        EXPECT_EQ(testsupport::filecount(systemtemp), 0u);
    }
}

TEST_F(signals, FoldersOfKilledRunsAreRemovedByTheNext) {
    if (fs::exists("/usr/local/bin/pdftotext")) GTEST_SKIP() << "the stand-in would not be used";
    const std::string pdf = copyas("two_cues.pdf", "reel.pdf");
    clitest::runoptions opts = options();
    const clitest::startedcli started = clitest::startcli({"convert", pdf}, opts);
    const std::vector<pid_t> converter = converterstarted();
    ASSERT_EQ(converter.size(), 2u);
    ::kill(started.pid, SIGKILL);
    EXPECT_EQ(clitest::finishcli(started, opts).status, 128 + SIGKILL);
    // The converter goes with its caller even so.
    EXPECT_TRUE(testsupport::gonewithin(converter[0], 2s));
    ASSERT_EQ(testsupport::filecount(systemtemp), 1u);
    const std::string left = fs::directory_iterator(systemtemp)->path().string();

    // Beside it: a folder of a run still going (a process holds its lock),
    // and one of the test's own.
    const std::string mine = systemtemp + "/tarvok-test-keep";
    fs::create_directory(mine);
    clitest::runoptions second = options();
    second.stdinfrom = pdf;
    fs::remove(pids);
    const clitest::startedcli running = clitest::startcli({"convert", "-", "--as", "pdf"}, second);
    ASSERT_EQ(converterstarted().size(), 2u);

    // A folder is taken for left over only once it is a minute old.
    EXPECT_EQ(run({"convert", data("two_cues.txt")}, options()).status, 0);
    EXPECT_TRUE(fs::exists(left));
    const struct utimbuf old {0, 0};
    for (const auto& e : fs::directory_iterator(systemtemp))
        ASSERT_EQ(::utime(e.path().c_str(), &old), 0);
    EXPECT_EQ(run({"convert", data("two_cues.txt")}, options()).status, 0);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(mine));
    EXPECT_EQ(testsupport::filecount(systemtemp), 3u); // mine, and the running one's two

    ::kill(running.pid, SIGTERM);
    clitest::finishcli(running, second);
    EXPECT_EQ(testsupport::filecount(systemtemp), 1u);
}

} // namespace
