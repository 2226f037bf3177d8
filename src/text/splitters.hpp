// Field splitting: each function takes a line by reference, returns the piece
// it found and leaves the rest of the line in the caller's variable. They work
// on bytes; every byte of a UTF-8 multi-byte character is of class 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vxsr {

/// The character classes the splitters tell apart, with their fixed numbers.
enum class charclass : int32_t {
    other = 0,
    letter = 1, ///< an ASCII letter
    tab = 2,
    digit = 3,
    colon = 4, ///< ":" or ";"
    blank = 5,
    dot = 6,
};

/// The character class of a byte.
charclass chartype(uint8_t byte);

/// Text before the first blank; the line keeps what follows it. Nothing is trimmed.
/// Without a blank: an empty result and the line unchanged.
std::string splitspace(std::string& line);

/// Text before the first tab, trimmed; the line keeps what follows, untrimmed.
/// Without a tab: the whole line untrimmed, and the line becomes empty.
std::string splittab(std::string& line);
/// The same on a view: the piece is a view into the line, which moves past it.
std::string_view splittab(std::string_view& line);

/// First cue number whose length fits the cue-length setting (0: exactly 3,
/// 1: exactly 4, 2: 5 or more characters; anything else: none). The line is
/// trimmed in every case.
std::string splitqnum(std::string& line, int32_t cuelen);
/// Whether a cue number of `len` characters fits the cue-length setting.
bool qnumfits(size_t len, int32_t cuelen);

} // namespace vxsr
