// A write killed at any moment: the target is the old file or the new one,
// whole, and no temporary file is left in the folder once the next write has
// run. (Only a kill between the two calls that put a new file in place over
// an old one can leave a name; the next write removes it.)
#include "io/fileio.hpp"

#include "support/files.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

/// The two versions the writer alternates between: different sizes and bytes.
const std::string& version(int which) {
    static const std::string a(6 << 20, 'a');
    static const std::string b(9 << 20, 'b');
    return which == 0 ? a : b;
}

TEST(KillWrite, TargetIsAlwaysWholeAndNothingIsLeft) {
    testsupport::tempdir dir;
    const std::string target = dir.path() + "/out.mid";
    ASSERT_FALSE(tarvok::writefile(target, version(0), tarvok::protectedfile::keep));
    std::mt19937 random(19);
    std::uniform_int_distribution<int> delayms(0, 120);
    constexpr int rounds = 20;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int i = round;; ++i)
                if (tarvok::writefile(target, version(i % 2), tarvok::protectedfile::keep))
                    ::_exit(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayms(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed";
        const std::string now = testsupport::slurp(target);
        EXPECT_TRUE(now == version(0) || now == version(1)) << now.size() << " bytes";
        ASSERT_FALSE(tarvok::writefile(target, now, tarvok::protectedfile::keep));
        EXPECT_EQ(testsupport::filecount(dir.path()), 1u);
    }
}

} // namespace
