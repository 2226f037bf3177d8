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
    return writemidiof(qarray, path, plan, mode);
}

std::optional<fileerror> document::writemidiof(const cuelist& cues, const std::string& path,
                                               const midiplan& plan, protectedfile mode) const {
    // Measured before, the file goes straight into the safe write's
    // temporary file: its bytes never stand in memory. A large one takes its
    // tracks at once.
    const writeway way = plan.size >= midiinpartsfrom ? writeway::inparts : writeway::sequential;
    return guardmemory(path, "write the MIDI file", [&] {
        return writeparts(path, mode, way, midiparts(cues, plan));
    });
}

std::optional<fileerror> document::Writemfile(const std::string& path, int32_t first,
                                              protectedfile mode, midireport& report,
                                              outputscope scope) const {
    return guardmemory(path, "write the MIDI file", [&] {
        cuelist shown;
        std::vector<size_t> at;
        const cuelist& cues = outputcues(scope, shown, &at);
        if (&cues == &shown) first = viewpos(first);
        const midiplan plan = tarvok::planmidi(cues, midisettings(first));
        report = plan.report;
        // The cues left out, counted in the list the user sees.
        if (&cues == &shown)
            for (leftoutcue& l : report.leftout) l.cue = at[l.cue];
        return writemidiof(cues, path, plan, mode);
    });
}

} // namespace tarvok
