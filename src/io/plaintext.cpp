/*
 * Refuses text that holds any zero byte, found with one memchr scan; empty text passes.
 */
#include "io/plaintext.hpp"

#include <cstring>

namespace tarvok {

std::optional<std::string> nulproblem(std::string_view text) {
    if (std::memchr(text.data(), 0, text.size()))
        return "the file holds NUL bytes: it is not a plain text file";
    return std::nullopt;
}

} // namespace tarvok
