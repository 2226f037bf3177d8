// What a process keeps only while it works — a safe write's temporary file,
// a private temporary folder — holds an advisory lock for as long as its
// process runs. One found with its lock free was left by a process that died
// (killed, or the machine stopped) and is removed by the next process that
// looks. Where the file system cannot lock, age decides.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace tarvok {

/// When a file or folder without its lock counts as left over.
struct leftoverages {
    /// Younger than this it is left alone even with its lock free: its maker
    /// may not have locked it yet.
    time_t settle = 0;
    /// Where the lock cannot be tried: older than this.
    time_t unlocked = 60 * 60;
};

/// What is looked for in a folder: regular files or folders of this user.
enum class leftoverkind { file, folder };

/// Removes the entries of `folder` whose names `ours` accepts, that are of
/// `kind` and left over by `ages`. A folder goes with everything in it.
void removeleftovers(const std::string& folder, leftoverkind kind,
                     const std::function<bool(std::string_view)>& ours, const leftoverages& ages);

} // namespace tarvok
