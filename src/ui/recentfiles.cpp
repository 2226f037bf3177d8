#include "ui/recentfiles.hpp"

#include "config/config.hpp"

#include <algorithm>
#include <filesystem>

namespace tarvok {

namespace {

std::string recentkey(size_t i) {
    return "recent" + std::to_string(i + 1);
}

} // namespace

std::vector<std::string> recentfiles::list() const {
    std::vector<std::string> files;
    for (size_t i = 0; i < most; ++i) {
        std::string f = cfg_.getstring(recentkey(i));
        if (!f.empty()) files.push_back(std::move(f));
    }
    return files;
}

void recentfiles::add(const std::string& path) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    const std::string name = ec ? path : full.lexically_normal().string();
    std::vector<std::string> files = list();
    std::erase(files, name);
    files.insert(files.begin(), name);
    store(files);
}

void recentfiles::remove(const std::string& path) {
    std::vector<std::string> files = list();
    std::erase(files, path);
    store(files);
}

void recentfiles::store(const std::vector<std::string>& files) {
    for (size_t i = 0; i < most; ++i) {
        const std::string value = i < files.size() ? files[i] : std::string();
        // A missing entry stays missing rather than taking a pair of its own.
        if (cfg_.getstring(recentkey(i)) != value) cfg_.putconfig(recentkey(i), value);
    }
}

} // namespace tarvok
