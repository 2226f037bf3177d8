// Runs the built tarvok-cli as a child process and collects what it did: exit
// status, standard output and standard error.
#pragma once

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace clitest {

struct runresult {
    int status = -1; ///< exit status; 128 + the signal when killed by one
    std::string out;
    std::string err;
};

struct runoptions {
    std::string workdir;                 ///< folder for the captured output (required)
    std::optional<std::string> pathenv;  ///< PATH for the child; inherited when empty
    std::optional<rlim_t> filesizelimit; ///< RLIMIT_FSIZE for the child
    std::optional<rlim_t> memorylimit;   ///< RLIMIT_AS for the child
    std::optional<std::string> stdoutto; ///< standard output to this file, not captured
    std::optional<std::string> stdinfrom; ///< standard input from this file (or pipe); else /dev/null
    /// Standard output to a terminal (the child end of a pseudo-terminal);
    /// what the child writes there is captured all the same.
    bool stdoutterminal = false;
    std::optional<std::string> cwd; ///< the child's working folder; else this one
    /// Changes to the child's environment: "NAME=value" sets a variable, a
    /// bare "NAME" removes it.
    std::vector<std::string> env;
    std::optional<std::string> program; ///< the program to run; else the converter
};

inline std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

/// A converter started and not yet waited for.
struct startedcli {
    pid_t pid = -1;
    int ptymain = -1;
    std::string outpath, errpath;
};

/// Starts the converter; `finishcli` waits for it.
inline startedcli startcli(const std::vector<std::string>& args, const runoptions& opts) {
    std::string outpath = opts.stdoutto.value_or(opts.workdir + "/.stdout");
    std::string errpath = opts.workdir + "/.stderr";
    std::vector<std::string> argstore;
    argstore.push_back(opts.program.value_or(TARVOK_CLI));
    argstore.insert(argstore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argstore) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The child's environment: this one, with PATH and the variables given
    // replaced or removed.
    std::vector<std::string> changes = opts.env;
    if (opts.pathenv) changes.push_back("PATH=" + *opts.pathenv);
    auto changed = [&](const std::string& entry) {
        const std::string name = entry.substr(0, entry.find('='));
        for (const std::string& c : changes)
            if (c.substr(0, c.find('=')) == name) return true;
        return false;
    };
    std::vector<std::string> envstore;
    for (char** e = environ; *e; ++e)
        if (!changed(*e)) envstore.push_back(*e);
    for (const std::string& c : changes)
        if (c.find('=') != std::string::npos) envstore.push_back(c);
    std::vector<char*> envp;
    for (std::string& e : envstore) envp.push_back(e.data());
    envp.push_back(nullptr);

    const std::string inpath = opts.stdinfrom.value_or("/dev/null");
    int ptymain = -1, ptychild = -1;
    if (opts.stdoutterminal && ::openpty(&ptymain, &ptychild, nullptr, nullptr, nullptr) != 0)
        return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        int in = ::open(inpath.c_str(), O_RDONLY);
        int out = opts.stdoutterminal ? ptychild
                                      : ::open(outpath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(errpath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0) ::_exit(126);
        if (opts.cwd && ::chdir(opts.cwd->c_str()) != 0) ::_exit(126);
        ::dup2(in, 0), ::dup2(out, 1), ::dup2(err, 2);
        if (opts.filesizelimit) {
            // SIGXFSZ as a shell leaves it: the converter itself must make
            // a write past the limit fail with EFBIG instead of being killed.
            ::signal(SIGXFSZ, SIG_DFL);
            rlimit lim{*opts.filesizelimit, *opts.filesizelimit};
            ::setrlimit(RLIMIT_FSIZE, &lim);
        }
        if (opts.memorylimit) {
            rlimit lim{*opts.memorylimit, *opts.memorylimit};
            ::setrlimit(RLIMIT_AS, &lim);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    if (opts.stdoutterminal) ::close(ptychild);
    return {pid, ptymain, outpath, errpath};
}

/// Waits for a converter started by `startcli` and collects what it did.
inline runresult finishcli(const startedcli& started, const runoptions& opts) {
    const pid_t pid = started.pid;
    const int ptymain = started.ptymain;
    const std::string& outpath = started.outpath;
    const std::string& errpath = started.errpath;
    runresult r;
    if (opts.stdoutterminal) {
        // What the child writes is read as it comes: a terminal holds only a
        // few kilobytes. The end reads as an error once the child is gone.
        char buf[4096];
        for (ssize_t n; (n = ::read(ptymain, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR);)
            if (n > 0) r.out.append(buf, static_cast<size_t>(n));
        ::close(ptymain);
    }
    int wstatus = 0;
    if (pid < 0 || ::waitpid(pid, &wstatus, 0) != pid) return r;
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    r.err = slurp(errpath);
    ::unlink(errpath.c_str());
    if (opts.stdoutterminal) return r;
    if (opts.stdoutto) return r;
    r.out = slurp(outpath);
    ::unlink(outpath.c_str());
    return r;
}

inline runresult runcli(const std::vector<std::string>& args, const runoptions& opts) {
    return finishcli(startcli(args, opts), opts);
}

} // namespace clitest
