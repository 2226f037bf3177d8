// The document's MIDI cue file operations.
#include "document/document.hpp"
#include "io/fileio.hpp"
#include "io/outofmemory.hpp"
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
                                              protectedfile mode, midireport& report) const {
    // The composition seeks back to fill in the chunk lengths: it is made in
    // memory, then written.
    return guardmemory(path, "write the MIDI file",
                       [&] { return writefile(path, composemidi(first, report), mode); });
}

} // namespace tarvok
