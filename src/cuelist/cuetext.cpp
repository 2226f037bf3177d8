#include "cuelist/cuetext.hpp"

#include <cstdlib>
#include <new>
#include <ostream>

namespace tarvok {

void cuetext::assignnew(std::string_view s) {
    if (s.size() <= inlinemax) {
        // An empty view may have no bytes at all to copy from.
        if (!s.empty()) std::memcpy(b_, s.data(), s.size());
        setinline(s.size());
        return;
    }
    char* p = static_cast<char*>(std::malloc(s.size()));
    if (p == nullptr) throw std::bad_alloc();
    std::memcpy(p, s.data(), s.size());
    const uint64_t word = static_cast<uint64_t>(s.size()) | heapflag;
    std::memcpy(b_, &p, sizeof p);
    std::memcpy(b_ + 8, &word, sizeof word);
}

void cuetext::release() noexcept {
    if (onheap()) std::free(heapptr());
}

cuetext& cuetext::assign(std::string_view s) {
    // A new value first: `s` may lie in the text about to be released.
    cuetext fresh(s);
    return *this = std::move(fresh);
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
