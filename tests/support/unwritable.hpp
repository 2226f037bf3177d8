// Places a test cannot write to or read from, also when it runs as root (who
// ignores permission bits): a folder made read-only where that holds, else a
// folder of a read-only kernel file system; and a file whose reading fails.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

/// Whether a file can be created in the folder (tried, then removed).
inline bool cancreatein(const std::string& folder) {
    std::string tmpl = folder + "/.probe-XXXXXX";
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(tmpl.c_str());
    return true;
}

/// A folder no file can be created in: `scratch` made read-only, or, when
/// that does not stop this process, /sys. None when neither works.
inline std::optional<std::string> readonlyfolder(const std::string& scratch) {
    if (::chmod(scratch.c_str(), 0555) == 0 && !cancreatein(scratch)) return scratch;
    ::chmod(scratch.c_str(), 0755);
    if (!cancreatein("/sys")) return std::string("/sys");
    return std::nullopt;
}

/// A file that opens but cannot be read: made unreadable where that holds,
/// else the process's own memory file, whose first page is never mapped.
inline std::string unreadablefile(const std::string& scratchfile) {
    if (::chmod(scratchfile.c_str(), 0) == 0 && ::access(scratchfile.c_str(), R_OK) != 0)
        return scratchfile;
    return "/proc/self/mem";
}

} // namespace testsupport
