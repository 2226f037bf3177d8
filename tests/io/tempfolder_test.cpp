// Private temporary folders: one whose process died is removed by a later
// start; one whose process still runs, one just made, and folders of other
// names stay.
#include "io/tempfolder.hpp"

#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

namespace {

namespace fs = std::filesystem;

TEST(TempFolder, FoldersOfDeadProcessesAreRemovedAtTheNextStart) {
    testsupport::tempdir base;
    const char* oldtmp = std::getenv("TMPDIR");
    const std::string saved = oldtmp ? oldtmp : "";
    ::setenv("TMPDIR", base.path().c_str(), 1);
    {
        const tarvok::tempfolder live;
        ASSERT_FALSE(live.path().empty()) << live.reason();
        // A process that made one and died without removing it.
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const auto* left = new tarvok::tempfolder;
            const ssize_t n = ::write(fds[1], left->path().c_str(), left->path().size());
            ::_exit(n > 0 ? 0 : 1);
        }
        ::close(fds[1]);
        char buf[4096];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_GT(n, 0);
        const std::string dead(buf, static_cast<size_t>(n));
        ASSERT_TRUE(fs::is_directory(dead));
        const std::string other = base.path() + "/tarvok-test-folder";
        fs::create_directory(other);

        // Nothing is taken for left over within a minute of being made.
        tarvok::removeleftfolders();
        EXPECT_TRUE(fs::exists(dead));
        const struct utimbuf old {0, 0};
        for (const std::string& f : {dead, live.path(), other})
            ASSERT_EQ(::utime(f.c_str(), &old), 0);
        tarvok::removeleftfolders();
        EXPECT_FALSE(fs::exists(dead));
        EXPECT_TRUE(fs::exists(live.path()));
        EXPECT_TRUE(fs::exists(other));
    }
    if (saved.empty())
        ::unsetenv("TMPDIR");
    else
        ::setenv("TMPDIR", saved.c_str(), 1);
}

} // namespace
