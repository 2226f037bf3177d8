/*
 * Holds the document's smaller actions. Construction sets the default year of the year lines,
 * `importfile` hands a file to the importer its content calls for, and the start timecode,
 * "Default Zero" and frame-rate actions record undo steps. The "Note On/Off" setting is kept in
 * the store, and two actions switch pages.
 */
#include "document/document.hpp"

#include "output/midifile.hpp"
#include "text/textutil.hpp"
#include "timecode/vxsr.hpp"

#include <algorithm>
#include <ctime>

namespace tarvok {

namespace {
std::string currentyear() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    // `tm_year` counts from 1900, so 125 gives "2025".
    localtime_r(&t, &tm);
    return std::to_string(tm.tm_year + 1900);
}
} // namespace

document::document(config& store) : cfg(store) {
    buildopts.syear = currentyear();
}

std::optional<fileerror> document::importfile(const std::string& path, doctype kind) {
    // The content may call for another importer than `kind`; `none` takes nothing and reports no
    // error.
    switch (importerof(path, kind)) {
    case doctype::text:
        return VXimport(path);
    case doctype::session:
        return importsession(path, {});
    case doctype::csv:
    case doctype::tsv:
        return importcsv(path, kind, {});
    case doctype::markers:
        return importmarkers(path);
    case doctype::detx:
        return importdetx(path);
    case doctype::pdf:
        return importpdf(path);
    case doctype::srt:
    case doctype::vtt:
        // As after the "SRT" button, the cues are shown.
        if (auto err = subtitleimport(path, kind)) return err;
        page = page_cuelist;
        return std::nullopt;
    case doctype::vxl:
        return loadtabfile(path);
    case doctype::none:
        break;
    }
    return std::nullopt;
}

std::string document::starttext(std::string_view tc) {
    std::string s(tc);
    // An 11-character timecode keeps only its hours: "01:23:45:12" gives "01:00:00:00"; text of
    // any other length is kept as it is.
    if (s.size() == 11)
        for (size_t i : {3u, 4u, 6u, 7u, 9u, 10u}) s[i] = '0';
    return s;
}

void document::Setstart(std::string_view tc) {
    tcstart = starttext(tc);
}

void document::fzero_Action(bool ticked) {
    fzero = ticked;
    // While the window is being set up, only the flag follows the stored setting: nothing is
    // stored or recorded.
    if (finit) return;
    cfg.putbool("zerostart", ticked);
    if (!ticked || tcstart == "00:00:00:00") return;
    docparts before;
    // Not a list change, so the step leaves the content number alone and the list is not marked
    // modified.
    if (history.enabled) before.tcstart = tcstart;
    Setstart("00:00:00:00");
    record("Timecode Start", std::move(before), false);
}

void document::frmrate_Change(int32_t index) {
    // The user's choice stands over the rate the list named.
    lastimport.ratefrom.clear();
    const int32_t old = frmrate;
    setfrmrate(index);
    // A choice that clamps to the rate already in force gives no undo step.
    if (frmrate == old) return;
    docparts before;
    before.frmrate = old;
    record("Frame Rate", std::move(before), false);
}

void document::setfrmrate(int32_t index) {
    // An index out of range takes the nearest entry: 9 gives 7.
    frmrate = std::clamp(index, 0, 7);
    mathstd = vxsr::stdofrate(frmrate);
    midistd = midistdof(frmrate);
}

void document::Fmidinote_Action(bool ticked) {
    midinote = ticked;
    cfg.putbool("midinote", ticked);
}

bool document::storedmidinote() const {
    const std::string stored = cfg.getstring("midinote");
    // `cfound` refers to the lookup just made, so no stored value gives true; "false" or any other
    // text gives false.
    return !cfg.cfound() || stored == "true";
}

void document::knew1_Action() {
    page = page_cuelist;
    kedit = true;
}

void document::KNew_Action() {
    kparselit = false;
    kedit = false;
    page = page_import;
}

} // namespace tarvok
