// A program ended by SIGTERM, SIGINT or SIGHUP: the process groups it
// registered are killed and its folders removed, and it ends by the signal.
// A signal ignored when the program started stays ignored.
#include "io/endsignals.hpp"
#include "io/tempfolder.hpp"

#include "support/files.hpp"
#include "support/processes.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// What the program under test made before it waits for its end.
struct made {
    std::string folder;
    pid_t group = 0;
};

/// Starts a process that installs the handlers, makes a private folder with
/// a file in it and a process group of its own, and waits for a signal.
pid_t startprogram(const std::string& base, made& m, bool ignoreint) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (ignoreint) ::signal(SIGINT, SIG_IGN);
        ::setenv("TMPDIR", base.c_str(), 1);
        tarvok::handleendsignals();
        const auto* folder = new tarvok::tempfolder;
        testsupport::writebytes(folder->path() + "/text.txt", "text\n");
        const pid_t group = ::fork();
        if (group == 0) {
            ::setpgid(0, 0);
            ::execl("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::setpgid(group, group);
        const auto* atend = new tarvok::killedatend(group);
        static_cast<void>(atend);
        const std::string said = folder->path() + "\n" + std::to_string(group) + "\n";
        if (::write(fds[1], said.data(), said.size()) < 0) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(fds[1]);
    std::string said;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) {
        said.append(buf, static_cast<size_t>(n));
        if (std::count(said.begin(), said.end(), '\n') == 2) break;
    }
    ::close(fds[0]);
    const size_t nl = said.find('\n');
    m.folder = said.substr(0, nl);
    m.group = static_cast<pid_t>(std::atol(said.c_str() + nl + 1));
    return pid;
}

TEST(EndSignals, EndingSignalsKillGroupsAndRemoveFolders) {
    testsupport::tempdir base;
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(::strsignal(sig));
        made m;
        const pid_t pid = startprogram(base.path(), m, false);
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(fs::exists(m.folder + "/text.txt"));
        ASSERT_TRUE(testsupport::running(m.group));
        ::kill(pid, sig);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        EXPECT_TRUE(testsupport::gonewithin(m.group, 2s));
        EXPECT_FALSE(fs::exists(m.folder));
    }
}

TEST(EndSignals, SignalIgnoredAtStartStaysIgnored) {
    testsupport::tempdir base;
    made m;
    const pid_t pid = startprogram(base.path(), m, true);
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGINT);
    EXPECT_FALSE(testsupport::gonewithin(pid, 200ms));
    EXPECT_TRUE(fs::exists(m.folder));
    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_FALSE(fs::exists(m.folder));
}

} // namespace
