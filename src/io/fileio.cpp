#include "io/fileio.hpp"

#include "timecode/textutil.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvok {

namespace {

std::string errtext(int err) {
    return std::strerror(err);
}

bool writeall(int fd, std::string_view bytes, int& err) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

std::string lastthree(std::string_view path) {
    std::string name = std::filesystem::path(path).filename().string();
    if (name.size() > 3) name.erase(0, name.size() - 3);
    return asciilower(name);
}

std::optional<fileerror> readfile(const std::string& path, std::string& bytes) {
    return readfilehead(path, std::string::npos, bytes);
}

std::optional<fileerror> readfilehead(const std::string& path, size_t limit, std::string& bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fileerror{path, errtext(errno)};
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return fileerror{path, errtext(EISDIR)};
    }
    std::string out;
    if (S_ISREG(st.st_mode) && st.st_size > 0)
        out.reserve(std::min(limit, static_cast<size_t>(st.st_size)));
    char buf[1 << 16];
    while (out.size() < limit) {
        ssize_t n = ::read(fd, buf, std::min(sizeof buf, limit - out.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return fileerror{path, errtext(err)};
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    bytes.swap(out);
    return std::nullopt;
}

std::optional<fileerror> writefile(const std::string& path, std::string_view bytes) {
    if (path.empty()) return fileerror{path, "no file name"};
    struct stat st {};
    bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return fileerror{path, errtext(EISDIR)};

    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a pipe cannot be replaced by a rename: write it in place.
        int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) return fileerror{path, errtext(errno)};
        int err = 0;
        bool ok = writeall(fd, bytes, err);
        if (::close(fd) != 0 && ok) ok = false, err = errno;
        if (!ok) return fileerror{path, errtext(err)};
        return std::nullopt;
    }

    // The temporary file lies next to the target, hidden, named after it.
    const std::filesystem::path target(path);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::string tmpl = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return fileerror{path, errtext(errno)};

    int err = 0;
    bool ok = writeall(fd, bytes, err);
    if (ok && ::fsync(fd) != 0) ok = false, err = errno;
    if (ok) {
        // Keep the mode of the file being replaced; a new file gets 0666 less the umask.
        mode_t mode;
        if (exists) {
            mode = st.st_mode & 07777;
        } else {
            mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        ::fchmod(fd, mode);
    }
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (ok && ::rename(tmpl.c_str(), path.c_str()) != 0) ok = false, err = errno;
    if (!ok) {
        ::unlink(tmpl.c_str());
        return fileerror{path, errtext(err)};
    }
    return std::nullopt;
}

} // namespace tarvok
