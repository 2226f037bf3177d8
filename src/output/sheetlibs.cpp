/*
 * Opens the five libraries through the loader in the order of sheetlib, then looks up each
 * function that TARVOK_SHEET_FUNCTIONS names in its library's handle and stores it in the pointer
 * of the same name. The first library or function that is missing ends the load with a sentence
 * naming it; when nothing is missing, no value is returned. systemsheetlibs runs this once with
 * the system loader and keeps the pointers and the reason together.
 */
#include "output/sheetlibs.hpp"

#include <array>

namespace tarvok {

namespace {

/// The libraries' versioned names, in the order of `sheetlib`.
constexpr std::array<const char*, 5> sonames = {"libglib-2.0.so.0", "libgobject-2.0.so.0",
                                                "libpango-1.0.so.0", "libpangocairo-1.0.so.0",
                                                "libcairo.so.2"};

/// Points `slot` at the function found; false when there is none.
template <typename Function> bool bind(Function*& slot, void* found) {
    // A function pointer from the loader's untyped one (POSIX makes them convertible).
    slot = reinterpret_cast<Function*>(found);
    // The slot is written even when the lookup fails, so a missing function leaves it null.
    return found != nullptr;
}

} // namespace

std::optional<std::string> loadsheetlibs(sheetlibs& libs, const libloader& loader) {
    std::array<void*, sonames.size()> handles{};
    for (size_t i = 0; i < sonames.size(); ++i) {
        std::string why;
        handles[i] = loader.open(sonames[i], why);
        if (!handles[i])
            return "the cue sheets need the library " + std::string(sonames[i]) +
                   ", which cannot be loaded: " + why;
    }
// Each entry picks its library's handle by the enum's value and returns at the first function not
// found; pointers found before it stay set in libs.
#define TARVOK_SHEET_BIND(library, name)                                                           \
    {                                                                                              \
        void* handle = handles[static_cast<size_t>(sheetlib::library)];                            \
        if (!bind(libs.name, loader.find(handle, #name)))                                          \
            return "the cue sheets need the function " #name " of the library " +                  \
                   std::string(sonames[static_cast<size_t>(sheetlib::library)]) +                  \
                   ", which does not have it";                                                     \
    }
    TARVOK_SHEET_FUNCTIONS(TARVOK_SHEET_BIND)
#undef TARVOK_SHEET_BIND
    return std::nullopt;
}

const sheetlibsload& systemsheetlibs() {
    // A function-local static is initialized only once, even when first calls run at the same
    // time; a failed load is kept as well and is not retried.
    static const sheetlibsload loaded = [] {
        sheetlibsload l;
        l.error = loadsheetlibs(l.libs, systemloader());
        return l;
    }();
    return loaded;
}

} // namespace tarvok
