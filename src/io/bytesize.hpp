// Sizes of files as people read and type them: "1 GiB", "10M".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvok {

/// A byte count for a message: "1 GiB", "10 MiB", "512 KiB" when it is a whole
/// number of such units, else "1500 bytes" ("1 byte").
std::string sizetext(uint64_t bytes);

/// A size as typed: digits, then optionally one of K, M, G, T (either case),
/// each 1024 times the one before. None for anything else, zero, or a size
/// beyond 64 bits.
std::optional<uint64_t> parsesize(std::string_view text);

} // namespace tarvok
