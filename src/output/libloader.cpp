#include "output/libloader.hpp"

#include <dlfcn.h>

namespace tarvok {

const libloader& systemloader() {
    static const libloader loader{
        [](const char* soname, std::string& why) -> void* {
            // Every function at once, kept to the library and what it brings.
            void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
            if (!library) {
                const char* reason = ::dlerror();
                why = reason ? reason : "it cannot be loaded";
            }
            return library;
        },
        [](void* library, const char* name) { return ::dlsym(library, name); },
    };
    return loader;
}

} // namespace tarvok
