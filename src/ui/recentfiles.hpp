// The files opened or saved last, newest first, kept in the settings under
// "recent1" to "recent10" so that File > Open Recent offers them in the next
// run too. A change is made on the list as the settings file holds it, so
// that a file another window opened meanwhile stays on it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tarvok {

class config;

class recentfiles {
public:
    static constexpr size_t most = 10;

    explicit recentfiles(config& cfg) : cfg_(cfg) {}

    /// The files, newest first; an entry longer than any path is left out.
    std::vector<std::string> list() const;
    /// A file opened or saved: it moves to the front (as an absolute path),
    /// and the oldest beyond ten is dropped.
    void add(const std::string& path);
    /// A file that can no longer be opened leaves the list.
    void remove(const std::string& path);

private:
    config& cfg_;
};

} // namespace tarvok
