#include "io/tempfolder.hpp"

#include "io/leftovers.hpp"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace tarvok {

namespace {

constexpr std::string_view folderprefix = "tarvok-";
/// The random part mkdtemp makes of "XXXXXX".
constexpr size_t randomchars = 6;
/// A folder younger than this is left alone: its maker locks it just after
/// making it, and a program of an earlier version does not lock it at all.
constexpr time_t foldersettle = 60;

std::string systemtemp() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    return ec ? std::string("/tmp") : base.string();
}

bool isfoldername(std::string_view name) {
    if (name.size() != folderprefix.size() + randomchars || !name.starts_with(folderprefix))
        return false;
    for (char c : name.substr(folderprefix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

} // namespace

tempfolder::tempfolder() {
    const std::string base = systemtemp();
    const std::string pattern = base + "/" + std::string(folderprefix) + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        reason_ =
            "no private temporary folder could be made in " + base + ": " + std::strerror(errno);
        return;
    }
    path_ = name.data();
    atend_ = std::make_unique<removedatend>(path_);
    // A file system without locks leaves the folder to the age rule.
    lock_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock_ >= 0) static_cast<void>(::flock(lock_, LOCK_EX | LOCK_NB));
}

tempfolder::~tempfolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    atend_.reset();
    if (lock_ >= 0) ::close(lock_);
}

void removeleftfolders(const std::string& base) {
    removeleftovers(base.empty() ? systemtemp() : base, leftoverkind::folder, isfoldername,
                    {.settle = foldersettle});
}

} // namespace tarvok
