// Standard input as an input: read whole and kept in a file of a private
// folder while the import runs, so that every importer reads it as it reads a
// file (the PDF converter and the look at a file's first lines included).
#pragma once

#include "import/doctype.hpp"
#include "io/fileio.hpp"
#include "io/tempfolder.hpp"

#include <memory>
#include <optional>
#include <string>

namespace tarvokcli {

class stdinput {
public:
    /// Reads standard input within `limits` (a pipe included) into a file
    /// named after the importer ("stdin.srt" ...). The error is a message
    /// naming standard input.
    [[nodiscard]] std::optional<std::string> take(tarvok::doctype kind,
                                                  const tarvok::readlimits& limits);
    /// The file holding what was read.
    const std::string& path() const { return path_; }
    /// A message with the file's path given as "standard input".
    std::string named(std::string message) const;

private:
    std::unique_ptr<tarvok::tempfolder> folder_;
    std::string path_;
};

} // namespace tarvokcli
