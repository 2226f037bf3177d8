// Which importer a file goes to: by the last three characters of its name,
// or by what it holds.
#pragma once

#include "io/fileerror.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarvok {

/// The importers: a text dialogue list, a PDF (through its converter's text),
/// an SRT or a WebVTT subtitle file, a cue-list file, a DAW's session text
/// export (or marker list), a CSV or TSV spotting list, a marker list of a
/// picture editor or grading tool, a dubbing script (".detx"); `none` for a
/// file no importer takes.
enum class doctype { none, text, pdf, srt, vtt, vxl, session, csv, tsv, markers, detx };

/// The importer the converter picks for a file: "pdf", "srt", "vtt", "vxl",
/// "csv" or "tsv" (a workbook as "csv"), "edl" (a marker list), "detx"; any
/// other file is a text dialogue list.
doctype importerbyname(std::string_view filename);

/// Every importer, in the order the converter's help lists them: each value
/// of `doctype` but `none`. A new importer goes here too; the help is checked
/// against this list.
inline constexpr std::array<doctype, 10> importers = {
    doctype::text, doctype::pdf,     doctype::srt, doctype::vtt,
    doctype::vxl,  doctype::session, doctype::csv, doctype::tsv, doctype::markers,
    doctype::detx};
static_assert(static_cast<size_t>(doctype::detx) == importers.size(),
              "importers lists every doctype but none");

/// The importer a file's first bytes (UTF-16 and UTF-32 decoded) ask for
/// instead of the one its name (or the user) gives: a session export, a
/// marker list and a dubbing script are never a dialogue list, and a marker
/// CSV is no spotting list, whatever their name.
doctype importerbycontent(doctype byname, std::string_view head);

/// The importer for a file opened without saying which (File > Open, a drop,
/// the system, the command line), from its first bytes (UTF-16 and UTF-32
/// decoded): a PDF by its signature, a session export by its header, a
/// dubbing script by its XML root element, a marker list by its lines or
/// headings, a WebVTT file by its first line, an SRT file by a number line
/// followed by a time line ("-->"), a cue-list file by a tab-separated line
/// whose second field is a timecode. A name ending in "csv" or "tsv" (or a workbook's) keeps its importer unless
/// it is a marker list, and content that tells none of these goes by the
/// name, as `importerbyname`.
doctype detectdoctype(std::string_view filename, std::string_view head);

/// How much of a file's start its kind is told from.
inline constexpr size_t doctypehead = 64 * 1024;

/// The subtitle format a text's first lines show: `vtt` for a "WEBVTT" first
/// line, `srt` for a number line followed by a time line ("-->"); `none`
/// for any other text.
doctype subtitlesin(std::string_view head);

/// The same for a file on disk; the error when it cannot be read.
[[nodiscard]] std::optional<fileerror> detectfile(const std::string& path, doctype& kind);

/// The importer's name as the converter's JSON and messages show it.
std::string_view doctypename(doctype kind);

/// What the importer reads, as the programs' help names it ("SRT",
/// "WebVTT", "session export" ...).
std::string_view doctypetitle(doctype kind);

} // namespace tarvok
