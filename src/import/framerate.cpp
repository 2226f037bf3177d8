/*
 * Turns the rate text that lists write into entries of the frame-rate choice, names those entries
 * for messages, and works out which rate a set of timecodes needs. rateofformat splits a leading
 * number from the words after it, and rateasked scans the frame fields of timecodes against the
 * current rate's standard.
 */
#include "import/framerate.hpp"

#include "import/timetext.hpp"
#include "text/textutil.hpp"
#include "timecode/vxsr.hpp"

#include <algorithm>
#include <string>

namespace tarvok {

std::optional<rateentry> rateofformat(std::string_view format) {
    const std::string f = asciilower(trim(format));
    // "29.97DF" splits into "29.97" and "df", which says drop; "30 NDF" holds "df" too, but its
    // "ndf" says non-drop, as the "non" of "non-drop" does.
    const size_t end = std::min(f.find_first_not_of("0123456789."), f.size());
    const std::string rate = f.substr(0, end);
    const std::string rest = f.substr(end);
    const bool drop =
        (rest.find("drop") != std::string::npos || rest.find("df") != std::string::npos) &&
        rest.find("non") == std::string::npos && rest.find("ndf") == std::string::npos;
    struct entry {
        std::string_view rate;
        bool drop;
        rateentry entry;
    };
    // Number and drop flag must both match, so "25 DF" and "60" find no entry.
    static constexpr entry entries[] = {
        {"23.976", false, rateentry::fps2398},   {"23.98", false, rateentry::fps2398},
        {"24", false, rateentry::fps24},         {"24.975", false, rateentry::fps2497},
        {"24.98", false, rateentry::fps2497},    {"24.97", false, rateentry::fps2497},
        {"25", false, rateentry::fps25},         {"29.97", false, rateentry::fps2997},
        {"29.97", true, rateentry::fps2997drop}, {"30", false, rateentry::fps30},
        {"30", true, rateentry::fps30drop},
    };
    for (const entry& e : entries)
        if (rate == e.rate && drop == e.drop) return e.entry;
    return std::nullopt;
}

std::string_view ratename(rateentry rate) {
    switch (rate) {
    case rateentry::fps30:
        return "30 fps";
    case rateentry::fps24:
        return "24 fps";
    case rateentry::fps30drop:
        return "30 fps drop frame";
    case rateentry::fps2497:
        return "24.97 fps";
    case rateentry::fps2997:
        return "29.97 fps";
    case rateentry::fps2398:
        return "23.98 fps";
    case rateentry::fps2997drop:
        return "29.97 fps drop frame";
    case rateentry::fps25:
        break;
    }
    // fps25 shares the default return.
    return "25 fps";
}

std::optional<askedrate> rateasked(const std::vector<std::string_view>& timecodes,
                                   rateentry current) {
    const vxsr::tcstd std = vxsr::stdofrate(static_cast<int32_t>(current));
    int64_t maxframe = 0;
    bool semicolons = false;
    for (std::string_view t : timecodes) {
        const std::string_view tc = trim(t);
        if (!istimecodeshape(tc)) continue;
        semicolons = semicolons || tc.find(';') != std::string_view::npos;
        // The two frame digits of a text such as "01:00:00:29" sit at positions 9 and 10.
        maxframe = std::max<int64_t>(maxframe, (tc[9] - '0') * 10 + (tc[10] - '0'));
    }
    // Any ";" asks for 29.97 drop frame unless the current standard is already 30 drop.
    if (semicolons && std != vxsr::tcstd::fps30drop) return askedrate{rateentry::fps2997drop, true};
    if (maxframe < vxsr::mathfps(std)) return std::nullopt;
    // The first rate whose frame count exceeds the highest frame is asked for: at 24 fps a frame
    // 24 passes over 24 and asks for 25, a frame 29 asks for 30, and a frame of 30 or more asks
    // for none.
    for (rateentry r : {rateentry::fps24, rateentry::fps25, rateentry::fps30})
        if (maxframe < vxsr::mathfps(vxsr::stdofrate(static_cast<int32_t>(r))))
            return askedrate{r, false};
    return std::nullopt;
}

} // namespace tarvok
