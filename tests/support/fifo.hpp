// A named pipe and a child process that writes into it, as a program at the
// other end of a pipe would: it waits for a reader, writes, and goes away.
#pragma once

#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

/// Makes a named pipe; throws when it cannot.
inline void makefifo(const std::string& path) {
    if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed: " + path);
}

/// A child writing `repeat` copies of `chunk` into a named pipe. A reader that
/// stops early ends it (the write fails); one that never opens the pipe
/// leaves it waiting until it is killed when this object goes.
class fifowriter {
public:
    fifowriter(const std::string& path, std::string chunk, size_t repeat) {
        pid_ = ::fork();
        if (pid_ != 0) return;
        std::signal(SIGPIPE, SIG_IGN);
        const int fd = ::open(path.c_str(), O_WRONLY);
        for (size_t i = 0; fd >= 0 && i < repeat; ++i) {
            size_t done = 0;
            while (done < chunk.size()) {
                const ssize_t n = ::write(fd, chunk.data() + done, chunk.size() - done);
                if (n <= 0) ::_exit(0);
                done += static_cast<size_t>(n);
            }
        }
        ::_exit(0);
    }
    ~fifowriter() {
        if (pid_ <= 0) return;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
    }
    fifowriter(const fifowriter&) = delete;
    fifowriter& operator=(const fifowriter&) = delete;

private:
    pid_t pid_ = -1;
};

} // namespace testsupport
