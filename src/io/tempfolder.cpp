#include "io/tempfolder.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace tarvok {

tempfolder::tempfolder() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    const std::string pattern = (base / "tarvok-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        reason_ = "no private temporary folder could be made in " + base.string() + ": " +
                  std::strerror(errno);
        return;
    }
    path_ = name.data();
}

tempfolder::~tempfolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace tarvok
