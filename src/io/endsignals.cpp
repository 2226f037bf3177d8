#include "io/endsignals.hpp"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvok {

namespace {

// What the handler reads lives in fixed slots: it allocates nothing and
// takes no lock. A slot goes free -> filling -> ready; the handler takes a
// ready one for good, so that it is never refilled under it.
enum slotstate : int { freeslot, filling, ready, taken };

struct folderslot {
    std::atomic<int> state{freeslot};
    std::array<char, PATH_MAX> path{};
};

constexpr size_t folderslots = 8;
constexpr size_t groupslots = 8;
std::array<folderslot, folderslots> folders;
std::array<std::atomic<pid_t>, groupslots> groups{};

/// How long the handler waits for a killed child to be gone, in steps.
constexpr int reapsteps = 100;
constexpr long reapstepns = 10'000'000; // 10 ms

constexpr std::array<int, 3> endsignals = {SIGTERM, SIGINT, SIGHUP};

/// A directory entry as getdents64 gives it.
struct direntry64 {
    ino64_t ino;
    off64_t off;
    unsigned short reclen;
    unsigned char type;
    char name[1];
};

bool isdots(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

/// Removes a folder and the entries directly in it (empty folders among
/// them), with system calls only.
void removeflat(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        alignas(direntry64) char buf[4096];
        // Entries removed while the folder is read may hide others: read it
        // again until it is empty.
        for (int pass = 0; pass < 16; ++pass) {
            ::lseek(fd, 0, SEEK_SET);
            bool any = false;
            long n = 0;
            while ((n = ::syscall(SYS_getdents64, fd, buf, sizeof buf)) > 0) {
                for (long at = 0; at < n;) {
                    const auto* e = reinterpret_cast<const direntry64*>(buf + at);
                    if (!isdots(e->name)) {
                        any = true;
                        if (::unlinkat(fd, e->name, 0) != 0 && errno == EISDIR)
                            ::unlinkat(fd, e->name, AT_REMOVEDIR);
                    }
                    at += e->reclen;
                }
            }
            if (!any) break;
        }
        ::close(fd);
    }
    ::rmdir(path);
}

/// Kills a process group and waits a little for its leader to be gone, so
/// that nothing of it outlives this process.
void killgroup(pid_t group) {
    ::kill(-group, SIGKILL);
    for (int i = 0; i < reapsteps; ++i) {
        const pid_t r = ::waitpid(group, nullptr, WNOHANG);
        if (r != 0) return; // reaped, or not ours to wait for
        const struct timespec step { 0, reapstepns };
        ::nanosleep(&step, nullptr);
    }
}

void onendsignal(int sig) {
    const int saved = errno;
    for (auto& g : groups)
        if (const pid_t p = g.load(std::memory_order_acquire); p > 0) killgroup(p);
    for (folderslot& f : folders) {
        int expect = ready;
        if (f.state.compare_exchange_strong(expect, taken, std::memory_order_acq_rel))
            removeflat(f.path.data());
    }
    // Then the signal's own ending: it is delivered again once this returns.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    ::raise(sig);
    errno = saved;
}

} // namespace

void handleendsignals() {
    struct sigaction act {};
    act.sa_handler = onendsignal;
    // Nothing interrupts the clean-up.
    sigfillset(&act.sa_mask);
    for (int sig : endsignals) {
        struct sigaction old {};
        ::sigaction(sig, nullptr, &old);
        // A signal ignored by whoever started the program (nohup, a
        // background job) stays ignored.
        if (old.sa_handler == SIG_IGN) continue;
        ::sigaction(sig, &act, nullptr);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

removedatend::removedatend(const std::string& folder) {
    if (folder.empty() || folder.size() >= PATH_MAX) return;
    for (size_t i = 0; i < folders.size(); ++i) {
        int expect = freeslot;
        if (!folders[i].state.compare_exchange_strong(expect, filling, std::memory_order_acq_rel))
            continue;
        std::memcpy(folders[i].path.data(), folder.c_str(), folder.size() + 1);
        folders[i].state.store(ready, std::memory_order_release);
        slot_ = static_cast<int>(i);
        return;
    }
}

removedatend::~removedatend() {
    if (slot_ < 0) return;
    // A slot the handler has taken stays taken: the program is ending.
    int expect = ready;
    folders[static_cast<size_t>(slot_)].state.compare_exchange_strong(expect, freeslot,
                                                                      std::memory_order_acq_rel);
}

killedatend::killedatend(pid_t group) {
    if (group <= 0) return;
    for (size_t i = 0; i < groups.size(); ++i) {
        pid_t expect = 0;
        if (groups[i].compare_exchange_strong(expect, group, std::memory_order_acq_rel)) {
            slot_ = static_cast<int>(i);
            return;
        }
    }
}

killedatend::~killedatend() {
    if (slot_ >= 0) groups[static_cast<size_t>(slot_)].store(0, std::memory_order_release);
}

} // namespace tarvok
