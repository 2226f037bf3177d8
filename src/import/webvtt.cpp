#include "import/webvtt.hpp"

#include "import/subtitletext.hpp"
#include "text/textutil.hpp"

#include <array>

namespace tarvok {

namespace {

/// Blocks that hold no cue, by their first word.
constexpr std::array<std::string_view, 4> skippedblocks = {"WEBVTT", "NOTE", "STYLE", "REGION"};

/// Whether a block's first line opens a block that holds no cue: the word
/// alone or followed by a blank.
bool isskippedblock(std::string_view line) {
    for (std::string_view word : skippedblocks) {
        if (!line.starts_with(word)) continue;
        if (line.size() == word.size() || iswhite(line[word.size()])) return true;
    }
    return false;
}

} // namespace

srtcontent parsewebvtt(std::string_view text, vxsr::tcstd std) {
    return parsewebvtt(kepttext::copy(text), std);
}

srtcontent parsewebvtt(const kepttext& text, vxsr::tcstd std) {
    srtcontent out;
    out.rows = splitrows(text);
    out.cues.keep(text.owner);
    out.cues.reserve(subtitlesexpected(text.text));
    subtitlecues cues(out, std);
    const size_t count = out.rows.size();
    const auto istimeline = [&](size_t i) {
        return i < count && splittimeline(trim(out.rows[i])).has_value();
    };
    // Where a row stands: in the header (the "WEBVTT" line and those right
    // under it), in a block that holds no cue, at the first line of a block,
    // after a cue's identifier, in a cue after its time line, or in lines
    // that belong to nothing.
    enum class at { header, skipped, blockstart, identifier, cue, stray };
    at where = count > 0 && trim(out.rows[0]).starts_with("WEBVTT") ? at::header : at::blockstart;
    for (size_t i = where == at::header ? 1 : 0; i < count; ++i) {
        const std::string_view raw = out.rows[i];
        // Only an empty line ends a block: a line of blanks is a cue's text
        // that shows nothing.
        if (raw.empty()) {
            where = at::blockstart;
            continue;
        }
        if (where == at::skipped) continue;
        const std::string_view line = trim(raw);
        if (const auto sides = splittimeline(line)) {
            // A time line always starts a cue, also where no blank line came
            // before it: inside a cue's text or right under the header.
            if (where != at::blockstart && where != at::identifier) ++out.unseparated;
            cues.timeline(*sides, i);
            where = at::cue;
            continue;
        }
        // A number right above a time line is its cue's identifier.
        if (alldigits(line) && istimeline(i + 1)) {
            cues.numbered(line);
            if (where == at::blockstart) where = at::identifier;
            continue;
        }
        switch (where) {
        case at::blockstart:
            // Comments, styles and regions carry no cue; any other first
            // line is an identifier, or begins a block without a cue.
            where = isskippedblock(line) ? at::skipped
                    : istimeline(i + 1)  ? at::identifier
                                         : at::stray;
            break;
        case at::cue:
            cues.voice(firstvoice(line));
            cues.text(line);
            break;
        case at::header:
        case at::skipped:
        case at::identifier:
        case at::stray:
            break;
        }
    }
    return out;
}

} // namespace tarvok
