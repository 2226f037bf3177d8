#include "import/cuenumber.hpp"

namespace tarvok {

std::string nextcuenumber(std::string_view last) {
    if (last.empty()) return "1";
    std::string next(last);
    size_t i = next.size();
    while (i > 0 && next[i - 1] >= '0' && next[i - 1] <= '9') --i;
    if (i == next.size()) return next + "1";
    // Count up from the last digit; a carry out of the first digit adds one.
    for (size_t k = next.size(); k > i; --k) {
        if (next[k - 1] != '9') {
            ++next[k - 1];
            return next;
        }
        next[k - 1] = '0';
    }
    next.insert(i, 1, '1');
    return next;
}

bool iscuenumber(std::string_view name) {
    if (name.empty() || name[0] < '0' || name[0] > '9') return false;
    for (char c : name)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
              c == '.'))
            return false;
    return true;
}

std::string freecuenumber(std::string_view prev,
                          const std::function<bool(std::string_view)>& taken) {
    const std::string next = nextcuenumber(prev);
    const bool letter = !prev.empty() && prev.back() >= 'A' && prev.back() <= 'Z';
    if (!letter && !taken(next)) return next;
    // A number ending in a letter goes on with the letters after it.
    std::string base(prev);
    if (letter) {
        std::string bumped = base;
        while (bumped.back() < 'Z') {
            ++bumped.back();
            if (!taken(bumped)) return bumped;
        }
    }
    // Then one letter appended, then two: "101A" ... "101Z", "101AA" ...
    for (char a = 'A'; a <= 'Z' && !base.empty(); ++a)
        if (std::string c = base + a; !taken(c)) return c;
    for (char a = 'A'; a <= 'Z' && !base.empty(); ++a)
        for (char b = 'A'; b <= 'Z'; ++b)
            if (std::string c = base + a + b; !taken(c)) return c;
    // Beyond that the numbers after the next are counted up until one is free.
    std::string c = next;
    while (taken(c)) c = nextcuenumber(c);
    return c;
}

} // namespace tarvok
