// The document's SRT and WebVTT import, the stored choice of the encoding,
// and what the user is told about an import.
#include "document/document.hpp"
#include "import/srtimport.hpp"
#include "import/webvtt.hpp"
#include "io/fileio.hpp"
#include "io/outofmemory.hpp"
#include "io/textdecode.hpp"
#include "text/textutil.hpp"

#include <algorithm>
#include <filesystem>

namespace tarvok {

namespace {

/// More rows than this are not listed in a warning.
constexpr size_t listedrows = 5;

/// What the Build left out by the "Include" boxes, and how to keep it.
std::string skippedtext(const skippedrows& skipped, std::string_view year) {
    // Only kinds with a nonzero count are named, joined by commas. For example, date 2, year 0 and
    // page 1 give "2 holding "date", 1 holding "page"". The year part uses the caller's `year`
    // word in place of a fixed one.
    std::string parts;
    const auto part = [&](size_t n, std::string_view word) {
        if (n == 0) return;
        parts += (parts.empty() ? "" : ", ") + std::to_string(n) + " holding \"" +
                 std::string(word) + "\"";
    };
    part(skipped.date, "date");
    part(skipped.year, year);
    part(skipped.page, "page");
    // The number in the sentence comes from total(), not from the parts summed here; one line
    // gives "line", any other count gives "lines".
    const size_t n = skipped.total();
    return "The Build left out " + std::to_string(n) + (n == 1 ? " line" : " lines") + " (" +
           parts + "); the boxes under \"Include\" (--include) keep such lines.";
}

/// A WebVTT file: its name ends in "vtt" or its text starts with "WEBVTT".
bool iswebvtt(const std::string& path, std::string_view text) {
    // Either test alone is enough, so a file whose name ends in "vtt" is parsed as WebVTT whatever
    // its text.
    return lastthree(path) == "vtt" || text.starts_with("WEBVTT");
}

} // namespace

std::optional<fileerror> document::SRTimport(const std::string& path) {
    // doctype::none lets subtitleimport choose between WebVTT and SRT from the path and the text.
    return subtitleimport(path, doctype::none);
}

// doctype::vtt forces the WebVTT parser and doctype::none detects the format; any other kind is
// parsed as SRT.
std::optional<fileerror> document::subtitleimport(const std::string& path, doctype kind) {
    // The whole import runs inside guardmemory, which is given the path and the action so it can
    // word an error.
    return guardmemory(path, "import the file", [&]() -> std::optional<fileerror> {
        std::string bytes, storage;
        decodedview text;
        // A read or decode failure returns here, before any member of the document has changed.
        if (auto err = readtextfile(path, bytes, storage, text)) return err;
        const bool webvtt =
            kind == doctype::vtt || (kind == doctype::none && iswebvtt(path, text.text));
        // The encoding is copied out, and `bytes` and `storage` are handed to kepttext together
        // with `text.text`. In readtextfile that view is set into one of those buffers, so the
        // parsed rows and cues can keep pointing into it.
        const std::string encoding = text.encoding;
        const kepttext held = kepttext::keep(std::move(bytes), std::move(storage), text.text);
        srtcontent content = webvtt ? parsewebvtt(held, mathstd) : parsesrt(held, mathstd);
        // Everything that allocates is done before the document changes.
        docparts before = importparts();
        rowselection sel;
        sel.resize(content.rows.size());
        // The parser's bad times become the untimed rows that importwarnings lists; the
        // unseparated count is kept for it as well.
        importnotes notes{encoding, std::move(content.badtimes), {}, content.unseparated};
        std::string name = std::filesystem::path(path).filename().string();
        std::string newtitle = "Cue List - " + name;
        title = std::move(newtitle);
        rawrows = std::move(content.rows);
        rawsel = std::move(sel);
        qarray = std::move(content.cues);
        lastimport = std::move(notes);
        setsource(path);
        // The kind that was actually parsed is stored, so reread later runs the same parser on
        // this path.
        lastsource = {path, webvtt ? doctype::vtt : doctype::srt, {}, {}};
        Newlist();
        recordimport(std::move(before), {});
        return std::nullopt;
    });
}

std::vector<std::string> document::importwarnings(doctype kind) const {
    std::vector<std::string> said;
    const std::vector<size_t>& rows = lastimport.untimed;
    if (!rows.empty()) {
        std::string lines;
        // At most `listedrows` row numbers are listed, each counted from 1. For example, untimed
        // rows {0,3,7,8,9,12} give "1, 4, 8, 9, 10, ..." after a count of 6.
        for (size_t i = 0; i < rows.size() && i < listedrows; ++i)
            lines += (i == 0 ? "" : ", ") + std::to_string(rows[i] + 1);
        if (rows.size() > listedrows) lines += ", ...";
        said.push_back(
            std::to_string(rows.size()) + (rows.size() == 1 ? " subtitle has" : " subtitles have") +
            " no times: the time line could not be read or is missing (line " + lines + ").");
    }
    if (const size_t n = lastimport.unseparated; n > 0)
        said.push_back(std::to_string(n) + (n == 1 ? " cue follows" : " cues follow") +
                       " other lines without a blank line between: each time line was read "
                       "as the start of a cue.");
    // The no-cue message replaces the Build warnings for text and PDF. The skipped-lines note
    // below is still added.
    if (auto nocue = nocuewarning(kind))
        said.push_back(std::move(*nocue));
    else if (kind == doctype::text || kind == doctype::pdf)
        for (std::string& note : buildwarnings()) said.push_back(std::move(note));
    if ((kind == doctype::text || kind == doctype::pdf) && lastbuild.total() > 0)
        said.push_back(skippedtext(lastbuild, buildopts.syear));
    // Spotting-list kinds pass on the warnings stored with their import.
    if (kind == doctype::session || kind == doctype::csv || kind == doctype::tsv ||
        kind == doctype::markers || kind == doctype::detx)
        said.insert(said.end(), lastspot.warnings.begin(), lastspot.warnings.end());
    return said;
}

// A message is returned only when the import of this kind left no usable cue; doctype::none never
// gets one.
std::optional<std::string> document::nocuewarning(doctype kind) const {
    switch (kind) {
    case doctype::srt:
    case doctype::vtt:
        if (qarray.empty()) return "The file holds no subtitle: no cue was made.";
        break;
    case doctype::vxl:
        if (qarray.empty()) return "The cue-list file holds no cue.";
        break;
    case doctype::text:
    case doctype::pdf:
        // The Build always makes a cue; without a timecode it is none to record.
        if (std::none_of(qarray.begin(), qarray.end(),
                         [](const cuedata& q) { return !trim(q.qin).empty(); }))
            return "The Build found no cue with a timecode: the list holds no "
                   "recognisable cue number and timecode.";
        break;
    case doctype::session:
    case doctype::csv:
    case doctype::tsv:
    case doctype::markers:
    case doctype::detx:
        if (qarray.empty()) return "The spotting list gives no cue.";
        break;
    case doctype::none:
        break;
    }
    return std::nullopt;
}

std::optional<std::string> document::subtitlehint() const {
    // lastimport.subtitles is set when text is taken in, from its first two rows through
    // subtitlesin.
    switch (lastimport.subtitles) {
    case doctype::srt:
        return "The file holds SRT subtitles, read here as a dialogue list: import it as "
               "subtitles (the \"SRT\" button, --as srt) to take their times and texts.";
    case doctype::vtt:
        return "The file holds WebVTT subtitles, read here as a dialogue list: import it as "
               "subtitles (the \"SRT\" button, --as vtt) to take their times and texts.";
    default:
        return std::nullopt;
    }
}

void document::setencoding(int32_t value) {
    // Only stores the choice; unlike reread, nothing is read again.
    kencoding = value;
}

std::optional<fileerror> document::reread(int32_t setting) {
    // A copy is taken because the import below overwrites lastsource.
    const importsource src = lastsource;
    // A PDF's text comes from its converter: the choice is for the next file.
    if (src.path.empty() || src.kind == doctype::pdf) {
        kencoding = setting;
        return std::nullopt;
    }
    // An unchanged setting rereads nothing and adds no undo step.
    if (setting == kencoding) return std::nullopt;
    // Cues built from the text are built again from the text read anew.
    const bool rebuild = src.kind == doctype::text && !qarray.empty();
    docparts before = importparts();
    const uint64_t was = content_;
    const int32_t old = kencoding;
    // The import and the Build are this one step, not steps of their own.
    const bool keeping = history.enabled;
    // With history off, the import and parselist record nothing themselves. The single "Encoding"
    // step is pushed at the end, holding the state from before the import.
    history.enabled = false;
    kencoding = setting;
    std::optional<fileerror> err;
    try {
        switch (src.kind) {
        case doctype::session:
            err = importsession(src.path, src.session);
            break;
        case doctype::csv:
        case doctype::tsv:
            err = importcsv(src.path, src.kind, src.csv);
            break;
        default:
            err = importfile(src.path, src.kind);
            break;
        }
        if (!err && rebuild) parselist();
    } catch (...) {
        history.enabled = keeping;
        kencoding = old;
        throw;
    }
    history.enabled = keeping;
    if (err) {
        // A failed import puts the old encoding back and returns its error with no undo step.
        kencoding = old;
        return err;
    }
    if (history.enabled) history.push(undostep{"Encoding", std::move(before), was, 0});
    return std::nullopt;
}

} // namespace tarvok
