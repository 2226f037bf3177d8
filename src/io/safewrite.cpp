// Writing files so that nothing is left behind: the data goes to an unnamed
// temporary file (O_TMPFILE) in the target's folder, which vanishes with the
// process if it dies, and is linked into place when complete. Replacing a file
// takes a short-lived name for the rename; where the file system has no
// unnamed files, a short temporary name is used throughout. A temporary file
// is locked while its write runs: the next write to the folder removes one
// whose lock is free (its writer died), or, where locks cannot tell, one that
// is old. A file made of parts of known sizes may take them at once, each
// from its place on a thread of its own.
#include "io/fileio.hpp"
#include "io/leftovers.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <random>
#include <streambuf>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tarvok {

namespace {

constexpr std::string_view tempprefix = ".tarvok-";
constexpr std::string_view tempsuffix = ".tmp";
constexpr size_t temprandomchars = 8;
/// A temporary file this old belongs to no running write, where its lock
/// cannot tell.
constexpr time_t stalesecs = 60 * 60;
/// Symbolic links followed before giving up, as the kernel does.
constexpr int maxlinks = 40;
constexpr int nameattempts = 100;
constexpr mode_t newfilemode = 0666;
constexpr mode_t permissionbits = 07777;
constexpr mode_t writebits = 0222;
constexpr size_t streambufsize = size_t{1} << 16;
/// A stream error that is not a system error.
constexpr int streamfailed = -1;

std::string errtext(int err) {
    if (err == streamfailed) return "the data could not be composed";
    return std::strerror(err);
}

/// Where a write goes: where the descriptor stands, or a place in the file.
constexpr int64_t wherestands = -1;

/// Writes all `left` bytes, at `at` when it is a place; 0, or the error.
int writeall(int fd, const char* p, size_t left, int64_t at) {
    while (left > 0) {
        const ssize_t n = at == wherestands ? ::write(fd, p, left) : ::pwrite(fd, p, left, at);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += n;
        left -= static_cast<size_t>(n);
        if (at != wherestands) at += n;
    }
    return 0;
}

/// How much is written before the system is asked to start putting it on disk.
constexpr uint64_t writebackstep = uint64_t{1} << 20;

/// Asks the system to start the disk writes of the bytes from `started` up
/// to `written` once they make a step, and moves `started` on. A request
/// only: whether it is taken or not, the sync at the end decides.
void startwriteback([[maybe_unused]] int fd, uint64_t& started, uint64_t written) {
#if defined(SYNC_FILE_RANGE_WRITE)
    if (written - started < writebackstep) return;
    ::sync_file_range(fd, static_cast<off_t>(started), static_cast<off_t>(written - started),
                      SYNC_FILE_RANGE_WRITE);
    started = written;
#else
    static_cast<void>(started);
    static_cast<void>(written);
#endif
}

/// What a write does with the bytes it has written.
enum class writeback {
    leave, ///< a device or a pipe: nothing
    start, ///< a regular file, to be synced: its disk writes begun as it grows
};

/// A stream buffer writing to a file descriptor; the first error is kept.
/// Writing a file to be synced, it has the system start each further
/// megabyte's disk writes while the rest is still being composed, so the
/// sync at the end has less left to wait for.
class fdbuf : public std::streambuf {
public:
    fdbuf(int fd, writeback wb)
        : fd_(fd), wb_(wb), buf_(std::make_unique_for_overwrite<char[]>(streambufsize)) {
        resetput();
    }
    int error() const { return err_; }
    /// Bytes given so far, those still in the buffer included.
    uint64_t given() const { return written_ + static_cast<uint64_t>(pptr() - pbase()); }

protected:
    int_type overflow(int_type ch) override {
        if (!drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }

    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (static_cast<size_t>(n) < streambufsize) return std::streambuf::xsputn(s, n);
        // Large pieces go straight to the file.
        if (!drain() || !writeout(s, static_cast<size_t>(n))) return 0;
        return n;
    }

