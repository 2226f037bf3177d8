// The real program ended by a signal while it converts a PDF (SIGTERM from
// the session, SIGINT from Ctrl-C, SIGHUP from a closed terminal): the PDF
// converter goes with it, with whatever that started, and so does the
// private temporary folder of the conversion.
#include "support/files.hpp"
#include "support/processes.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// Starts the program on a file, offscreen, with the folders and the PATH given.
pid_t startprogram(const std::string& file, const std::string& bin, const std::string& temp,
                   const std::string& settings) {
    const std::string path = "PATH=" + bin + ":/usr/bin:/bin";
    const std::string tmpdir = "TMPDIR=" + temp;
    const std::string config = "XDG_CONFIG_HOME=" + settings;
    // The toolkit's own folder goes elsewhere than the temporary folder watched.
    const std::string runtime = "XDG_RUNTIME_DIR=" + settings + "/runtime";
    std::vector<std::string> envstore = {path, tmpdir, config, runtime,
                                         "QT_QPA_PLATFORM=offscreen"};
    if (const char* home = std::getenv("HOME")) envstore.push_back(std::string("HOME=") + home);
    std::vector<char*> envp;
    for (std::string& e : envstore) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = TARVOK_PROGRAM;
    std::string arg = file;
    char* argv[] = {program.data(), arg.data(), nullptr};
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0), ::dup2(null, 1), ::dup2(null, 2);
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }
    return pid;
}

TEST(Signals, EndingSignalsLeaveNoConverterAndNoFolder) {
    if (fs::exists("/usr/local/bin/pdftotext")) GTEST_SKIP() << "the stand-in would not be used";
    testsupport::tempdir dir;
    const std::string bin = dir.path() + "/bin", temp = dir.path() + "/tmp";
    const std::string settings = dir.path() + "/config", pids = dir.path() + "/pids";
    for (const std::string& d : {bin, temp, settings}) fs::create_directory(d);
    // A stand-in converter that never ends and leaves a program of its own running.
    testsupport::writescript(bin + "/pdftotext", "sleep 60 &\necho $$ $! > '" + pids + "'\nwait\n");
    const std::string pdf = dir.path() + "/reel.pdf";
    fs::copy_file(testsupport::datafile("pdf/dialogue.pdf"), pdf);
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(::strsignal(sig));
        fs::remove(pids);
        const pid_t program = startprogram(pdf, bin, temp, settings);
        ASSERT_GT(program, 0);
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (testsupport::pidsin(pids).size() < 2 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(10ms);
        const std::vector<pid_t> converter = testsupport::pidsin(pids);
        ASSERT_EQ(converter.size(), 2u);
        EXPECT_EQ(testsupport::filecount(temp), 1u);
        ::kill(program, sig);
        int status = 0;
        ASSERT_EQ(::waitpid(program, &status, 0), program);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        for (pid_t p : converter) EXPECT_TRUE(testsupport::gonewithin(p, 2s)) << p;
        EXPECT_EQ(testsupport::filecount(temp), 0u);
        // Nothing was written to the settings by an import that never ended.
        EXPECT_FALSE(fs::exists(settings + "/tarvok"));
    }
}

} // namespace
