// The converter's JSON: the cue list and how it was made, as one object.
#pragma once

#include "document/document.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvokcli {

/// The JSON text, UTF-8, ending in a line end. `analysis` is the first-block
/// analysis as the Build followed it, empty for importers that do not analyse;
/// `raw` adds the raw line list.
std::string cuelistjson(const tarvok::document& doc, std::string_view source,
                        const std::optional<tarvok::analysis>& analysis, bool raw);

} // namespace tarvokcli
