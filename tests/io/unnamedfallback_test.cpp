// Writes where the file system has no unnamed temporary files: a short named
// temporary file takes their place, and nothing is left behind.
#include "io/fileio.hpp"

#include "support/files.hpp"
#include "support/nounnamedfiles.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using tarvok::protectedfile;

/// What the child found, one bit per failed check.
enum childfailure : int {
    nofilter = 1,
    newfile = 2,
    replaced = 4,
    failedwrite = 8,
    unnamedmade = 16,
    killedwrite = 32,
};

TEST(UnnamedFallback, NamedTemporaryFilesLeaveNothing) {
    testsupport::tempdir dir;
    const std::string target = dir.path() + "/" + std::string(250, 'n') + ".vxl";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int failed = 0;
        if (!testsupport::refuseunnamedfiles()) ::_exit(nofilter);
        // The filter holds: an unnamed file cannot be made.
        if (::open(dir.path().c_str(), O_TMPFILE | O_WRONLY, 0600) >= 0 || errno != EOPNOTSUPP)
            ::_exit(unnamedmade);
        if (tarvok::writefile(target, "first", protectedfile::keep) ||
            testsupport::slurp(target) != "first")
            failed |= newfile;
        if (tarvok::writefile(target, "second", protectedfile::keep) ||
            testsupport::slurp(target) != "second")
            failed |= replaced;
        {
            testsupport::filesizelimit limit(100);
            if (!tarvok::writefile(target, std::string(5000, 'x'), protectedfile::keep))
                failed |= failedwrite;
        }
        if (testsupport::slurp(target) != "second") failed |= failedwrite;
        // A write killed part way leaves its named file; the next write
        // finds its lock free and removes it.
        const pid_t writer = ::fork();
        if (writer == 0)
            for (;;)
                static_cast<void>(
                    tarvok::writefile(target, std::string(8 << 20, 'k'), protectedfile::keep));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        if (tarvok::writefile(target, "third", protectedfile::keep) ||
            testsupport::filecount(dir.path()) != 1)
            failed |= killedwrite;
        ::_exit(failed);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == nofilter) GTEST_SKIP() << "no seccomp filter here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks (childfailure bits)";
    EXPECT_EQ(testsupport::filecount(dir.path()), 1u);
}

} // namespace
