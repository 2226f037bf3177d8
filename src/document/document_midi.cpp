// The document's MIDI cue file operations.
#include "document/document.hpp"
#include "io/fileio.hpp"
#include "io/outofmemory.hpp"
#include "output/midifile.hpp"

namespace tarvok {

std::string document::midifilename() const {
    return exportname("mid");
}

midijob document::midisettings(int32_t first) const {
    return {.tcstart = tcstart,
            .frmrate = frmrate,
            .first = first,
            .midinote = midinote,
            .midistd = midistd};
}

midiplan document::planmidi(int32_t first) const {
    return tarvok::planmidi(qarray, midisettings(first));
}

void document::writemidi(std::ostream& os, const midiplan& plan) const {
    Writemidi(os, qarray, plan);
}

std::optional<fileerror> document::Writemfile(const std::string& path, const midiplan& plan,
                                              protectedfile mode) const {
    // Measured before, the file goes straight into the safe write's
    // temporary file: its bytes never stand in memory. A large one takes its
    // tracks at once.
    const writeway way = plan.size >= midiinpartsfrom ? writeway::inparts : writeway::sequential;
    return guardmemory(path, "write the MIDI file", [&] {
        return writeparts(path, mode, way, midiparts(qarray, plan));
    });
}

std::optional<fileerror> document::Writemfile(const std::string& path, int32_t first,
                                              protectedfile mode, midireport& report) const {
    return guardmemory(path, "write the MIDI file", [&] {
        const midiplan plan = planmidi(first);
        report = plan.report;
        return Writemfile(path, plan, mode);
    });
}

} // namespace tarvok
