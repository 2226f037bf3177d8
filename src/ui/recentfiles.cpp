#include "ui/recentfiles.hpp"

#include "config/config.hpp"

#include <algorithm>
#include <climits>
#include <filesystem>

namespace tarvok {

namespace {

std::string recentkey(size_t i) {
    return "recent" + std::to_string(i + 1);
}

/// The list a store holds. An entry longer than any path is no file's name
/// and is left out.
std::vector<std::string> listin(const config& cfg) {
    std::vector<std::string> files;
    for (size_t i = 0; i < recentfiles::most; ++i) {
        std::string f = cfg.getstring(recentkey(i));
        if (!f.empty() && f.size() < PATH_MAX) files.push_back(std::move(f));
    }
    return files;
}

void storein(config& cfg, const std::vector<std::string>& files) {
    for (size_t i = 0; i < recentfiles::most; ++i) {
        const std::string value = i < files.size() ? files[i] : std::string();
        // A missing entry stays missing rather than taking a pair of its own.
        if (cfg.getstring(recentkey(i)) != value) cfg.putconfig(recentkey(i), value);
    }
}

} // namespace

std::vector<std::string> recentfiles::list() const {
    return listin(cfg_);
}

void recentfiles::add(const std::string& path) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    const std::string name = ec ? path : full.lexically_normal().string();
    // On the list as the file holds it: what another window added stays.
    cfg_.edit([name](config& c) {
        std::vector<std::string> files = listin(c);
        std::erase(files, name);
        files.insert(files.begin(), name);
        storein(c, files);
    });
}

void recentfiles::remove(const std::string& path) {
    cfg_.edit([path](config& c) {
        std::vector<std::string> files = listin(c);
        std::erase(files, path);
        storein(c, files);
    });
}

} // namespace tarvok
