/*
 * Counts the characters of a cue list and picks out the cues of one of them, filing every cue
 * under its character name with the surrounding blanks trimmed. The counts come from an ordered
 * map, so each name appears once; they are then re-sorted for the pop-up, whose entries `charmenu`
 * builds from them.
 */
#include "cuelist/charfilter.hpp"

#include "text/textutil.hpp"

#include <algorithm>
#include <map>

namespace tarvok {

std::string_view charname(const cuedata& q) {
    return trim(q.qchar);
}

std::vector<charcount> charactercounts(const cuelist& qarray) {
    // The transparent `std::less<>` lets `find` take the trimmed view as it is, so a string is
    // built only the first time a name is met.
    std::map<std::string, size_t, std::less<>> counts;
    for (const cuedata& q : qarray) {
        auto it = counts.find(charname(q));
        if (it == counts.end()) it = counts.emplace(std::string(charname(q)), 0).first;
        ++it->second;
    }
    std::vector<charcount> list;
    list.reserve(counts.size());
    for (auto& [name, n] : counts) list.push_back({name, n});
    // Names that differ only in case stay apart but sit together; byte order
    // breaks the tie so that the order never depends on the list's.
    std::stable_sort(list.begin(), list.end(), [](const charcount& a, const charcount& b) {
        // When exactly one name is empty, a goes first only if b is the empty one, which puts the
        // cues without a character last.
        if (a.name.empty() != b.name.empty()) return b.name.empty();
        // "Bob" and "bob" compare equal here; the map already gave them in byte order ("Bob"
        // first), and the stable sort keeps that order.
        return asciilower(a.name) < asciilower(b.name);
    });
    return list;
}

std::vector<size_t> cuesof(const cuelist& qarray, std::string_view name) {
    std::vector<size_t> rows;
    for (size_t i = 0; i < qarray.size(); ++i)
        if (charname(qarray[i]) == name) rows.push_back(i);
    return rows;
}

cuelist onlycharacter(const cuelist& qarray, std::string_view name) {
    cuelist out;
    for (size_t i : cuesof(qarray, name)) out.append(qarray[i]);
    return out;
}

std::string_view charheading(std::string_view name) {
    return name.empty() ? nocharacter : name;
}

std::vector<std::string> charmenu(const std::vector<charcount>& counts) {
    std::vector<std::string> entries{std::string(allcharacters)};
    for (const charcount& c : counts)
        entries.push_back(std::string(charheading(c.name)) + " (" + std::to_string(c.cues) + ")");
    return entries;
}

} // namespace tarvok
