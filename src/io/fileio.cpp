#include "io/fileio.hpp"

#include "io/bytesize.hpp"
#include "text/textutil.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvok {

namespace {

std::string errtext(int err) {
    return std::strerror(err);
}

/// Why a file of this kind is not read, if it is not.
std::optional<std::string> kindproblem(mode_t mode, const readlimits& limits) {
    if (S_ISREG(mode)) return std::nullopt;
    if (S_ISDIR(mode)) return errtext(EISDIR);
    if (S_ISFIFO(mode)) {
        if (limits.pipe == pipes::read) return std::nullopt;
        return std::string("this is a pipe, not a file");
    }
    if (S_ISSOCK(mode)) return std::string("this is a socket, not a file");
    return std::string("this is a device, not a file");
}

std::string toolarge(uint64_t maxbytes) {
    return "the file is larger than the input limit of " + sizetext(maxbytes);
}

/// Closes a descriptor when it goes out of scope.
struct fdcloser {
    int fd;
    ~fdcloser() { ::close(fd); }
};

} // namespace

std::string lastthree(std::string_view path) {
    std::string name = std::filesystem::path(path).filename().string();
    if (name.size() > 3) name.erase(0, name.size() - 3);
    return asciilower(name);
}

namespace {

/// One read, tried again when a signal interrupts it: the bytes read, 0 at
/// the end, or -1 with `errno` set.
ssize_t readonce(int fd, char* p, size_t n) {
    while (true) {
        const ssize_t got = ::read(fd, p, n);
        if (got >= 0 || errno != EINTR) return got;
    }
}

/// Reads at most `head` bytes from an open descriptor of the kind `st`
/// describes, failing on more than the limits allow; `path` names it in errors.
std::optional<fileerror> readopen(int fd, const struct stat& st, const std::string& path,
                                  std::string& bytes, const readlimits& limits, size_t head) {
    if (S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > limits.maxbytes)
        return fileerror{path, toolarge(limits.maxbytes)};
    std::string out;
    if (S_ISREG(st.st_mode) && st.st_size > 0) {
        // A file's size known: read straight into a string of that size,
        // with no copy through a buffer. Whatever it has grown by since is
        // read below, as from a pipe.
        out.resize(static_cast<size_t>(std::min<uint64_t>(
            {static_cast<uint64_t>(st.st_size), limits.maxbytes, uint64_t{head}})));
        size_t got = 0;
        while (got < out.size()) {
            const ssize_t n = readonce(fd, out.data() + got, out.size() - got);
            if (n < 0) return fileerror{path, errtext(errno)};
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        out.resize(got);
    }
    char buf[1 << 16];
    while (out.size() < head) {
        const ssize_t n = readonce(fd, buf, std::min(sizeof buf, head - out.size()));
        if (n < 0) return fileerror{path, errtext(errno)};
        if (n == 0) break;
        // A file that grows while it is read, or a pipe, stops at the limit.
        if (static_cast<uint64_t>(n) > limits.maxbytes - out.size())
            return fileerror{path, toolarge(limits.maxbytes)};
        out.append(buf, static_cast<size_t>(n));
    }
    bytes.swap(out);
    return std::nullopt;
}

/// Reads at most `head` bytes of a file, failing on more than the limits allow.
std::optional<fileerror> readbytes(const std::string& path, std::string& bytes,
                                   const readlimits& limits, size_t head) {
    // The kind is looked at before opening: opening a pipe waits for its writer.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return fileerror{path, errtext(errno)};
    if (auto problem = kindproblem(st.st_mode, limits)) return fileerror{path, *problem};
    if (S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > limits.maxbytes)
        return fileerror{path, toolarge(limits.maxbytes)};

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fileerror{path, errtext(errno)};
    const fdcloser closer{fd};
    // The name may lead elsewhere by now.
    if (::fstat(fd, &st) != 0) return fileerror{path, errtext(errno)};
    if (auto problem = kindproblem(st.st_mode, limits)) return fileerror{path, *problem};

    return readopen(fd, st, path, bytes, limits, head);
}

} // namespace

std::optional<fileerror> readfile(const std::string& path, std::string& bytes,
                                  const readlimits& limits) {
    return readbytes(path, bytes, limits, std::string::npos);
}

std::optional<fileerror> readdescriptor(int fd, const std::string& name, std::string& bytes,
                                        const readlimits& limits) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fileerror{name, errtext(errno)};
    if (auto problem = kindproblem(st.st_mode, limits)) return fileerror{name, *problem};
    return readopen(fd, st, name, bytes, limits, std::string::npos);
}

std::optional<fileerror> readfilehead(const std::string& path, size_t limit, std::string& bytes) {
    // Only the head is read, however large the file.
    return readbytes(path, bytes,
                     {.maxbytes = std::numeric_limits<uint64_t>::max(), .pipe = pipes::refuse},
                     limit);
}

} // namespace tarvok
