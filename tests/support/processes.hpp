// Whether processes that a test started, or that the program under test
// started, are still there: a process killed but not yet reaped (a zombie)
// counts as gone.
#pragma once

#include "support/files.hpp"

#include <chrono>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace testsupport {

/// True while the process runs: /proc has it and it is no zombie.
inline bool running(pid_t pid) {
    const std::string stat = slurp("/proc/" + std::to_string(pid) + "/stat");
    if (stat.empty()) return false;
    // "pid (name) S ...": the state follows the name's closing parenthesis.
    const size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] != 'Z';
}

/// Waits up to `limit` for the process to be gone; true when it is.
inline bool gonewithin(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (running(pid)) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

/// The process numbers a file holds, one a line (written by a stand-in converter).
inline std::vector<pid_t> pidsin(const std::string& path) {
    std::vector<pid_t> pids;
    std::istringstream in(slurp(path));
    for (long p = 0; in >> p;) pids.push_back(static_cast<pid_t>(p));
    return pids;
}

} // namespace testsupport
