#include "import/listrate.hpp"

#include "import/framerate.hpp"
#include "text/textutil.hpp"
#include "timecode/vxsr.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace tarvok {

namespace {

/// How many rows above the first cue are looked at: a title block.
constexpr int32_t headerrows = 40;

/// What a header line says about the rate.
struct ratewords {
    std::optional<rateentry> nominal; ///< the entry of the number it names, drop-frame aside
    bool drop = false;
    bool nondrop = false;
};

bool isword(char c) {
    return (c >= 'a' && c <= 'z') || isdigitchar(c) || c == '.';
}

/// The row's words in lower case: letters, digits and points; "non-drop"
/// and "drop-frame" as one word each.
std::vector<std::string> wordsof(std::string_view row) {
    std::string low = asciilower(row);
    for (const std::string_view joined : {"non-drop", "non drop", "drop-frame", "drop frame"})
        for (size_t at = low.find(joined); at != std::string::npos; at = low.find(joined, at))
            low[at + joined.find_first_of(" -")] = '_';
    std::vector<std::string> words;
    std::string word;
    for (const char c : low + " ") {
        if (isword(c) || c == '_') {
            word += c;
        } else if (!word.empty()) {
            while (!word.empty() && word.back() == '.') word.pop_back();
            if (!word.empty()) words.push_back(word);
            word.clear();
        }
    }
    return words;
}

/// The entry of a number that names a rate ("23.976", "25.00" as "25").
std::optional<rateentry> nominalof(std::string_view number) {
    if (number.ends_with(".00")) number.remove_suffix(3);
    return rateofformat(number);
}

/// A number names a rate when "fps" follows it or the row speaks of a
/// frame rate; "DF", "NDF" and their long forms stand as words of their own.
ratewords readrow(std::string_view row) {
    ratewords said;
    const std::vector<std::string> words = wordsof(row);
    const auto has = [&](std::string_view w) {
        return std::find(words.begin(), words.end(), w) != words.end();
    };
    const bool speaksofrate =
        has("fps") || has("framerate") || has("frame") || has("rate") || has("frames");
    for (size_t i = 0; i < words.size(); ++i) {
        std::string_view w = words[i];
        bool fps = i + 1 < words.size() && words[i + 1] == "fps";
        if (w.size() > 3 && w.substr(w.size() - 3) == "fps") {
            w.remove_suffix(3);
            fps = true;
        }
        if (const auto n = nominalof(w); n && (fps || speaksofrate) && !said.nominal)
            said.nominal = n;
        if (w == "df" || w == "drop_frame" || w == "dropframe") said.drop = true;
        if (w == "ndf" || w == "non_drop" || w == "nondrop") said.nondrop = true;
    }
    return said;
}

} // namespace

std::optional<listrate> findlistrate(const rowlist& rows, int32_t firstcue,
                                     const std::vector<uint32_t>& furniture, uint8_t tcsep) {
    ratewords said;
    std::string because;
    const auto look = [&](size_t r) {
        const ratewords row = readrow(rows[r]);
        if (!row.nominal && !row.drop && !row.nondrop) return;
        if (!said.nominal) said.nominal = row.nominal;
        said.drop = said.drop || row.drop;
        said.nondrop = said.nondrop || row.nondrop;
        if (because.empty()) because = "\"" + std::string(trim(rows[r])) + "\"";
    };
    const auto above = static_cast<size_t>(std::clamp(firstcue, 0, headerrows));
    for (size_t r = 0; r < above && r < rows.size(); ++r) look(r);
    for (const uint32_t r : furniture)
        if (r >= above && r < rows.size() && because.empty()) look(r);
    if (tcsep == ';') {
        said.drop = said.drop || !said.nondrop;
        because += (because.empty() ? "" : " and ") + std::string("timecodes written with \";\"");
    }
    if (because.empty()) return std::nullopt;
    // Drop-frame counting exists for the 30 fps family only; without a
    // number it is the 29.97 of television.
    const rateentry nominal = said.nominal.value_or(rateentry::fps2997);
    rateentry entry = nominal;
    if (said.drop && !said.nondrop) {
        if (nominal == rateentry::fps2997)
            entry = rateentry::fps2997drop;
        else if (nominal == rateentry::fps30)
            entry = rateentry::fps30drop;
    }
    if (!said.nominal && !said.drop && !said.nondrop) return std::nullopt;
    return listrate{static_cast<int32_t>(entry), because};
}

int32_t framesofrate(int32_t index) {
    return static_cast<int32_t>(vxsr::mathfps(vxsr::stdofrate(std::clamp(index, 0, 7))));
}

} // namespace tarvok
