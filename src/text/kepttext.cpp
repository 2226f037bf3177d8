/*
 * Moves a string into a shared owner and points the view at the owned string, at the same offset
 * and length, so the result outlives the caller's buffers.
 */
#include "text/kepttext.hpp"

namespace tarvok {

kepttext kepttext::keep(std::string&& bytes, std::string_view text) {
    // The offset is taken before the move: a short string's bytes move with it.
    const size_t off = text.empty() ? 0 : static_cast<size_t>(text.data() - bytes.data());
    auto owner = std::make_shared<const std::string>(std::move(bytes));
    return {owner, std::string_view(*owner).substr(off, text.size())};
}

kepttext kepttext::keep(std::string&& bytes, std::string&& decoded, std::string_view text) {
    // An empty text is kept in bytes; otherwise decoded is chosen only when the whole of text lies
    // within it.
    const bool indecoded = !text.empty() && text.data() >= decoded.data() &&
                           text.data() + text.size() <= decoded.data() + decoded.size();
    return indecoded ? keep(std::move(decoded), text) : keep(std::move(bytes), text);
}

kepttext kepttext::copy(std::string_view text) {
    auto owner = std::make_shared<const std::string>(text);
    return {owner, std::string_view(*owner)};
}

} // namespace tarvok
