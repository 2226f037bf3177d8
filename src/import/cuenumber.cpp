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

} // namespace tarvok
