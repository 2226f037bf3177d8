// The converter's JSON: the cue list and how it was made, as one object.
#pragma once

#include "document/document.hpp"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

namespace tarvokcli {

/// The first two keys of the JSON: what it is and the version of its layout,
/// raised when a key changes its meaning or goes (docs/cuelist.schema.json).
inline constexpr std::string_view cuelistformat = "tarvok-cuelist";
inline constexpr int cuelistversion = 1;

/// Writes the JSON text, UTF-8, ending in a line end. `kind` is the importer
/// used; `analysis` is the first-block analysis as the Build followed it,
/// empty for importers that do not analyse; `midi` is what the MIDI file
/// written holds, if one was written; a spotting list adds what its import
/// took (`import`); `raw` adds the raw line list. The lists
/// are written element by element, so that a long list never stands in memory
/// a second time.
void writecuelistjson(std::ostream& os, const tarvok::document& doc, tarvok::doctype kind,
                      const std::optional<tarvok::analysis>& analysis,
                      const tarvok::midireport* midi, bool raw);

} // namespace tarvokcli
