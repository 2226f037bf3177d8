#include "import/pdfimport.hpp"

#include "io/bytesize.hpp"
#include "io/endsignals.hpp"
#include "io/fileio.hpp"
#include "text/textutil.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace tarvok {

namespace {

constexpr std::string_view convertername = "pdftotext";
/// More error output than this is read and dropped.
constexpr size_t errorcap = 64 * 1024;
/// How often a running converter's limits and its caller are looked at.
constexpr std::chrono::milliseconds tick{50};
/// After its pipes have closed, how often an ending converter is looked at.
constexpr std::chrono::milliseconds exittick{5};
/// What the converter says about a PDF it has no password for.
constexpr std::string_view passwordsaid = "Incorrect password";

using clock = std::chrono::steady_clock;

bool isexecutablefile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::string optionsafe(const std::string& path) {
    return !path.empty() && path[0] == '-' ? "./" + path : path;
}

/// A descriptor closed when it goes.
class fdholder {
public:
    explicit fdholder(int fd = -1) : fd_(fd) {}
    ~fdholder() { reset(); }
    fdholder(const fdholder&) = delete;
    fdholder& operator=(const fdholder&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void take(int fd) {
        reset();
        fd_ = fd;
    }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

/// Both ends of a pipe, closed on exec.
struct pipepair {
    fdholder read, write;
    int err = 0;
    pipepair() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            err = errno;
            return;
        }
        read.take(fds[0]);
        write.take(fds[1]);
    }
};

/// In the child between fork and exec: system calls only. Dies with its
/// parent, leads a process group of its own, takes its descriptors and the
/// signals' default actions, and runs the program; an error goes through
/// `report` as its number.
[[noreturn]] void childexec(char* const* argv, pid_t parent, int in, int out, int err, int report) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig)
        if (sig != SIGKILL && sig != SIGSTOP) ::sigaction(sig, &dfl, nullptr);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have gone before the line above.
    if (::getppid() != parent) ::_exit(127);
    ::setpgid(0, 0);
    if (::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) {
        const int e = errno;
        [[maybe_unused]] const ssize_t n = ::write(report, &e, sizeof e);
        ::_exit(127);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(argv[0], argv, environ);
    const int e = errno;
    [[maybe_unused]] const ssize_t n = ::write(report, &e, sizeof e);
    ::_exit(127);
}

/// Writes all of `n` bytes; 0, or the error.
int writeall(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return 0;
}

/// A running child: its group is killed at a signal while it lives, and
/// killed and reaped when it goes unless it was reaped before.
class child {
public:
    explicit child(pid_t pid) : pid_(pid), atend_(std::make_unique<killedatend>(pid)) {}
    ~child() {
        if (pid_ > 0) stop();
    }
    child(const child&) = delete;
    child& operator=(const child&) = delete;

    /// Kills the whole group and reaps the leader.
    void stop() {
        ::kill(-pid_, SIGKILL);
        reap(0);
    }
    /// Whether it has ended, reaping it if so; `status` is set then. The
    /// group stays registered until the leader is reaped, and the number is
    /// freed only after, so that no other process is ever taken for it.
    bool ended(int& status, int flags = WNOHANG) {
        siginfo_t info{};
        while (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT | flags) != 0)
            if (errno != EINTR) return reap(flags, &status);
        if (info.si_pid == 0) return false;
        // Whatever the leader left running in its group goes with it.
        ::kill(-pid_, SIGKILL);
        return reap(flags, &status);
    }

private:
    bool reap(int flags, int* status = nullptr) {
        int st = 0;
        pid_t r = 0;
        while ((r = ::waitpid(pid_, &st, flags)) < 0 && errno == EINTR) {
        }
        if (r == 0) return false;
        if (status) *status = st;
        atend_.reset();
        pid_ = -1;
        return true;
    }

    pid_t pid_;
    std::unique_ptr<killedatend> atend_;
};

