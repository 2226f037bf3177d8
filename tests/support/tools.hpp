// Running the command-line tools that read the files back (midicsv,
// pdftotext). A missing tool is a test failure: the project's scripts install
// them.
#pragma once

#include "support/files.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace testsupport {

/// The full path of a program found on PATH, or an empty text.
inline std::string onpath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        std::string full = dir + "/" + name;
        if (::access(full.c_str(), X_OK) == 0) return full;
    }
    return {};
}

/// Whether an installed font has the character, as fontconfig tells.
inline bool fonthas(char32_t cp) {
    char command[64];
    std::snprintf(command, sizeof command, "fc-list ':charset=%x' 2>/dev/null",
                  static_cast<unsigned>(cp));
    FILE* p = ::popen(command, "r");
    if (p == nullptr) return false;
    const bool any = std::fgetc(p) != EOF;
    ::pclose(p);
    return any;
}

/// What `program OPTIONS... IN OUT` writes to OUT, for a file IN (named
/// `inname`) holding `bytes`; empty, with a failure recorded, when the
/// program is missing or fails.
inline std::string readback(const std::string& program, const std::vector<std::string>& options,
                            const std::string& bytes, const std::string& inname) {
    const std::string exe = onpath(program);
    if (exe.empty()) {
        ADD_FAILURE() << program << " not found on PATH";
        return {};
    }
    tempdir dir;
    const std::string in = dir.path() + "/" + inname;
    const std::string out = dir.path() + "/out.txt";
    writebytes(in, bytes);
    std::string cmd = "'" + exe + "'";
    for (const std::string& o : options) cmd += " '" + o + "'";
    cmd += " '" + in + "' '" + out + "' 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return slurp(out);
}

} // namespace testsupport
