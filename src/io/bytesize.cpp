/*
 * Converts between byte counts and short sizes in steps of 1024. `sizetext` divides out whole
 * units while the count stays exact, and `parsesize` multiplies digits by the unit their last
 * letter names.
 */
#include "io/bytesize.hpp"

#include <array>
#include <limits>

namespace tarvok {

namespace {

/// The units after bytes, each 1024 times the one before.
constexpr std::array<std::string_view, 4> unitnames = {"KiB", "MiB", "GiB", "TiB"};
constexpr std::string_view unitletters = "KMGT";
constexpr uint64_t unitstep = 1024;

} // namespace

std::string sizetext(uint64_t bytes) {
    size_t unit = 0;
    uint64_t n = bytes;
    // Stops at the first remainder or at TiB. 1536 leaves 512 at once and stays "1536 bytes";
    // 3145728 divides twice into "3 MiB"; zero stays "0 bytes".
    while (n != 0 && n % unitstep == 0 && unit < unitnames.size()) {
        n /= unitstep;
        ++unit;
    }
    if (unit == 0) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    return std::to_string(n) + " " + std::string(unitnames[unit - 1]);
}

std::optional<uint64_t> parsesize(std::string_view text) {
    uint64_t multiplier = 1;
    if (!text.empty()) {
        const char last = text.back();
        const char upper = last >= 'a' && last <= 'z' ? static_cast<char>(last - 'a' + 'A') : last;
        const size_t unit = unitletters.find(upper);
        if (unit != std::string_view::npos) {
            // The letter's index gives the power: in "10M", M is at index 1, so the loop runs
            // twice and the multiplier is 1048576.
            for (size_t i = 0; i <= unit; ++i) multiplier *= unitstep;
            text.remove_suffix(1);
        }
    }
    if (text.empty()) return std::nullopt;
    constexpr uint64_t max = std::numeric_limits<uint64_t>::max();
    uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<uint64_t>(c - '0');
        // Checked before multiplying, so a digit string past 64 bits fails instead of wrapping.
        if (n > (max - digit) / 10) return std::nullopt;
        n = n * 10 + digit;
    }
    // Zero is refused, as is a product that would overflow once the unit is applied.
    if (n == 0 || n > max / multiplier) return std::nullopt;
    return n * multiplier;
}

} // namespace tarvok