/// Starts the program; the child, or the error.
std::unique_ptr<child> startchild(const std::vector<std::string>& args, int out, int err,
                                  std::string& why) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const fdholder in(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    pipepair report;
    if (in.get() < 0 || report.err != 0) {
        why = std::strerror(in.get() < 0 ? errno : report.err);
        return nullptr;
    }
    // No signal handler of this process runs in the child before it has its
    // own; the group is registered before any handler of this one can run.
    sigset_t all, old;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &old);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) childexec(argv.data(), parent, in.get(), out, err, report.write.get());
    const int forkerr = errno;
    std::unique_ptr<child> c;
    if (pid > 0) {
        ::setpgid(pid, pid);
        c = std::make_unique<child>(pid);
    }
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (pid < 0) {
        why = std::strerror(forkerr);
        return nullptr;
    }
    // The report pipe closes at the exec: nothing read means it ran.
    report.write.reset();
    int childerr = 0;
    ssize_t n = 0;
    while ((n = ::read(report.read.get(), &childerr, sizeof childerr)) < 0 && errno == EINTR) {
    }
    if (n == static_cast<ssize_t>(sizeof childerr)) {
        int status = 0;
        static_cast<void>(c->ended(status, 0));
        why = args[0] + ": " + std::strerror(childerr);
        return nullptr;
    }
    return c;
}

/// The milliseconds from `start` to now.
std::chrono::milliseconds since(clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - start);
}

/// A time limit as the messages give it: "60 seconds", "1 second", "250 ms".
std::string durationtext(std::chrono::milliseconds limit) {
    const auto ms = limit.count();
    if (ms % 1000 != 0) return std::to_string(ms) + " ms";
    return std::to_string(ms / 1000) + (ms == 1000 ? " second" : " seconds");
}

} // namespace

convertersearch convertersearch::fromenvironment() {
    convertersearch s;
    if (const char* p = std::getenv("PATH")) s.searchpath = p;
    return s;
}

std::string findconverter(const convertersearch& search) {
    if (!search.fixedpath.empty() && isexecutablefile(search.fixedpath)) return search.fixedpath;
    std::string_view rest = search.searchpath;
    while (!rest.empty()) {
        size_t colon = rest.find(':');
        std::string_view dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        if (dir.empty() || dir[0] != '/') continue;
        std::string candidate(dir);
        if (candidate.back() != '/') candidate += '/';
        candidate += convertername;
        if (isexecutablefile(candidate)) return candidate;
    }
    return {};
}

fileerror convertermissing() {
    return {std::string(convertername),
            "the PDF converter was not found in /usr/local/bin nor on the PATH; "
            "it comes with the poppler-utils package"};
}

std::string pdftextpath(std::string_view pdfpath, std::string_view folder) {
    const std::string name = std::filesystem::path(pdfpath).filename().string();
    const std::string stem = name.substr(0, name.size() >= 3 ? name.size() - 3 : 0);
    return (std::filesystem::path(folder) / (stem + "txt")).string();
}

std::optional<fileerror> pdfpathproblem(const std::string& pdfpath) {
    std::error_code ec;
    auto st = std::filesystem::status(pdfpath, ec);
    if (!std::filesystem::exists(st)) return fileerror{pdfpath, std::strerror(ENOENT)};
    if (!std::filesystem::is_regular_file(st)) return fileerror{pdfpath, "not a file"};
    return std::nullopt;
}

std::vector<std::string> converterargs(const std::string& converter, const std::string& pdfpath) {
    return {converter, "-layout", optionsafe(pdfpath), "-"};
}

