// Running out of memory as a reported failure: an operation that allocates
// without bound (an import, a Build, an output) runs inside `guardmemory`, so
// that std::bad_alloc or std::length_error becomes an error the caller shows,
// "not enough memory to ...", instead of ending the program.
#pragma once

#include "io/fileerror.hpp"

#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvok {

/// The error for an operation that ran out of memory: "not enough memory to <what>".
inline fileerror outofmemory(std::string_view path, std::string_view what) {
    return fileerror{std::string(path), "not enough memory to " + std::string(what),
                     errorkind::outofmemory};
}

/// Runs `operation` (returning an optional file error); running out of memory
/// in it becomes `outofmemory(path, what)`. The operation must leave its
/// objects as they were when it throws.
template <typename F>
[[nodiscard]] std::optional<fileerror> guardmemory(std::string_view path, std::string_view what,
                                                   F&& operation) {
    try {
        return operation();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    return outofmemory(path, what);
}

} // namespace tarvok
