// The cue-list file (".vxl"): one cue per line, six tab-separated fields
// (number, in, out, character, line 1, line 2), UTF-8, each line ending in LF.
#pragma once

#include "cuelist/cuedata.hpp"
#include "io/encodinglist.hpp"
#include "io/fileio.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tarvok {

/// The file's text for a cue list.
std::string vxltext(const qarray_t& qarray);

/// Cues from a file's text (already decoded to UTF-8). Every line gives a cue,
/// empty lines included; fields are taken with `splittab`.
qarray_t parsevxl(std::string_view text);

/// Writes the cue list to a file; the old file is replaced only on success.
[[nodiscard]] std::optional<fileerror> writevxl(const std::string& path, const qarray_t& qarray);

/// Reads a file into `out`, decoded with the encoding chosen (Automatic
/// detects it); `encoding` receives the one used. On failure `out` is unchanged.
[[nodiscard]] std::optional<fileerror> readvxl(const std::string& path, textenc choice,
                                               qarray_t& out, std::string& encoding);

} // namespace tarvok