converterrun runprogram(const std::vector<std::string>& args, int out,
                        const converterlimits& limits, const progress& tell) {
    converterrun run;
    if (args.empty()) {
        run.errors = "no program given";
        return run;
    }
    pipepair text, errors;
    if (text.err != 0 || errors.err != 0) {
        run.errors = std::strerror(text.err != 0 ? text.err : errors.err);
        return run;
    }
    const clock::time_point start = clock::now();
    std::unique_ptr<child> c = startchild(args, text.write.get(), errors.write.get(), run.errors);
    if (!c) return run;
    text.write.reset();
    errors.write.reset();

    // Until both pipes close: the text is kept, the error output captured,
    // and the limits and the caller looked at every tick.
    std::array<pollfd, 2> fds{{{text.read.get(), POLLIN, 0}, {errors.read.get(), POLLIN, 0}}};
    std::array<char, 65536> buf;
    int status = 0;
    bool exited = false;
    clock::time_point nexttell = start;
    while (run.end == runend::notstarted) {
        const std::chrono::milliseconds passed = since(start);
        if (limits.time.count() > 0 && passed >= limits.time) {
            run.end = runend::timedout;
            break;
        }
        if (tell && clock::now() >= nexttell) {
            nexttell = clock::now() + tick;
            if (!tell(static_cast<size_t>(passed.count()),
                      static_cast<size_t>(limits.time.count()))) {
                run.end = runend::cancelled;
                break;
            }
        }
        std::chrono::milliseconds wait = tick;
        if (limits.time.count() > 0) wait = std::min(wait, limits.time - passed);
        const bool open = fds[0].fd >= 0 || fds[1].fd >= 0;
        if (!open) {
            // Its output has ended; the program itself may take a moment more.
            if ((exited = c->ended(status))) break;
            ::poll(nullptr, 0, static_cast<int>(std::min(wait, exittick).count()));
            continue;
        }
        const int n = ::poll(fds.data(), fds.size(), static_cast<int>(wait.count()));
        if (n < 0 && errno != EINTR) {
            run.end = runend::outputfailed;
            run.errors = std::strerror(errno);
            break;
        }
        for (size_t i = 0; i < fds.size() && n > 0; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t got = ::read(fds[i].fd, buf.data(), buf.size());
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                fds[i].fd = -1;
                continue;
            }
            const auto size = static_cast<size_t>(got);
            if (i == 1) {
                const size_t room = errorcap - std::min(errorcap, run.errors.size());
                run.errors.append(buf.data(), std::min(size, room));
                continue;
            }
            if (run.bytes + size > limits.maxbytes) {
                run.end = runend::toolarge;
                break;
            }
            if (const int err = writeall(out, buf.data(), size); err != 0) {
                run.end = runend::outputfailed;
                run.errors = std::strerror(err);
                break;
            }
            run.bytes += size;
        }
    }
    if (!exited) {
        c->stop();
        if (run.end != runend::notstarted) return run;
    }
    if (WIFEXITED(status)) {
        run.end = runend::exited;
        run.status = WEXITSTATUS(status);
    } else {
        run.end = runend::signalled;
        run.status = WIFSIGNALED(status) ? WTERMSIG(status) : -1;
    }
    return run;
}

std::optional<fileerror> conversionerror(const converterrun& run, const std::string& pdfpath,
                                         const converterlimits& limits) {
    std::string said(trim(run.errors));
    switch (run.end) {
    case runend::notstarted:
        return fileerror{pdfpath, "the converter could not be started: " + said};
    case runend::signalled:
        return fileerror{pdfpath,
                         "the converter was ended by signal " + std::to_string(run.status)};
    case runend::timedout:
        return fileerror{pdfpath, "the conversion took longer than the time limit of " +
                                      durationtext(limits.time) + " and was stopped"};
    case runend::toolarge:
        return fileerror{pdfpath, "the PDF's text is larger than the input limit of " +
                                      sizetext(limits.maxbytes) + "; the conversion was stopped"};
    case runend::cancelled:
        return fileerror{pdfpath, "the conversion was cancelled", errorkind::cancelled};
    case runend::outputfailed:
        return fileerror{pdfpath, "the PDF's text could not be kept: " + said};
    case runend::exited:
        break;
    }
    if (said.find(passwordsaid) != std::string::npos)
        return fileerror{pdfpath, "the PDF is password-protected"};
    if (run.status != 0) {
        if (said.empty())
            said = "the converter failed with exit status " + std::to_string(run.status);
        return fileerror{pdfpath, said};
    }
    return std::nullopt;
}

std::optional<fileerror> convertpdf(const std::string& converter, const std::string& pdfpath,
                                    const std::string& txtpath, const converterlimits& limits,
                                    const progress& tell) {
    fdholder out(::open(txtpath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.get() < 0)
        return fileerror{pdfpath, "the PDF's text could not be kept: " + txtpath + ": " +
                                      std::strerror(errno)};
    const converterrun run = runprogram(converterargs(converter, pdfpath), out.get(), limits, tell);
    if (::close(out.release()) != 0 && !conversionerror(run, pdfpath, limits))
        return fileerror{pdfpath,
                         std::string("the PDF's text could not be kept: ") + std::strerror(errno)};
    return conversionerror(run, pdfpath, limits);
}

} // namespace tarvok
