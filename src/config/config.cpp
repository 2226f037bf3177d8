#include "config/config.hpp"

#include "io/bytesize.hpp"
#include "io/encoding.hpp"
#include "io/fileio.hpp"
#include "text/textutil.hpp"
#include "timecode/vxsr.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace tarvok {

namespace {

using table = std::array<std::string, 2 * config::pairs>;

/// A settings file is a few kilobytes; anything past this is not one.
constexpr uint64_t settingsmaxbytes = uint64_t{1} << 20;
/// How long a change waits for another program's change to the same file.
constexpr int lockattempts = 200;
constexpr std::chrono::milliseconds lockpause{10};

/// Names tried for a file kept aside before one of them is free.
constexpr int asideattempts = 100;

// A line break inside a key or a value would shift every later line of the
// file and swap keys and values: store it as a blank instead. Bytes that are
// not UTF-8 would make the file one that cannot be read as settings.
std::string oneline(std::string_view s) {
    std::string r = isutf8(s) ? std::string(s) : repairutf8(s);
    std::replace_if(
        r.begin(), r.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return r;
}

std::string folderof(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

/// Creates the folders a file's path names, those that are missing.
bool makefolders(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(folderof(path), ec);
    return !ec;
}

/// How reading a settings file went.
enum class tableread {
    read,
    missing,
    unfit,      ///< it is no settings file: too large, or not UTF-8 text
    unreadable, ///< it could not be read (no permission, not a file ...)
};

/// The table a file holds: its first 256 lines; `why` says what went wrong.
tableread readtable(const std::string& path, table& t, std::string& why) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return tableread::missing;
        why = std::strerror(errno);
        return tableread::unreadable;
    }
    if (S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > settingsmaxbytes) {
        why = "the file is larger than " + sizetext(settingsmaxbytes) +
              ", more than settings ever take";
        return tableread::unfit;
    }
    std::string bytes;
    if (auto err = readfile(path, bytes, {.maxbytes = settingsmaxbytes, .pipe = pipes::refuse})) {
        why = err->reason;
        return tableread::unreadable;
    }
    if (!isutf8(bytes)) {
        why = "the file is not UTF-8 text";
        return tableread::unfit;
    }
    t.fill({});
    auto lines = splitlines(bytes);
    const size_t n = std::min(lines.size(), t.size());
    for (size_t i = 0; i < n; ++i) t[i] = std::move(lines[i]);
    return tableread::read;
}

std::string tabletext(const table& t) {
    std::string text;
    for (const auto& s : t) {
        text += s;
        text += '\n';
    }
    return text;
}

/// The pair of a key, or the first free pair; -1 when the key is missing and
/// every pair is used.
int32_t findpair(const table& t, std::string_view key, bool& found) {
    for (int32_t k = 0; k < config::pairs; ++k) {
        const std::string& kk = t[static_cast<size_t>(2 * k)];
        if (kk.empty() || kk == key) {
            found = !kk.empty();
            return k;
        }
    }
    found = false;
    return -1;
}

/// Sets a pair of the table: the key's, or the first free one.
void setpair(table& t, const std::string& key, const std::string& value) {
    bool found = false;
    const int32_t k = findpair(t, key, found);
    if (k < 0) return; // every pair in use: the setting is not kept
    t[static_cast<size_t>(2 * k)] = key;
    t[static_cast<size_t>(2 * k + 1)] = value;
}

/// The file a settings path stands for: a symbolic link's target.
std::string targetof(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    const std::filesystem::path target = std::filesystem::canonical(path, ec);
    return ec ? path : target.string();
}

/// The n-th name a file is kept aside under: "<file>.unreadable", then
/// "<file>.unreadable-2" and so on.
std::string asidename(const std::string& target, int n) {
    return target + ".unreadable" + (n > 1 ? "-" + std::to_string(n) : std::string());
}

/// The first name for a file kept aside that nothing has.
std::string freeasidename(const std::string& target) {
    std::error_code ec;
    for (int n = 1; n < asideattempts; ++n)
        if (!std::filesystem::exists(std::filesystem::symlink_status(asidename(target, n), ec)))
            return asidename(target, n);
    return asidename(target, asideattempts);
}

/// Renames a file to the first free name it can be kept aside under
/// (`aside`), never over another file.
std::optional<fileerror> keepaside(const std::string& target, std::string& aside) {
    for (int n = 1; n <= asideattempts; ++n) {
        const std::string name = asidename(target, n);
        if (::renameat2(AT_FDCWD, target.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
            aside = name;
            return std::nullopt;
        }
        int err = errno;
        // File systems that cannot refuse to replace: a second name, then the first one gone.
        if (err == EINVAL) {
            if (::link(target.c_str(), name.c_str()) == 0) {
                ::unlink(target.c_str());
                aside = name;
                return std::nullopt;
            }
            err = errno;
        }
        if (err != EEXIST)
            return fileerror{target, "the file could not be kept aside as " + name + ": " +
                                         std::strerror(err)};
    }
    return fileerror{target, "the file could not be kept aside: every name is taken"};
}

/// While it lives, no other store changes a settings file in this folder:
/// an advisory lock on the folder, waited for a short while. Where the file
/// system has no such locks the change goes ahead without.
class folderlock {
public:
    explicit folderlock(const std::string& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        for (int i = 0; fd_ >= 0 && i < lockattempts; ++i) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
            if (errno != EWOULDBLOCK && errno != EINTR) return;
            std::this_thread::sleep_for(lockpause);
        }
    }
    ~folderlock() {
        // Closing the folder releases the lock.
        if (fd_ >= 0) ::close(fd_);
    }
    folderlock(const folderlock&) = delete;
    folderlock& operator=(const folderlock&) = delete;

private:
    int fd_;
};

} // namespace