    int sync() override { return drain() ? 0 : -1; }

private:
    void resetput() { setp(buf_.get(), buf_.get() + streambufsize); }
    bool drain() {
        if (err_ != 0) return false;
        const auto n = static_cast<size_t>(pptr() - pbase());
        if (n > 0 && !writeout(pbase(), n)) return false;
        resetput();
        return true;
    }
    bool writeout(const char* p, size_t n) {
        if (const int err = writeall(fd_, p, n, wherestands); err != 0) {
            err_ = err;
            return false;
        }
        written_ += n;
        if (wb_ == writeback::start) startwriteback(fd_, started_, written_);
        return true;
    }

    int fd_;
    writeback wb_;
    int err_ = 0;
    uint64_t written_ = 0; ///< bytes written
    uint64_t started_ = 0; ///< bytes whose disk writes were asked for
    std::unique_ptr<char[]> buf_;
};

/// Runs `write(os, buf)` into a stream over the descriptor; 0, or the error.
template <class F> int streaminto(int fd, writeback wb, F&& write) {
    fdbuf buf(fd, wb);
    std::ostream os(&buf);
    write(os, std::as_const(buf));
    os.flush();
    if (buf.error() != 0) return buf.error();
    return os ? 0 : streamfailed;
}

/// Writes the parts one after another through one stream; 0, or the error.
int streamparts(int fd, writeback wb, std::span<const filepiece> parts) {
    return streaminto(fd, wb, [parts](std::ostream& os, const fdbuf& buf) {
        for (const filepiece& part : parts) {
            const uint64_t from = buf.given();
            part.write(os);
            if (buf.given() - from != part.size) os.setstate(std::ios::failbit);
            if (!os) return;
        }
    });
}

/// The first error of the parts of a file, whichever thread met it.
class firsterror {
public:
    int get() const { return err_.load(std::memory_order_acquire); }
    void keep(int err) {
        int none = 0;
        err_.compare_exchange_strong(none, err, std::memory_order_acq_rel);
    }

private:
    std::atomic<int> err_ = 0;
};

/// A part of a regular file written from its place, each piece as it comes
/// (the block writers it serves compose whole blocks). It takes no byte past
/// the part's end; its errors are the file's.
class partbuf : public std::streambuf {
public:
    partbuf(int fd, uint64_t at, uint64_t size, firsterror& err)
        : fd_(fd), at_(at), end_(at + size), started_(at), err_(err) {}
    /// Whether every byte of the part was given.
    bool whole() const { return at_ == end_; }

protected:
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        const char c = traits_type::to_char_type(ch);
        return put(&c, 1) ? ch : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        return put(s, static_cast<size_t>(n)) ? n : 0;
    }

private:
    bool put(const char* p, size_t n) {
        if (err_.get() != 0) return false;
        const int err =
            n > end_ - at_ ? streamfailed : writeall(fd_, p, n, static_cast<int64_t>(at_));
        if (err != 0) {
            err_.keep(err);
            return false;
        }
        at_ += n;
        startwriteback(fd_, started_, at_);
        return true;
    }

    int fd_;
    uint64_t at_;      ///< where the next byte goes
    uint64_t end_;     ///< where the part ends
    uint64_t started_; ///< where the part's disk writes were last asked for
    firsterror& err_;
};

/// Work run on a thread of its own while the caller goes on, or at once on
/// the caller's thread when no thread can be started. `wait` ends it and
/// throws what it threw; going out of scope ends it too, for a caller that
/// throws first.
class sidethread {
public:
    explicit sidethread(std::function<void()> work) {
        auto run = [this, work = std::move(work)] {
            try {
                work();
            } catch (...) {
                thrown_ = std::current_exception();
            }
        };
        try {
            thread_ = std::jthread(run);
        } catch (const std::system_error&) {
            run();
        }
    }
    sidethread(const sidethread&) = delete;
    sidethread& operator=(const sidethread&) = delete;

    void wait() {
        if (thread_.joinable()) thread_.join();
        if (thrown_) std::rethrow_exception(thrown_);
    }

private:
    std::exception_ptr thrown_;
    std::jthread thread_; ///< last: ended before the rest goes
};

