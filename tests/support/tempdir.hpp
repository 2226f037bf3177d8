// A temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace testsupport {

class tempdir {
public:
    tempdir() {
        // mkdtemp fills in the XXXXXX in place and creates a folder only the owner may enter.
        std::string tmpl = (std::filesystem::temp_directory_path() / "tarvok-test-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    ~tempdir() {
        std::error_code ec;
        // Gives the owner full rights again first, so a folder a test made unreadable or
        // unwritable can still be removed; errors go to ec, so the destructor never throws.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    tempdir(const tempdir&) = delete;
    tempdir& operator=(const tempdir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

inline void writebytes(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f << bytes;
}

inline std::string datafile(const std::string& name) {
    const char* dir = std::getenv("TARVOK_TEST_DATA");
    // The environment variable, when set, wins over the built-in path of the same name.
    return std::string(dir ? dir : TARVOK_TEST_DATA) + "/" + name;
}

} // namespace testsupport
