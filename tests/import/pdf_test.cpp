/*
 * Tests of the PDF importer's outer steps: naming the text file and building the converter's
 * arguments, finding the converter program, running it, and judging the finished run. runprogram
 * sends the program's standard output to the given descriptor, captures its error output, and
 * reports how it ended together with the byte count in a converterrun. It stops the program at a
 * time limit, a byte limit or a cancel from the progress callback. conversionerror then turns a
 * converterrun into a reason and an error kind, or into none. The run tests use small shell
 * scripts that write their own process IDs to a file, so the tests can check that every process
 * they start is gone afterwards.
 */
#include "import/pdfimport.hpp"

#include "support/files.hpp"
#include "support/processes.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace tarvok;
using testsupport::tempdir;
using testsupport::writebytes;
using testsupport::writescript;
namespace fs = std::filesystem;

namespace {

TEST(Pdf, TextPathAndArguments) {
    // The text goes into the folder given, under the PDF's name.
    struct {
        const char* pdf;
        const char* txt;
    } paths[] = {
        {"/Scripts/Reel1.pdf", "/tmp/tarvok-1/Reel1.txt"},
        {"Scene.PDF", "/tmp/tarvok-1/Scene.txt"},
        {"x.Pdf", "/tmp/tarvok-1/x.txt"},
        {"/a b/it's; $(x).pdf", "/tmp/tarvok-1/it's; $(x).txt"},
    };
    // The extension is matched in any case and replaced with ".txt", and the PDF's own folder is
    // dropped. Spaces, quotes, ";" and "$(x)" pass through unchanged.
    for (auto& p : paths) EXPECT_EQ(pdftextpath(p.pdf, "/tmp/tarvok-1"), p.txt) << p.pdf;

    // The text comes on standard output.
    EXPECT_EQ(
        converterargs("/usr/bin/pdftotext", "/Scripts/Reel 1.pdf"),
        (std::vector<std::string>{"/usr/bin/pdftotext", "-layout", "/Scripts/Reel 1.pdf", "-"}));
    // A relative name starting with "-" must not read as an option.
    EXPECT_EQ(converterargs("pdftotext", "-v.pdf"),
              (std::vector<std::string>{"pdftotext", "-layout", "./-v.pdf", "-"}));
}

TEST(Pdf, ConverterLookupOrder) {
    tempdir dir;
    std::string fixed = dir.path() + "/fixed/pdftotext";
    std::string a = dir.path() + "/a", b = dir.path() + "/b", c = dir.path() + "/c";
    for (auto& d : {dir.path() + "/fixed", a, b, c}) fs::create_directory(d);
    writebytes(a + "/pdftotext", "not executable");
    fs::create_directory(b + "/pdftotext"); // a folder is no program
    writescript(c + "/pdftotext", "exit 0\n");

    // The empty entry and "relative" are passed over, a non-executable file and a folder are
    // skipped, and the trailing "/" on c still finds its program. The fixed path wins only once it
    // holds an executable script.
    std::string path = ":relative:" + a + ":" + b + ":" + c + "/";
    EXPECT_EQ(findconverter({fixed, path}), c + "/pdftotext");
    writescript(fixed, "exit 0\n");
    EXPECT_EQ(findconverter({fixed, path}), fixed);
    EXPECT_EQ(findconverter({dir.path() + "/none", a + ":" + b}), "");
    EXPECT_EQ(findconverter({"", ""}), "");
    EXPECT_EQ(convertersearch::fromenvironment().fixedpath, "/usr/local/bin/pdftotext");
}

/// A file that takes a converter's output.
class outfile {
public:
    // O_TRUNC makes each outfile start empty, so its size can be compared with the byte count of
    // one run.
    explicit outfile(const std::string& path)
        : path_(path), fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)) {}
    ~outfile() { ::close(fd_); }
    outfile(const outfile&) = delete;
    outfile& operator=(const outfile&) = delete;
    int fd() const { return fd_; }
    std::string text() const { return testsupport::slurp(path_); }

private:
    std::string path_;
    int fd_;
};

TEST(Pdf, RunKeepsOutputAndCapturesErrorsAndStatus) {
    tempdir dir;
    const std::string script = dir.path() + "/fails";
    writescript(script, "echo \"out $1\"\necho \"err $1\" >&2\nexit 3\n");
    {
        outfile out(dir.path() + "/out.txt");
        // "a b" reaches the script as one argument, so "$1" is "a b". Standard output, "out a
        // b\n", is 8 bytes and goes to the file; standard error goes to errors.
        const converterrun run = runprogram({script, "a b"}, out.fd(), {});
        EXPECT_EQ(run.end, runend::exited);
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.errors, "err a b\n");
        EXPECT_EQ(run.bytes, 8u);
        EXPECT_EQ(out.text(), "out a b\n");
    }
    // The script kills itself with signal 9, so the run ends signalled and status holds the signal
    // number, not an exit code.
    writescript(script, "kill -9 $$\n");
    outfile out(dir.path() + "/out2.txt");
    converterrun run = runprogram({script}, out.fd(), {});
    EXPECT_EQ(run.end, runend::signalled);
    EXPECT_EQ(run.status, 9);

    run = runprogram({dir.path() + "/missing"}, out.fd(), {});
    EXPECT_EQ(run.end, runend::notstarted);
    EXPECT_NE(run.errors.find("missing"), std::string::npos);
}

