// Shared libraries opened while the program runs, by their versioned names
// ("libcairo.so.2"), found the way the dynamic linker finds the libraries a
// program names: a program that needs a library only for one task does not
// load it, and all it brings, at every start.
#pragma once

#include <functional>
#include <string>

namespace tarvok {

/// How libraries are opened and their functions found.
struct libloader {
    /// Opens the library of that name; null, with the reason in `why`, when it cannot.
    std::function<void*(const char* soname, std::string& why)> open;
    /// The function of that name in an opened library; null when it has none.
    std::function<void*(void* library, const char* name)> find;
};

/// The dynamic linker's own: a library it opens stays loaded until the program ends.
const libloader& systemloader();

} // namespace tarvok