config::config(std::string path) : filename_(std::move(path)) {
    load();
}

std::string config::userpath(std::string_view appname) {
    std::string base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.config";
    }
    return base + "/" + std::string(appname) + "/" + std::string(appname) + ".ini";
}

void config::initconfig(std::string_view appname) {
    filename_ = userpath(appname);
    load();
}

void config::load() {
    parray_.fill({});
    loadfailure_.reset();
    loadreported_ = false;
    asidepath_.clear();
    if (filename_.empty()) return;
    // No file: every key reads as missing. A file that is no settings file
    // is kept aside before the first write; one that cannot be read is said.
    std::string why;
    switch (readtable(filename_, parray_, why)) {
    case tableread::read:
    case tableread::missing:
        return;
    case tableread::unfit:
        asidepath_ = freeasidename(targetof(filename_));
        break;
    case tableread::unreadable:
        break;
    }
    loadfailure_ = fileerror{filename_, why};
}

int32_t config::findconfig(std::string_view key) const {
    bool found = false;
    const int32_t k = findpair(parray_, key, found);
    cfound_ = found;
    return k;
}

std::string config::getstring(std::string_view key) const {
    int32_t k = findconfig(key);
    if (!cfound_) return {};
    return parray_[static_cast<size_t>(2 * k + 1)];
}

void config::putconfig(std::string_view key, std::string_view value) {
    std::string k1 = oneline(key), v1 = oneline(value);
    if (k1.empty()) return;
    if (filename_.empty()) {
        setpair(parray_, k1, v1);
        return;
    }
    change([k = std::move(k1), v = std::move(v1)](config& c) { c.putconfig(k, v); });
}

void config::edit(const settingsedit& fn) {
    if (filename_.empty()) {
        fn(*this);
        return;
    }
    change(fn);
}

void config::change(settingsedit fn) {
    // Run on a store in memory holding this one's pairs: it writes nothing.
    config scratch;
    scratch.parray_ = parray_;
    fn(scratch);
    parray_ = std::move(scratch.parray_);
    pending_.push_back(std::move(fn));
    if (held_ == 0) flush();
}

void config::flush() {
    std::vector<settingsedit> changes = std::exchange(pending_, {});
    if (changes.empty() || filename_.empty()) return;
    if (!makefolders(filename_)) {
        setlasterror(fileerror{filename_, "cannot create the settings folder"});
        return;
    }
    const folderlock lock(folderof(filename_));
    // The file as it is now; a missing one is empty.
    table disk{};
    std::string why;
    switch (readtable(filename_, disk, why)) {
    case tableread::read:
    case tableread::missing:
        break;
    case tableread::unreadable:
        // Whatever it holds stays: the change is kept in memory.
        setlasterror(fileerror{filename_, "the settings file cannot be read: " + why});
        return;
    case tableread::unfit: {
        // No settings in it to merge with: kept aside, and this store's written anew.
        if (!loadfailure_) loadfailure_ = fileerror{filename_, why};
        if (auto err = keepaside(targetof(filename_), asidepath_)) {
            setlasterror(std::move(err));
            return;
        }
        setlasterror(writefile(filename_, tabletext(parray_), protectedfile::keep));
        return;
    }
    }
    config merged;
    merged.parray_ = disk;
    for (const settingsedit& c : changes) c(merged);
    // A file that already holds it all is not written again.
    if (merged.parray_ == disk) return;
    if (auto err = writefile(filename_, tabletext(merged.parray_), protectedfile::keep)) {
        setlasterror(std::move(err));
        return;
    }
    setlasterror(std::nullopt);
    // The pairs changed are held as written: a list merged with what another
    // program stored shows its entries too.
    for (size_t k = 0; k < disk.size(); k += 2) {
        const std::string& key = merged.parray_[k];
        if (!key.empty() && (key != disk[k] || merged.parray_[k + 1] != disk[k + 1]))
            setpair(parray_, key, merged.parray_[k + 1]);
    }
}

void config::setlasterror(std::optional<fileerror> err) {
    if (!err) reported_ = false;
    lasterror_ = std::move(err);
}

std::optional<fileerror> config::unreportedfailure() {
    if (!lasterror_ || reported_) return std::nullopt;
    reported_ = true;
    return lasterror_;
}

std::optional<fileerror> config::unreportedloadfailure() {
    if (!loadfailure_ || loadreported_) return std::nullopt;
    loadreported_ = true;
    return loadfailure_;
}

configbatch::~configbatch() {
    if (--cfg_.held_ > 0) return;
    try {
        cfg_.flush();
    } catch (...) {
        // Out of memory while composing the file: the changes stay in memory.
    }
}

bool config::getbool(std::string_view key) const {
    return getstring(key) == "true";
}

void config::putbool(std::string_view key, bool value) {
    putconfig(key, value ? "true" : "false");
}

int32_t config::getint(std::string_view key) const {
    std::string v = getstring(key);
    if (!cfound_) return -1;
    int64_t n = vxsr::leadingint(v);
    return static_cast<int32_t>(std::clamp<int64_t>(n, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void config::putint(std::string_view key, int32_t value) {
    putconfig(key, std::to_string(value));
}

std::string config::getfont(std::string_view key) const {
    std::string v = getstring(key);
    return v.empty() ? "Tahoma" : v;
}

void config::getwindowpoz(std::string_view name, int32_t& left, int32_t& top) const {
    std::string n(name);
    int32_t l = getint(n + "_left");
    if (cfound_) left = l;
    int32_t t = getint(n + "_top");
    if (cfound_) top = std::max(t, 30);
}

void config::putwindowpoz(std::string_view name, int32_t left, int32_t top) {
    std::string n(name);
    putint(n + "_left", left);
    putint(n + "_top", top);
}

} // namespace tarvok
