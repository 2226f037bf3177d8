#include "import/textintake.hpp"

#include "io/plaintext.hpp"
#include "timecode/textutil.hpp"

namespace tarvok {

std::optional<std::string> textfileproblem(std::string_view text) {
    if (text.empty()) return "the file is empty";
    return nulproblem(text);
}

rowlist rawlines(const heldtext& text) {
    rowlist rows(text);
    // Room for a row per LF and one after the last, so that a long list is not moved as it grows.
    rows.reserve(linebound(text.text));
    eachline(text.text, [&](std::string_view line) {
        const std::string_view t = trim(line);
        if (!t.empty()) rows.push_back(t);
    });
    return rows;
}

rowlist rawlines(std::string_view text) {
    return rawlines(heldtext::copy(text));
}

} // namespace tarvok
