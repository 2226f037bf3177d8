// Reading whole files and writing files safely: a write goes to a temporary
// file in the target's folder and is renamed over the target only when it is
// complete, so a failure never leaves a partial file nor touches an existing one.
#pragma once

#include "io/fileerror.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tarvok {

/// Reads the whole file into `bytes`. Fails on a missing file, a folder, or no permission.
[[nodiscard]] std::optional<fileerror> readfile(const std::string& path, std::string& bytes);

/// Reads the first `limit` bytes of a file (all of a shorter one), failing as `readfile`.
[[nodiscard]] std::optional<fileerror> readfilehead(const std::string& path, size_t limit,
                                                    std::string& bytes);

/// Writes `bytes` to `path` through a temporary file renamed over it. A target
/// that exists and is not a regular file (a device, a pipe) is written directly.
[[nodiscard]] std::optional<fileerror> writefile(const std::string& path, std::string_view bytes);

/// The last three characters of a path's name, ASCII letters in lower case
/// (the whole name when it is shorter): what decides which importer a file goes to.
std::string lastthree(std::string_view path);

} // namespace tarvok
