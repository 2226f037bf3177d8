#include "cuelist/cuetext.hpp"

#include <cstdlib>
#include <new>
#include <ostream>

namespace tarvok {

void cuetext::assignnew(std::string_view s) {
    if (s.size() <= inlinemax) {
        setw(inplaceword(s));
        return;
    }
    char* p = static_cast<char*>(std::malloc(sizeof(size_t) + s.size()));
    if (p == nullptr) throw std::bad_alloc();
    if (!reachable(p)) {
        // An address the word cannot hold: fail as an allocation does.
        std::free(p);
        throw std::bad_alloc();
    }
    const size_t n = s.size();
    std::memcpy(p, &n, sizeof n);
    std::memcpy(p + sizeof n, s.data(), n);
    setw(ownedtag | static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)));
}

void cuetext::freeowned() noexcept {
    std::free(const_cast<char*>(ptr()));
}

cuetext& cuetext::assign(std::string_view s) {
    // A new value first: `s` may lie in the text about to be released.
    cuetext fresh(s);
    return *this = std::move(fresh);
}

cuetext& cuetext::setviewowned(std::string_view s) {
    if (s.size() <= inlinemax || s.size() > viewmax || !reachable(s.data())) return assign(s);
    // A part of this value's own block would go with it: that is copied.
    const std::string_view own = view();
    if (form() == kind::owned && s.data() >= own.data() && s.data() < own.data() + own.size())
        return assign(s);
    release();
    setw(viewword(s));
    return *this;
}

cuetext cuetext::sharedcopy(const cuetext& o) {
    if (o.form() != kind::view) return o;
    cuetext t;
    t.setw(o.w());
    return t;
}

cuetext& cuetext::operator+=(std::string_view s) {
    std::string joined(view());
    joined += s;
    return assign(joined);
}

std::ostream& operator<<(std::ostream& os, const cuetext& t) {
    return os << t.view();
}

} // namespace tarvok
