// Tags in clip and marker names of a spotting session. Spotting teams write
// the cue's data into the names: "{Key=Value}" (the value may hold blanks),
// "$Key=Value" (up to the next blank) and "[FLAG]" (one word). "QN" is the
// cue number and "CN" the character, in either form and any letter case;
// every other tag is kept as written for the user to see.
#pragma once

#include <string>
#include <string_view>

namespace tarvok {

struct taggedtext {
    /// The words without their tags, runs of blanks made one, and without the
    /// quotes around them when the whole text is one quotation.
    std::string text;
    std::string qn;      ///< the cue number tag's value
    std::string cn;      ///< the character tag's value
    std::string tags;    ///< the other tags as written, joined by a blank
    bool tagged = false; ///< any tag at all was found
    bool quoted = false; ///< the words quote speech ("..." or curly quotes)
};

taggedtext readtags(std::string_view name);

} // namespace tarvok