/// Writes the parts into a regular file at once, each at its place: the
/// first on the caller's thread, every other on a thread of its own. 0, or
/// the error.
int placeparts(int fd, std::span<const filepiece> parts) {
    firsterror err;
    const auto writeone = [fd, &err](const filepiece& part, uint64_t at) {
        partbuf buf(fd, at, part.size, err);
        std::ostream os(&buf);
        part.write(os);
        if (!os || !buf.whole()) err.keep(streamfailed);
    };
    std::vector<std::unique_ptr<sidethread>> others;
    uint64_t at = parts.empty() ? 0 : parts.front().size;
    for (const filepiece& part : parts.subspan(std::min<size_t>(1, parts.size()))) {
        others.push_back(
            std::make_unique<sidethread>([&writeone, &part, at] { writeone(part, at); }));
        at += part.size;
    }
    if (!parts.empty()) writeone(parts.front(), 0);
    for (const auto& other : others) other->wait();
    return err.get();
}

/// The file a path names once the symbolic links at its end are followed. A
/// missing file (a dangling link's target) is named as it is to be created.
std::optional<std::string> followlinks(std::string path, int& err) {
    for (int i = 0; i < maxlinks; ++i) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::error_code ec;
        std::filesystem::path to = std::filesystem::read_symlink(path, ec);
        if (ec) {
            err = ec.value();
            return std::nullopt;
        }
        if (to.is_relative()) to = std::filesystem::path(path).parent_path() / to;
        path = to.string();
    }
    err = ELOOP;
    return std::nullopt;
}

