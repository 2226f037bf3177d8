/*
 * Scans a folder for entries the name filter accepts, examines each without following links, keeps
 * only regular files or folders owned by the effective user, and removes those judged left over.
 * An entry counts as left over once it is at least the settle age old and either its exclusive
 * lock can be taken at once or, where locking cannot be tried, it is at least the unlocked age
 * old.
 */
#include "io/leftovers.hpp"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvok {

namespace {

/// Whether a lock is held on an entry of the folder `dir`: true or false
/// where it could be tried, none where it could not. A free lock is released
/// again at once.
enum class lockstate { free, held, unknown };

lockstate lockof(int dir, const char* name, leftoverkind kind) {
    const int flags = kind == leftoverkind::folder ? O_RDONLY | O_DIRECTORY : O_RDWR | O_NONBLOCK;
    const int fd = ::openat(dir, name, flags | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return lockstate::unknown;
    lockstate state = lockstate::unknown;
    // The non-blocking lock succeeds only when no other descriptor holds one, and closing the
    // descriptor releases it.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        state = lockstate::free;
    else if (errno == EWOULDBLOCK)
        state = lockstate::held;
    ::close(fd);
    return state;
}

bool isleftover(int dir, const char* name, const struct stat& st, leftoverkind kind,
                const leftoverages& ages, time_t now) {
    const time_t age = now - st.st_mtime;
    if (age < ages.settle) return false;
    switch (lockof(dir, name, kind)) {
    case lockstate::free:
        return true;
    case lockstate::held:
        return false;
    case lockstate::unknown:
        break;
    }
    // With unlocked at 3600, an entry that cannot be locked is removed at 4000 seconds old and
    // kept at 100.
    return age >= ages.unlocked;
}

bool iskind(const struct stat& st, leftoverkind kind) {
    if (kind == leftoverkind::file) return S_ISREG(st.st_mode);
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

} // namespace

void removeleftovers(const std::string& folder, leftoverkind kind,
                     const std::function<bool(std::string_view)>& ours, const leftoverages& ages) {
    DIR* d = ::opendir(folder.c_str());
    if (!d) return;
    const time_t now = std::time(nullptr);
    while (const dirent* e = ::readdir(d)) {
        if (!ours(e->d_name)) continue;
        struct stat st {};
        // A symbolic link is examined itself, so it is neither regular nor a folder and is
        // skipped.
        if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!iskind(st, kind) || !isleftover(::dirfd(d), e->d_name, st, kind, ages, now)) continue;
        if (kind == leftoverkind::file) {
            ::unlinkat(::dirfd(d), e->d_name, 0);
        } else {
            std::error_code ec;
            std::filesystem::remove_all(std::filesystem::path(folder) / e->d_name, ec);
        }
    }
    ::closedir(d);
}

} // namespace tarvok
