// The cue-list file (".vxl"): one cue per line, six tab-separated fields
// (number, in, out, character, line 1, line 2), UTF-8, each line ending in LF.
#pragma once

#include "cuelist/cuelist.hpp"
#include "io/encodinglist.hpp"
#include "io/fileio.hpp"
#include "text/rowlist.hpp"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace tarvok {

/// Writes the file's text for a cue list to a stream.
void writevxl(std::ostream& os, const cuelist& qarray);

/// The file's text for a cue list.
std::string vxltext(const cuelist& qarray);

/// Cues from a file's text (already decoded to UTF-8). Every line gives a cue,
/// empty lines included; fields are taken with `splittab`, fields past the
/// sixth are dropped. The fields view `text`, which the list keeps.
cuelist parsevxl(const kepttext& text);
/// The same over a copy of `text`.
cuelist parsevxl(std::string_view text);

/// Writes the cue list to a file; the old file is replaced only on success.
[[nodiscard]] std::optional<fileerror> writevxl(const std::string& path, const cuelist& qarray,
                                                protectedfile mode);

/// Reads a file into `out`, decoded with the encoding chosen (Automatic
/// detects it); `encoding` receives the one used. A file holding NUL
/// characters is refused as a text file would be. On failure `out` is unchanged.
[[nodiscard]] std::optional<fileerror> readvxl(const std::string& path, const readlimits& limits,
                                               textenc choice, cuelist& out, std::string& encoding);

} // namespace tarvok
