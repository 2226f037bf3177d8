#include "import/webvtt.hpp"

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
    size_t i = 0;
    while (i < out.rows.size()) {
        // 1. A block: the lines up to the next blank one.
        if (trim(out.rows[i]).empty()) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < out.rows.size() && !trim(out.rows[end]).empty()) ++end;
        const std::string_view head = trim(out.rows[i]);
        // 2. Header, comments, styles and regions are passed over; so is a
        //    block without a time line in its first two lines.
        size_t timerow = i;
        if (!splittimeline(head) && i + 1 < end) timerow = i + 1;
        const auto sides = splittimeline(trim(out.rows[timerow]));
        if (!isskippedblock(head) && sides) {
            // 3. The identifier, when it is a number, numbers the cue.
            if (timerow > i && alldigits(head)) cues.numbered(head);
            cues.timeline(*sides, timerow);
            for (size_t k = timerow + 1; k < end; ++k) cues.text(trim(out.rows[k]));
        }
        i = end;
    }
    return out;
}

} // namespace tarvok
