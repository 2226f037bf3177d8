// The document's MIDI cue file operations.
#include "document/document.hpp"
#include "io/fileio.hpp"
#include "output/midifile.hpp"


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

std::string document::composemidi(int32_t first, midireport& report) const {
    return midibytes(qarray, midisettings(first), report);
}

std::optional<fileerror> document::Writemfile(const std::string& path, int32_t first,
                                              midireport& report) const {
    // The file is composed in memory and then written in one step, so a
    // failure never leaves a partial file nor touches an existing one.
    return writefile(path, composemidi(first, report));
}

} // namespace tarvok
