#include "timecode/splittc.hpp"

#include "text/textutil.hpp"

#include <algorithm>

namespace vxsr {

std::string splittc(std::string& line, uint8_t sep) {
    size_t at = 0;
    return splittc(line, sep, at);
}

std::string splittc(std::string& line, uint8_t sep, size_t& at) {
    uint8_t alt = 0;
    bool hasalt = false;
    if (sep == ':') alt = ';', hasalt = true;
    if (sep == ';') alt = ':', hasalt = true;

    // A timecode takes 11 bytes, three of them separators: a line without
    // them has none, and is left as it is.
    if (line.size() < 11) return {};
    auto issep = [&](uint8_t b) { return b == sep || (hasalt && b == alt); };
    const size_t firstsep = std::min(line.find(static_cast<char>(sep)),
                                     hasalt ? line.find(static_cast<char>(alt)) : std::string::npos);
    if (firstsep == std::string::npos) return {};

    // Before the first separator the count only follows the digits: it
    // starts over at every other byte and after every third digit. So the
    // scan starts where the count of the digits just before it is 0.
    size_t run = 0;
    while (run < firstsep && tarvok::isdigitchar(line[firstsep - run - 1])) ++run;
    int k = 0;
    size_t start = 0;
    bool found = false;
    size_t i = firstsep - run % 3;
    for (; i < line.size(); ++i) {
        auto b = static_cast<uint8_t>(line[i]);
        if (b >= '0' && b <= '9') {
            ++k;
            if (k == 1) start = i;
            if (k == 3 || k == 6 || k == 9) k = 0;
            if (k == 11) {
                found = true;
                break;
            }
        } else if (issep(b)) {
            if (k == 2 || k == 5 || k == 8)
                ++k;
            else
                k = 0;
        } else {
            k = 0;
        }
    }
    if (!found) return {};
    std::string tc = line.substr(start, 11);
    at = start;
    line.erase(start, 11);
    tarvok::trimline(line);
    return tc;
}

} // namespace vxsr
