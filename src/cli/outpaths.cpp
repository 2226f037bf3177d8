/*
 * Turns the -o patterns into the files each input writes. walkpattern is the one parser of a
 * pattern: patternerror keeps only its error, hasplaceholder only whether a placeholder occurs,
 * and fillpattern the path it builds. planoutputs fills every pattern for every input, puts
 * relative results in the output folder, and compares paths by filekey so that two spellings of
 * one file count as one, stopping at the first clash.
 */
#include "cli/outpaths.hpp"

#include <array>
#include <filesystem>
#include <map>
#include <system_error>

namespace tarvokcli {

namespace {

namespace fs = std::filesystem;

enum class placeholder { dir, stem, ext };

constexpr std::array<std::pair<std::string_view, placeholder>, 3> placeholders = {
    {{"{dir}", placeholder::dir}, {"{stem}", placeholder::stem}, {"{ext}", placeholder::ext}}};

/// Calls `text` for each piece of the pattern between placeholders and `slot`
/// for each placeholder; returns the error for a "{" that opens none.
template <typename Text, typename Slot>
std::optional<std::string> walkpattern(std::string_view pattern, Text text, Slot slot) {
    // Each turn hands over the text up to the next "{" and then the placeholder it opens; a
    // pattern ending in a placeholder gives no empty last piece, since pos then equals the size.
    size_t pos = 0;
    while (pos < pattern.size()) {
        const size_t open = pattern.find('{', pos);
        // When no "{" is left, open is npos and substr gives the rest of the pattern.
        text(pattern.substr(pos, open - pos));
        if (open == std::string_view::npos) break;
        const size_t close = pattern.find('}', open);
        // Without a closing "}" the name runs to the end, matches no placeholder and is refused,
        // so pos is never set from an npos close.
        const std::string_view name =
            pattern.substr(open, close == std::string_view::npos ? close : close - open + 1);
        bool known = false;
        for (auto [word, which] : placeholders)
            if (name == word) {
                slot(which);
                known = true;
            }
        if (!known)
            return "'" + std::string(pattern) + "': '" + std::string(name) +
                   "' is none of {dir}, {stem}, {ext}";
        pos = close + 1;
    }
    return std::nullopt;
}

bool hasplaceholder(std::string_view pattern) {
    bool found = false;
    // The error is dropped: only placeholders before a "{" that opens none are counted.
    static_cast<void>(walkpattern(pattern, [](std::string_view) {},
                                  [&](placeholder) { found = true; }));
    return found;
}

/// The file a path names, for telling two paths of one file apart: absolute,
/// and with the links and "..", "." of the folders that exist resolved.
std::string filekey(const std::string& path) {
    // When the absolute path cannot be made, the path is only tidied lexically; weakly_canonical
    // resolves the part that exists, so a file not yet written still gets one key for
    // "out/../a.json" and "a.json".
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec) return fs::path(path).lexically_normal().string();
    const fs::path resolved = fs::weakly_canonical(absolute, ec);
    return (ec ? absolute.lexically_normal() : resolved).string();
}

std::string inquotes(std::string_view text) {
    return "'" + std::string(text) + "'";
}

} // namespace

std::optional<std::string> patternerror(std::string_view pattern) {
    return walkpattern(pattern, [](std::string_view) {}, [](placeholder) {});
}

// For "{dir}/{stem}.{ext}.json" and input "songs/a.srt" this gives "songs/a.srt.json"; for input
// "a" it gives "./a..json". An unknown placeholder ends the walk, leaving the path filled only up
// to it.
std::string fillpattern(std::string_view pattern, const std::string& input) {
    const fs::path in(input);
    const std::string folder = in.parent_path().string();
    const std::string ending = in.extension().string();
    std::string path;
    static_cast<void>(walkpattern(
        pattern, [&](std::string_view text) { path += text; },
        [&](placeholder which) {
            switch (which) {
            case placeholder::dir:
                path += folder.empty() ? "." : folder;
                break;
            case placeholder::stem:
                path += in.stem().string();
                break;
            case placeholder::ext:
                // Skips the leading dot: ".srt" gives "srt".
                path += ending.empty() ? ending : ending.substr(1);
                break;
            }
        }));
    return path;
}

outputplan planoutputs(const cliopts& opts, bool stdoutterminal) {
    outputplan plan;
    std::vector<outspec> patterns = opts.outputs;
    // With no -o each input's one output is the JSON on standard output, so a run of two or more
    // inputs clashes there below.
    if (patterns.empty()) patterns.push_back({std::string(stdstream), outkind::json, true});

    // An input named twice keeps its first index, since emplace does not replace.
    std::map<std::string, size_t> inputof; // an input's file, and which input it is
    for (size_t i = 0; i < opts.inputs.size(); ++i)
        if (opts.inputs[i] != stdstream) inputof.emplace(filekey(opts.inputs[i]), i);

    std::optional<size_t> stdoutuser;         // the input writing to standard output
    std::map<std::string, size_t> writtenby; // an output's file, and the input writing it
    for (size_t i = 0; i < opts.inputs.size(); ++i) {
        const std::string& input = opts.inputs[i];
        // Each input's list is added before its checks, so on an error plan.outputs holds only the
        // inputs reached.
        std::vector<outspec>& outputs = plan.outputs.emplace_back();
        for (const outspec& pattern : patterns) {
            if (pattern.tostdout) {
                // A second standard output: from the same input (two such -o options) or from an
                // earlier input.
                if (stdoutuser) {
                    plan.error = *stdoutuser == i
                                     ? "-o: only one output can go to standard output"
                                     : "-o: " + inquotes(opts.inputs[*stdoutuser]) + " and " +
                                           inquotes(input) +
                                           " would both write to standard output; name each "
                                           "input's outputs, e.g. -o '{stem}.json'";
                    return plan;
                }
                // Only MIDI and cue sheets are refused on a terminal; the other kinds may go to
                // it.
                if (stdoutterminal && (pattern.kind == outkind::mid || pattern.kind == outkind::pdf)) {
                    plan.error = "-o " + pattern.path +
                                 ": standard output is a terminal; send it to a file or a pipe";
                    return plan;
                }
                stdoutuser = i;
                outputs.push_back(pattern);
                continue;
            }
            // Standard input has no folder, stem or ending to fill in, so only a pattern without
            // placeholders is taken for it.
            if (input == stdstream && hasplaceholder(pattern.path)) {
                plan.error = "-o " + inquotes(pattern.path) +
                             ": standard input has no name to fill in; name its outputs";
                return plan;
            }
            fs::path path = fillpattern(pattern.path, input);
            // Absolute paths are kept as they are; relative ones go under the output folder.
            if (!opts.outdir.empty() && path.is_relative()) path = fs::path(opts.outdir) / path;
            const std::string key = filekey(path.string());
            // Only a file claimed by another input is a clash; emplace keeps the first input that
            // claimed it.
            if (auto other = writtenby.find(key); other != writtenby.end() && other->second != i) {
                plan.error = "-o: " + inquotes(opts.inputs[other->second]) + " and " + inquotes(input) +
                             " would both write " + inquotes(path.string());
                return plan;
            }
            // Only another input's file counts here, looked up by the same key as the outputs.
            if (auto in = inputof.find(key); in != inputof.end() && in->second != i) {
                plan.error = "-o: " + inquotes(path.string()) + ", an output of " + inquotes(input) +
                             ", is the input " + inquotes(opts.inputs[in->second]);
                return plan;
            }
            writtenby.emplace(key, i);
            outputs.push_back({path.string(), pattern.kind, false});
        }
    }
    return plan;
}

} // namespace tarvokcli
