// The document's exports: the CSV file and the cue sheets (and every file
// output written to a stream), and the list cut down to one character for a
// driver that asks for it.
#include "cuelist/charfilter.hpp"
#include "document/document.hpp"
#include "io/outofmemory.hpp"
#include "output/csvfile.hpp"
#include "output/cuesheets.hpp"
#include "output/vxlfile.hpp"

#include <algorithm>
#include <filesystem>

namespace tarvok {

void document::setsource(const std::string& path) {
    // source keeps only the file name for labels and export names, while sourcepath keeps the full
    // path for the export folder.
    source = std::filesystem::path(path).filename().string();
    sourcepath = path;
}

std::string document::exportname(std::string_view extension) const {
    // The stem ends at the first dot, so "act1.v2.vxl" gives "act1"; with no dot, find returns
    // npos and substr keeps the whole name.
    std::string stem = source.substr(0, source.find('.'));
    if (stem.empty()) stem = "cuelist";
    const std::string name = stem + "." + std::string(extension);
    if (sourcepath.empty()) return name;
    // Exports go beside the loaded file: sourcepath "/show/act1.vxl" with extension "csv" gives
    // "/show/act1.csv".
    return (std::filesystem::path(sourcepath).parent_path() / name).string();
}

// Returns the whole list unless the shown rows are asked for under a character filter. Then the
// filtered copy is built in the caller's shown, and the returned reference lives only as long as
// shown. When at is given, the original index of each kept cue is appended to it in list order; it
// is not cleared first.
const cuelist& document::outputcues(outputscope scope, cuelist& shown,
                                    std::vector<size_t>* at) const {
    if (scope != outputscope::shown || !charfilter) return qarray;
    shown = onlycharacter(qarray, *charfilter);
    if (at != nullptr)
        for (size_t i = 0; i < qarray.size(); ++i)
            if (charname(qarray[i]) == *charfilter) at->push_back(i);
    return shown;
}

std::optional<fileerror> document::exportcsv(const std::string& path, protectedfile mode,
                                             outputscope scope) const {
    return guardmemory(path, "write the CSV file", [&] {
        // shown lives inside the lambda so the reference from outputcues stays valid through the
        // save.
        cuelist shown;
        return savecsv(path, outputcues(scope, shown), mathstd, mode);
    });
}

sheetjob document::sheetsettings(papersize paper, sheetlayout layout, std::string date) const {
    return {.paper = paper,
            .layout = layout,
            .source = source,
            .ratelabel = std::string(frmratenames[static_cast<size_t>(std::clamp(frmrate, 0, 7))]),
            .tcstart = tcstart,
            .date = std::move(date),
            .created = {}};
}

std::optional<fileerror> document::exportsheets(const std::string& path, const sheetjob& job,
                                                protectedfile mode, sheetwarnings* warnings,
                                                outputscope scope) const {
    return guardmemory(path, "write the cue sheets", [&] {
        cuelist shown;
        return savecuesheets(path, outputcues(scope, shown), job, mathstd, mode, warnings);
    });
}

// The stream writers always use the whole list, whatever character filter is set.
void document::writetabfile(std::ostream& os) const {
    writevxl(os, qarray);
}

void document::writecsv(std::ostream& os) const {
    Writecsv(os, qarray, mathstd);
}

std::optional<std::string> document::writesheets(std::ostream& os, const sheetjob& job,
                                                 sheetwarnings* warnings) const {
    return Writecuesheets(os, qarray, job, mathstd, warnings);
}

sheetchoice document::storedsheets(papersize paper) const {
    sheetchoice choice{.paper = paper};
    // A stored paper overrides the given one only when it is exactly "a4" or "letter". The layout
    // changes only for "single".
    const std::string storedpaper = cfg.getstring("sheetpaper");
    if (storedpaper == "a4") choice.paper = papersize::a4;
    if (storedpaper == "letter") choice.paper = papersize::letter;
    if (cfg.getstring("sheetlayout") == "single") choice.layout = sheetlayout::single;
    return choice;
}

void document::storesheets(const sheetchoice& choice) {
    // Any paper other than letter is stored as "a4".
    cfg.putconfig("sheetpaper", choice.paper == papersize::letter ? "letter" : "a4");
    cfg.putconfig("sheetlayout", choice.layout == sheetlayout::single ? "single" : "per-character");
}

void document::keeponly(std::string_view character) {
    // The list is replaced by only that character's cues, without an undo step, and Newlist then
    // resets the view for it.
    qarray = onlycharacter(qarray, character);
    Newlist();
}

} // namespace tarvok
