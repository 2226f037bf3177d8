// Which importer a file goes to, by the last three characters of its name.
#pragma once

#include <string_view>

namespace tarvok {

/// The importers: a text dialogue list, a PDF (through its converter's text),
/// an SRT or a WebVTT subtitle file, a cue-list file, a DAW's session text
/// export (or marker list), a CSV or TSV spotting list; `none` for a file no
/// importer takes.
enum class doctype { none, text, pdf, srt, vtt, vxl, session, csv, tsv };

/// The importer of a document opened by the system or dropped on the window:
/// "txt" text, "pdf" PDF, "csv" CSV, "tsv" TSV, anything else none. A
/// spreadsheet workbook (".xlsx", ".xls", ".ods") goes to the CSV reader,
/// which says to save it as CSV.
doctype dispatchbyname(std::string_view filename);

/// The importer the converter picks for a file: "pdf", "srt", "vtt", "vxl",
/// "csv" or "tsv" (a workbook as "csv"); any other file is a text dialogue
/// list.
doctype importerbyname(std::string_view filename);

/// The importer a file's first bytes ask for instead of the one its name
/// gives: a session export is never a dialogue list, whatever its name.
doctype importerbycontent(doctype byname, std::string_view head);

/// The importer's name as the converter's JSON and messages show it.
std::string_view doctypename(doctype kind);

} // namespace tarvok
