// Which importer a file goes to, by the last three characters of its name.
#pragma once

#include <string_view>

namespace tarvok {

/// The importers: a text dialogue list, a PDF (through its converter's text),
/// an SRT or a WebVTT subtitle file, a cue-list file; `none` for a file no
/// importer takes.
enum class doctype { none, text, pdf, srt, vtt, vxl };

/// The importer of a document opened by the system or dropped on the window:
/// "txt" text, "pdf" PDF, anything else none.
doctype dispatchbyname(std::string_view filename);

/// The importer the converter picks for a file: "pdf", "srt", "vtt" or "vxl";
/// any other file is a text dialogue list.
doctype importerbyname(std::string_view filename);

/// The importer's name as the converter's JSON and messages show it.
std::string_view doctypename(doctype kind);

} // namespace tarvok
