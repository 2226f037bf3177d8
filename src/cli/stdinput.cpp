/*
 * Copies standard input into a file so importers can open it by path: take reads it whole, makes a
 * private folder and writes the bytes there under an ending chosen from the import kind. named
 * then turns that file's path back into "standard input" in messages.
 */
#include "cli/stdinput.hpp"

#include "io/fileio.hpp"

#include <filesystem>
#include <unistd.h>

namespace tarvokcli {

namespace {

/// How messages name standard input.
constexpr std::string_view stdinname = "standard input";

} // namespace

std::optional<std::string> stdinput::take(tarvok::doctype kind, const tarvok::readlimits& limits) {
    std::string bytes;
    if (auto e = tarvok::readdescriptor(STDIN_FILENO, std::string(stdinname), bytes, limits))
        return e->message();
    folder_ = std::make_unique<tarvok::tempfolder>();
    if (folder_->path().empty()) return std::string(stdinname) + ": " + folder_->reason();
    // The ending the importer's files have: a session export is a text file.
    const bool textfile = kind == tarvok::doctype::text || kind == tarvok::doctype::session;
    // Text and session imports get "stdin.txt"; the others take the kind's name as the ending.
    const std::string ending = textfile ? "txt" : std::string(tarvok::doctypename(kind));
    path_ = (std::filesystem::path(folder_->path()) / ("stdin." + ending)).string();
    if (auto e = tarvok::writefile(path_, bytes, tarvok::protectedfile::replace))
        return named(e->message());
    return std::nullopt;
}

std::string stdinput::named(std::string message) const {
    if (path_.empty()) return message;
    // The search resumes past the inserted name, so text already replaced is never matched again.
    for (size_t at = message.find(path_); at != std::string::npos;
         at = message.find(path_, at + stdinname.size()))
        message.replace(at, path_.size(), stdinname);
    return message;
}

} // namespace tarvokcli
