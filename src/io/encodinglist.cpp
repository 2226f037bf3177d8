/*
 * Finds entries of `encodinglist` by id, stored setting or name, each by a scan in list order, and
 * builds the names for help text.
 */
#include "io/encodinglist.hpp"

#include "text/textutil.hpp"

#include <string>

namespace tarvok {

const encodingentry& encodingof(textenc id) {
    for (const encodingentry& e : encodinglist)
        if (e.id == id) return e;
    // An id with no entry falls back to the first entry, Automatic.
    return encodinglist.front();
}

textenc encodingofsetting(int32_t kencoding) {
    for (const encodingentry& e : encodinglist)
        if (e.setting == kencoding) return e.id;
    return textenc::automatic;
}

std::optional<textenc> encodingbyname(std::string_view name) {
    // Trimmed and lower-cased once, so " UTF8 " finds UTF-8 by its alias; empty names never match.
    const std::string want = asciilower(trim(name));
    if (want.empty()) return std::nullopt;
    for (const encodingentry& e : encodinglist)
        for (std::string_view n : {e.name, e.iconv, e.alias})
            if (!n.empty() && asciilower(n) == want) return e.id;
    return std::nullopt;
}

std::string_view encodingnames() {
    // Built on the first call and kept, so the returned view stays valid.
    static const std::string names = [] {
        std::string s;
        for (const encodingentry& e : encodinglist) {
            if (e.id == textenc::automatic) continue;
            if (!s.empty()) s += ", ";
            s += e.name;
        }
        return s;
    }();
    return names;
}

} // namespace tarvok
