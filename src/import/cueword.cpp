#include "import/cueword.hpp"

#include "text/splitters.hpp"

#include <string>

namespace tarvok {

std::string_view firstword(std::string_view line) {
    const size_t end = line.find_first_of(" \t");
    return end == std::string_view::npos ? line : line.substr(0, end);
}

bool iscuenumberword(std::string_view word, int32_t cuelen) {
    if (word.size() < 3 || word.find_first_of(" \t") != std::string_view::npos) return false;
    std::string copy(word);
    return vxsr::splitqnum(copy, cuelen) == word;
}

} // namespace tarvok
