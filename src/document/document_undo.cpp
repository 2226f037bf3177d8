// The document's undo and redo, and the cue-list file the list belongs to.
#include "document/document.hpp"
#include "output/vxlfile.hpp"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace tarvok {

namespace {

// The window title shows only the file-name part of the path, so "/shows/ep1/show.vxl" gives "Cue
// List - show.vxl".
std::string filetitle(const std::string& path) {
    return "Cue List - " + std::filesystem::path(path).filename().string();
}

} // namespace

// Snapshots the whole list for a step that replaces it. With history off the parts stay empty, so
// recording a change makes no copy.
docparts document::listparts() const {
    docparts p;
    if (history.enabled) p.list = qarray;
    return p;
}

// Keeps only the cue at `index` and the list's current length. An index at or past the end records
// just the length, so undoing an append cuts the list back to it.
docparts document::cueparts(size_t index) const {
    docparts p;
    if (!history.enabled) return p;
    p.cues = cuepatch{qarray.size(), {}, {}};
    if (index < qarray.size()) {
        p.cues->at.push_back(index);
        p.cues->cues.append(qarray[index]);
    }
    return p;
}

// Gathers every part an import replaces: the list, the raw rows, the start timecode, the frame
// rate, the file identity and how the file was read.
docparts document::importparts() const {
    docparts p;
    if (!history.enabled) return p;
    p.list = qarray;
    p.raw = rawpart{rawrows, rawsel, fname, parse};
    p.tcstart = tcstart;
    p.frmrate = frmrate;
    p.file = filepart{vxlpath, title, source, sourcepath, savedcontent_};
    p.read = std::make_unique<readpart>(readpart{kencoding, lastimport, lastsource});
    return p;
}

// The step keeps the content number the document had with the old parts. A list change then draws
// a fresh number from the counter, so the saved number no longer matches.
void document::record(std::string name, docparts before, bool listchange) {
    undostep step{std::move(name), std::move(before), content_, 0};
    if (listchange) content_ = ++lastcontent_;
    history.push(std::move(step));
}

void document::recordlist(std::string name, docparts before) {
    // A whole-list snapshot equal to the list now means nothing changed: no step is kept and the
    // content number stays.
    if (before.list && *before.list == qarray) return;
    record(std::move(name), std::move(before), true);
}

void document::recordimport(docparts before, const std::string& vxl) {
    record("Import", std::move(before), true);
    startchosen = false;
    vxlpath = vxl;
    // This is set after record has bumped the content number, so the imported list counts as
    // unmodified.
    savedcontent_ = content_;
    if (!vxl.empty()) title = filetitle(vxl);
}

bool document::undo() {
    return takestep(true);
}

bool document::redo() {
    return takestep(false);
}

bool document::takestep(bool back) {
    if (back ? !history.canundo() : !history.canredo()) return false;
    // The step's parts change places with the document's; it then holds the
    // way back and goes to the other side.
    undostep step = back ? history.takeundo() : history.takeredo();
    swapparts(step.parts);
    // The content number trades places too, so the document gets back the number it had with those
    // parts and compares with the saved one as it did then.
    std::swap(step.content, content_);
    if (back)
        history.pushredo(std::move(step));
    else
        history.pushundo(std::move(step));
    return true;
}

void document::swapcues(cuepatch& patch) {
    tarvok::swapcues(qarray, patch);
    // The selection goes to the cue that changed.
    if (!patch.at.empty()) qsel = static_cast<int32_t>(patch.at.front());
}

void document::swapparts(docparts& p) {
    if (p.list) std::swap(qarray, *p.list);
    if (p.cues) swapcues(*p.cues);
    if (p.sel) {
        std::swap(qsel, p.sel->qsel);
        std::swap(cuesel_, p.sel->cuesel);
        anchor_ = qsel;
    } else if (p.list) {
        // A list swapped in without a saved selection drops the multi-cue selection, whose indexes
        // belonged to the other list.
        cuesel_.clear();
    }
    if (p.raw) {
        std::swap(rawrows, p.raw->rawrows);
        std::swap(rawsel, p.raw->rawsel);
        std::swap(fname, p.raw->fname);
        std::swap(parse, p.raw->parse);
    }
    if (p.tcstart) std::swap(tcstart, *p.tcstart);
    if (p.read) {
        std::swap(kencoding, p.read->kencoding);
        std::swap(lastimport, p.read->notes);
        std::swap(lastsource, p.read->source);
    }
    // The frame rate goes through setfrmrate instead of a plain swap, so the setter's own work
    // runs; the old value is then stored back into the step by hand.
    if (p.frmrate) {
        const int32_t now = frmrate;
        setfrmrate(*p.frmrate);
        *p.frmrate = now;
    }
    if (p.file) {
        std::swap(vxlpath, p.file->vxlpath);
        std::swap(title, p.file->title);
        std::swap(source, p.file->source);
        std::swap(sourcepath, p.file->sourcepath);
        std::swap(savedcontent_, p.file->savedcontent);
    }
    if (p.list || p.cues) {
        // qsel may stand at size(), the empty row below the last cue, which is why the clamp's
        // upper bound is the size and not size - 1.
        scrollmax = static_cast<int32_t>(qarray.size()) - 1;
        qsel = std::clamp(qsel, 0, static_cast<int32_t>(qarray.size()));
        // With a character filter the selection goes to a cue the rows show.
        if (charfilter) qsel = viewcue(viewpos(qsel));
    }
}

// The path, title and saved content change only after the write succeeds, so a failed save leaves
// the document as modified as before.
std::optional<fileerror> document::save(const std::string& path, protectedfile mode) {
    if (auto err = savetabfile(path, mode)) return err;
    vxlpath = path;
    title = filetitle(path);
    savedcontent_ = content_;
    return std::nullopt;
}

} // namespace tarvok
