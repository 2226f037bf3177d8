// Counts how often a file is put in place in its folder (created, or
// replaced by a rename onto its name), as the kernel reports it: each is one
// moment at which another program could see the file change.
#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

namespace testsupport {

class replacements {
public:
    explicit replacements(const std::string& path)
        : name_(std::filesystem::path(path).filename().string()),
          fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        const std::string folder = std::filesystem::path(path).parent_path().string();
        if (fd_ >= 0) ::inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CREATE);
    }
    ~replacements() {
        if (fd_ >= 0) ::close(fd_);
    }
    replacements(const replacements&) = delete;
    replacements& operator=(const replacements&) = delete;

    /// The file's replacements since the last call (or since the watch began).
    int count() {
        int n = 0;
        alignas(inotify_event) char buf[4096];
        for (ssize_t got; (got = ::read(fd_, buf, sizeof buf)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                if (e->len > 0 && name_ == e->name) ++n;
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        return n;
    }

private:
    std::string name_;
    int fd_;
};

} // namespace testsupport
