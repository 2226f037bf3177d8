// Runs both twins of every scanning kernel on the same text and names the
// first kernel whose fast path and plain twin disagree: for the test table
// and the fuzz target alike.
#pragma once

#include "text/scan.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

/// The places of every line end an `eachlineend` reports, and what it tells.
template <class walk>
std::pair<std::vector<size_t>, tarvok::textbytes> lineends(std::string_view s, size_t from, walk w) {
    std::vector<size_t> at;
    const tarvok::textbytes seen = w(s.data(), from, s.size(), [&](size_t i) { at.push_back(i); });
    return {at, seen};
}

/// The kernels that look at a whole text, the line ends from `from` on
/// (at most the text's size); empty when every pair agrees.
inline std::string textdisagreement(std::string_view s, size_t from) {
    using namespace tarvok;
    if (fast::linebreakat(s, from) != plain::linebreakat(s, from)) return "linebreakat";
    const auto f = lineends(s, from, [](auto... a) { return fast::eachlineend(a...); });
    const auto p = lineends(s, from, [](auto... a) { return plain::eachlineend(a...); });
    if (f != p) return "eachlineend";
    if (fast::hashighbyte(s) != plain::hashighbyte(s)) return "hashighbyte";
    if (fast::holdsany(s, '<', '{', '&') != plain::holdsany(s, '<', '{', '&')) return "holdsany";
    if (fast::findarrow(s) != plain::findarrow(s)) return "findarrow";
    std::array<int64_t, 4> ff{}, pf{};
    const std::string_view tc = s.substr(0, 11);
    const bool fok = fast::twodigitfields(tc, ff);
    if (fok != plain::twodigitfields(tc, pf) || (fok && ff != pf)) return "twodigitfields";
    return {};
}

/// The row kernel on the row from `a` to `b` of the text (a <= b <= its
/// size), where it stands in the text and alone; empty when they agree.
inline std::string rowdisagreement(std::string_view s, size_t a, size_t b, uint8_t sep) {
    using namespace tarvok;
    const std::string_view row = s.substr(a, b - a);
    const rowbytes want = plain::rowlook(row, sep);
    if (fast::rowlook(row, sep, s) != want) return "rowlook in its text";
    if (fast::rowlook(row, sep, {}) != want) return "rowlook";
    return {};
}

} // namespace testsupport
