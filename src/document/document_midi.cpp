// The document's MIDI cue file operations.
#include "document/document.hpp"
#include "io/fileio.hpp"
#include "output/midifile.hpp"

#include <sstream>

namespace tarvok {

std::string document::midifilename() const {
    return midiname(fname);
}

midijob document::midisettings(int32_t first) const {
    return {.tcstart = tcstart,
            .frmrate = frmrate,
            .first = first,
            .midinote = midinote,
            .midistd = midistd};
}

std::optional<fileerror> document::Writemfile(const std::string& path, int32_t first) const {
    // The file is composed in memory and then written in one step, so a
    // failure never leaves a partial file nor touches an existing one.
    std::ostringstream os(std::ios::binary);
    Writemidi(os, qarray, midisettings(first));
    if (!os) return fileerror{path, "the MIDI data could not be composed"};
    return writefile(path, os.view());
}

} // namespace tarvok