TEST(Pdf, RunIsStoppedAtItsLimitsWithEverythingItStarted) {
    using namespace std::chrono_literals;
    tempdir dir;
    const std::string pids = dir.path() + "/pids";
    // A converter that never ends, and one whose text never ends; each
    // leaves a program of its own running, which must go with it.
    const std::string hangs = dir.path() + "/hangs";
    // Each script writes its own PID and that of its background sleep, so the loop can check that
    // both are stopped.
    writescript(hangs, "sleep 60 &\necho $$ $! > '" + pids + "'\nwait\n");
    const std::string floods = dir.path() + "/floods";
    writescript(floods, "sleep 60 &\necho $$ $! > '" + pids + "'\nyes 'lots of text'\n");
    int told = 0;
    // The callback returns true on its first two calls and false on the third, which cancels the
    // run. Only the third case uses it, so told ends at 3.
    const progress cancelsoon = [&](size_t, size_t) { return ++told < 3; };
    struct {
        const char* name;
        std::string program;
        converterlimits limits;
        progress tell;
        runend end;
    } cases[] = {
        {"time limit", hangs, {.time = 300ms, .maxbytes = 1 << 20}, {}, runend::timedout},
        {"output limit", floods, {.time = 60s, .maxbytes = 1 << 20}, {}, runend::toolarge},
        {"cancelled", hangs, {.time = 60s, .maxbytes = 1 << 20}, cancelsoon, runend::cancelled},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(pids);
        outfile out(dir.path() + "/out.txt");
        const auto start = std::chrono::steady_clock::now();
        const converterrun run = runprogram({c.program}, out.fd(), c.limits, c.tell);
        // Both scripts would run for 60 s, so ending within 5 s shows that the limit stopped them.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
        EXPECT_EQ(run.end, c.end);
        // The byte count never passes maxbytes and equals what reached the file, even when the
        // flood is cut off.
        EXPECT_LE(run.bytes, c.limits.maxbytes);
        EXPECT_EQ(out.text().size(), run.bytes);
        const std::vector<pid_t> started = testsupport::pidsin(pids);
        ASSERT_EQ(started.size(), 2u);
        for (pid_t p : started) EXPECT_TRUE(testsupport::gonewithin(p, 2s)) << p;
    }
    EXPECT_EQ(told, 3);
}

TEST(Pdf, ConverterDiesWithItsCaller) {
    using namespace std::chrono_literals;
    tempdir dir;
    const std::string pids = dir.path() + "/pids";
    const std::string hangs = dir.path() + "/hangs";
    writescript(hangs, "echo $$ > '" + pids + "'\nexec sleep 60\n");
    // The forked child runs the converter and is then killed with SIGKILL, so it cannot stop the
    // converter itself. The script must still be gone within 2 s, and "exec sleep" makes the PID
    // it wrote that of the sleep.
    const pid_t caller = ::fork();
    ASSERT_GE(caller, 0);
    if (caller == 0) {
        const converterrun run = runprogram({hangs}, 1, {.time = 60s, .maxbytes = 1 << 20});
        ::_exit(static_cast<int>(run.end));
    }
    while (testsupport::pidsin(pids).empty()) std::this_thread::sleep_for(10ms);
    ::kill(caller, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(caller, &status, 0), caller);
    EXPECT_TRUE(testsupport::gonewithin(testsupport::pidsin(pids).at(0), 2s));
}

/// A run that ended so.
converterrun ended(runend end, int status = -1, std::string errors = {}) {
    converterrun run;
    run.end = end;
    run.status = status;
    run.errors = std::move(errors);
    return run;
}

TEST(Pdf, DecisionOnFinishedConversion) {
    using namespace std::chrono_literals;
    const converterlimits limits{.time = 60s, .maxbytes = 1 << 20};
    // An exit status of 0 is success even with text on standard error.
    converterrun ok = ended(runend::exited, 0, "warning only\n");
    EXPECT_FALSE(conversionerror(ok, "a.pdf", limits));
    struct {
        converterrun run;
        converterlimits limits;
        const char* reason;
        // Every failure below is errorkind::failed by default; only the cancelled run differs.
        errorkind kind = errorkind::failed;
    } failures[] = {
        {ended(runend::exited, 1, "Syntax Error: broken\n"), limits, "Syntax Error: broken"},
        {ended(runend::exited, 99), limits, "the converter failed with exit status 99"},
        {ended(runend::exited, 1, "Command Line Error: Incorrect password\n"), limits,
         "the PDF is password-protected"},
        {ended(runend::signalled, 9), limits, "the converter was ended by signal 9"},
        {ended(runend::notstarted, -1, "x: No such file"), limits,
         "the converter could not be started: x: No such file"},
        {ended(runend::timedout), limits,
         "the conversion took longer than the time limit of 60 seconds and was stopped"},
        {ended(runend::timedout),
         {.time = 250ms, .maxbytes = 1 << 20},
         "the conversion took longer than the time limit of 250 ms and was stopped"},
        {ended(runend::toolarge), limits,
         "the PDF's text is larger than the input limit of 1 MiB; the conversion was stopped"},
        {ended(runend::outputfailed, -1, "No space left on device"), limits,
         "the PDF's text could not be kept: No space left on device"},
        {ended(runend::cancelled), limits, "the conversion was cancelled", errorkind::cancelled},
    };
    // As the expected reasons show, a nonzero exit reports its error text without the final
    // newline, or the status when that text is empty. The password message gets its own reason,
    // the time limit is written in seconds or in ms, and the byte limit of 1 << 20 is written as 1
    // MiB.
    for (auto& f : failures) {
        auto err = conversionerror(f.run, "a.pdf", f.limits);
        ASSERT_TRUE(err) << f.reason;
        EXPECT_EQ(err->path, "a.pdf");
        EXPECT_EQ(err->reason, f.reason);
        EXPECT_EQ(err->kind, f.kind);
    }
}

} // namespace
