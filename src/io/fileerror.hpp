// A failed file operation, as every layer reports it: returned to the caller,
// never printed where it happened.
#pragma once

#include <string>

namespace tarvok {

/// A failed file operation: the file's path and the reason, for the caller to show.
struct fileerror {
    std::string path;
    std::string reason;
    std::string message() const { return path + ": " + reason; }
};

} // namespace tarvok
