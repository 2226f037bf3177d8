#include "config/config.hpp"

#include "io/fileio.hpp"
#include "timecode/textutil.hpp"
#include "timecode/vxsr.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>

namespace tarvok {

namespace {

// A line break inside a key or a value would shift every later line of the
// file and swap keys and values: store it as a blank instead.
std::string oneline(std::string_view s) {
    std::string r(s);
    std::replace_if(
        r.begin(), r.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return r;
}

/// Creates the folders a file's path names, those that are missing.
bool makefolders(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    return !ec;
}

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
    if (filename_.empty()) return;
    std::string bytes;
    if (readfile(filename_, bytes)) return; // no file: every key reads as missing
    auto lines = splitlines(bytes);
    size_t n = std::min(lines.size(), parray_.size());
    for (size_t i = 0; i < n; ++i) parray_[i] = std::move(lines[i]);
}

int32_t config::findconfig(std::string_view key) const {
    for (int32_t k = 0; k < pairs; ++k) {
        const std::string& kk = parray_[static_cast<size_t>(2 * k)];
        if (kk.empty()) {
            cfound_ = false;
            return k;
        }
        if (kk == key) {
            cfound_ = true;
            return k;
        }
    }
    cfound_ = false;
    return -1;
}

std::string config::getstring(std::string_view key) const {
    int32_t k = findconfig(key);
    if (!cfound_) return {};
    return parray_[static_cast<size_t>(2 * k + 1)];
}

void config::putconfig(std::string_view key, std::string_view value) {
    std::string k1 = oneline(key), v1 = oneline(value);
    if (k1.empty()) return;
    int32_t k = findconfig(k1);
    if (k < 0) return; // every pair in use: the setting is not kept
    parray_[static_cast<size_t>(2 * k)] = k1;
    std::string& v = parray_[static_cast<size_t>(2 * k + 1)];
    if (v != v1) {
        v = std::move(v1);
        // A failed save keeps the value in memory; the failure stays in lasterror().
        static_cast<void>(saveconfig());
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

std::optional<fileerror> config::saveconfig() {
    if (filename_.empty()) return std::nullopt;
    std::string text;
    for (const auto& s : parray_) {
        text += s;
        text += '\n';
    }
    if (!makefolders(filename_)) {
        lasterror_ = fileerror{filename_, "cannot create the settings folder"};
        return lasterror_;
    }
    lasterror_ = writefile(filename_, text);
    return lasterror_;
}

} // namespace tarvok
