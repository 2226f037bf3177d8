// File helpers for tests: whole-file reads, shell scripts, folder counts, byte dumps, and a
// file size limit that makes writes fail part way (for root too).
#pragma once

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/resource.h>

namespace testsupport {

inline std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

/// Writes an executable shell script.
inline void writescript(const std::string& path, const std::string& body) {
    std::ofstream(path, std::ios::binary) << "#!/bin/sh\n" << body;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

inline size_t filecount(const std::string& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                             std::filesystem::directory_iterator()));
}

/// Bytes as upper-case hexadecimal pairs separated by blanks: "4D 54 68 64".
inline std::string hex(const std::string& s) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

/// Bytes that look like a binary file: a fixed pseudo-random sequence, NULs included.
inline std::string binarybytes(size_t n) {
    std::string b;
    b.reserve(n);
    for (size_t i = 0; i < n; ++i) b += static_cast<char>((i * 2654435761u) >> 24);
    return b;
}

/// While it lives, no file of this process may grow beyond `bytes`: a write
/// past it fails with EFBIG instead of raising SIGXFSZ.
class filesizelimit {
public:
    explicit filesizelimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        oldhandler_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~filesizelimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldhandler_);
    }
    filesizelimit(const filesizelimit&) = delete;
    filesizelimit& operator=(const filesizelimit&) = delete;

private:
    struct rlimit saved_ {};
    void (*oldhandler_)(int) = nullptr;
};

} // namespace testsupport
