// The converter's JSON: the cue list and how it was made, as one object.
#pragma once

#include "document/document.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvokcli {

/// The first-block analysis as the Build used it.
struct analysisinfo {
    int32_t layout = 0;    ///< qnum1st
    int32_t firstrow = 0;  ///< q1start after the analysis
    int32_t lastrow = 0;   ///< q1end
    bool out2 = false;     ///< "Outpoint on new line" as the Build read it
    uint8_t separator = 0; ///< tcsep; 0 when no timecode was found
};

analysisinfo takeanalysis(const tarvok::document& doc);

/// The JSON text, UTF-8, ending in a line end. `analysis` is empty for
/// importers that do not analyse; `raw` adds the raw line list.
std::string cuelistjson(const tarvok::document& doc, std::string_view source,
                        const std::optional<analysisinfo>& analysis, bool raw);

} // namespace tarvokcli
