// A failed file operation, as every layer reports it: returned to the caller,
// never printed where it happened.
#pragma once

#include <string>

namespace tarvok {

/// What kind of failure a file error is, for callers that answer some kinds
/// differently (the window asks before replacing a write-protected file).
enum class errorkind {
    failed,         ///< the operation failed; the reason says why
    writeprotected, ///< the target exists and is write-protected: nothing was written
    outofmemory,    ///< memory ran out; nothing was changed
    cancelled,      ///< the user stopped it; nothing was changed, nothing to say
};

/// A failed file operation: the file's path and the reason, for the caller to show.
struct fileerror {
    std::string path;
    std::string reason;
    errorkind kind = errorkind::failed;
    /// "path: reason", or the reason alone when there is no path.
    std::string message() const { return path.empty() ? reason : path + ": " + reason; }
};

} // namespace tarvok