/// Write-protected: no write permission bit at all, or none for this user.
bool iswriteprotected(const std::string& target, const struct stat& st) {
    if ((st.st_mode & writebits) == 0) return true;
    return ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

std::string randomtempname() {
    static constexpr std::string_view chars = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device rd;
    std::uniform_int_distribution<size_t> pick(0, chars.size() - 1);
    std::string name(tempprefix);
    for (size_t i = 0; i < temprandomchars; ++i) name += chars[pick(rd)];
    name += tempsuffix;
    return name;
}

bool istempname(std::string_view name) {
    if (name.size() != tempprefix.size() + temprandomchars + tempsuffix.size()) return false;
    return name.starts_with(tempprefix) && name.ends_with(tempsuffix);
}

/// Removes the temporary files of writes that died in the folder.
void removestale(const std::string& folder) {
    removeleftovers(folder, leftoverkind::file, istempname, {.settle = 0, .unlocked = stalesecs});
}

/// The temporary file of one write: closed, and removed while it has a name,
/// unless it was moved into place.
struct tempfile {
    std::string folder;
    int fd = -1;
    std::string name; ///< empty while the file is unnamed
    ~tempfile() {
        if (fd >= 0) ::close(fd);
        if (!name.empty()) ::unlink(name.c_str());
    }
};

/// Opens the temporary file in its folder, locked for as long as the write
/// runs: unnamed where the file system allows it. 0, or the error.
int opentemp(tempfile& t) {
    removestale(t.folder);
    t.fd = ::open(t.folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (t.fd < 0) {
        // Kernels and file systems without unnamed files answer with one of these.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
        int err = EEXIST;
        for (int i = 0; i < nameattempts && err == EEXIST; ++i) {
            const std::string name = (std::filesystem::path(t.folder) / randomtempname()).string();
            t.fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            err = t.fd >= 0 ? 0 : errno;
            if (err == 0) t.name = name;
        }
        if (err != 0) return err;
    }
    // A file system without locks leaves the file to the age rule.
    static_cast<void>(::flock(t.fd, LOCK_EX | LOCK_NB));
    return 0;
}

/// Gives the unnamed file a name; 0, or the error.
int linkunnamed(const tempfile& t, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(t.fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    const int err = errno;
    if (err != ENOENT) return err;
    // Without /proc: the descriptor itself, which needs more privilege.
    if (::linkat(t.fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
    return err;
}

/// Puts the complete temporary file in the target's place; 0, or the error.
int commit(tempfile& t, const std::string& target, bool exists) {
    if (t.name.empty()) {
        // A new file appears whole under its name at once.
        if (!exists) {
            const int err = linkunnamed(t, target);
            if (err != EEXIST) return err;
        }
        // An existing one is replaced by a rename from a short-lived name.
        int err = EEXIST;
        for (int i = 0; i < nameattempts && err == EEXIST; ++i) {
            const std::string name = (std::filesystem::path(t.folder) / randomtempname()).string();
            err = linkunnamed(t, name);
            if (err == 0) t.name = name;
        }
        if (err != 0) return err;
    }
    if (::rename(t.name.c_str(), target.c_str()) != 0) return errno;
    t.name.clear();
    return 0;
}

/// Makes the rename itself survive a power cut.
void syncfolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

/// What fills the file of a write: given its descriptor and what to do with
/// the bytes written, returns 0 or the error.
using filler = std::function<int(int fd, writeback wb)>;

/// Writes a device or a pipe directly.
std::optional<fileerror> writeinplace(const std::string& path, const std::string& target,
                                      const filler& fill) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fileerror{path, errtext(errno)};
    int err = 0;
    try {
        err = fill(fd, writeback::leave);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) return fileerror{path, errtext(err)};
    return std::nullopt;
}

mode_t newmode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return newfilemode & ~mask;
}

/// Writes what `fill` puts into the file at `path` safely.
std::optional<fileerror> writefilled(const std::string& path, protectedfile mode,
                                     const filler& fill) {
    if (path.empty()) return fileerror{path, "no file name"};
    int err = 0;
    const std::optional<std::string> followed = followlinks(path, err);
    if (!followed) return fileerror{path, errtext(err)};
    const std::string& target = *followed;

    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return fileerror{path, errtext(EISDIR)};
    // A device or a pipe cannot be replaced by a rename.
    if (exists && !S_ISREG(st.st_mode)) return writeinplace(path, target, fill);
    if (exists && mode == protectedfile::keep && iswriteprotected(target, st))
        return fileerror{path, "the file is write-protected", errorkind::writeprotected};

    tempfile t;
    // Moved in whole: GCC 12 at -O3 takes assigning "." into the string for an
    // overlapping copy (-Wrestrict).
    std::string folder = std::filesystem::path(target).parent_path().string();
    t.folder = folder.empty() ? std::string(".") : std::move(folder);
    err = opentemp(t);
    if (err != 0) {
        if (exists && (err == EACCES || err == EPERM || err == EROFS))
            return fileerror{path, "the folder cannot be written (" + errtext(err) +
                                       "), so the file cannot be replaced safely; it is left "
                                       "as it was"};
        return fileerror{path, errtext(err)};
    }
    err = fill(t.fd, writeback::start);
    if (err == 0 && ::fsync(t.fd) != 0) err = errno;
    if (err != 0) return fileerror{path, errtext(err)};

    // The replaced file's owner where this user may give it, and its mode.
    // A refusal leaves the file to this user, which is all a rename could do.
    if (exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid())) {
        [[maybe_unused]] const int given = ::fchown(t.fd, st.st_uid, st.st_gid);
    }
    ::fchmod(t.fd, exists ? (st.st_mode & permissionbits) : newmode());

    err = commit(t, target, exists);
    if (err != 0) return fileerror{path, errtext(err)};
    syncfolder(t.folder);
    return std::nullopt;
}

} // namespace

std::optional<fileerror> writestream(const std::string& path, protectedfile mode,
                                     const std::function<void(std::ostream&)>& write) {
    return writefilled(path, mode, [&write](int fd, writeback wb) {
        return streaminto(fd, wb, [&write](std::ostream& os, const fdbuf&) { write(os); });
    });
}

std::optional<fileerror> writeparts(const std::string& path, protectedfile mode, writeway way,
                                    std::span<const filepiece> parts) {
    return writefilled(path, mode, [way, parts](int fd, writeback wb) {
        // Only a regular file has places; it is the one whose writes are synced.
        if (way == writeway::inparts && wb == writeback::start) return placeparts(fd, parts);
        return streamparts(fd, wb, parts);
    });
}

std::optional<fileerror> writefile(const std::string& path, std::string_view bytes,
                                   protectedfile mode) {
    return writestream(path, mode, [bytes](std::ostream& os) {
        os.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    });
}

bool writeprotected(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && iswriteprotected(path, st);
}

} // namespace tarvok
