/*
 * Helpers shared by readers of timed lists. chooserate sets the frame rate the times are read at,
 * warning when the timecodes force a rate, and linelist shortens line numbers for warnings.
 */
#include "import/timedlist.hpp"

namespace tarvok {

namespace {

/// More lines than this are not listed in a warning.
constexpr size_t listedlines = 5;

} // namespace

void timedlist::chooserate(std::optional<rateentry> named,
                           const std::vector<std::string_view>& timecodes, rateentry current,
                           std::string_view listname) {
    rate = current;
    if (named) {
        // A named rate wins without a warning; only otherwise may rateasked override `current`.
        rate = *named;
    } else if (auto asked = rateasked(timecodes, current)) {
        rate = asked->rate;
        warnings.push_back(std::string(listname) + " names no frame rate and its timecodes " +
                           (asked->dropframe
                                ? "are written with \";\" for drop frame"
                                : "count frames past " + std::string(ratename(current))) +
                           ": they are read at " + std::string(ratename(rate)));
    }
    // This is set on every path, so it also covers a named rate that differs from `current`.
    ratechanged = rate != current;
}

std::string linelist(const std::vector<size_t>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size() && i < listedlines; ++i)
        out += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
    if (lines.size() > listedlines) out += ", ...";
    return out;
}

} // namespace tarvok
