// Cues and cue lists for tests, built from the few fields a test cares about.
#pragma once

#include "cuelist/cuelist.hpp"

#include <initializer_list>
#include <string>
#include <vector>

namespace testsupport {

/// A cue with a number and an in time.
inline tarvok::cuedata cue(std::string qnum, std::string qin) {
    tarvok::cuedata q;
    q.qnum = std::move(qnum);
    q.qin = std::move(qin);
    return q;
}

/// A cue with a number and its text lines.
inline tarvok::cuedata cuewith(const char* qnum, const char* qline1, const char* qline2 = "") {
    tarvok::cuedata c;
    c.qnum = qnum;
    c.qline1 = qline1;
    c.qline2 = qline2;
    return c;
}

/// A list of copies of these cues.
inline tarvok::cuelist listof(const std::vector<tarvok::cuedata>& cues) {
    tarvok::cuelist l;
    for (const tarvok::cuedata& q : cues) l.append(q);
    return l;
}

/// A list of cues with these numbers and nothing else.
inline tarvok::cuelist numbered(std::initializer_list<const char*> nums) {
    tarvok::cuelist l;
    for (const char* n : nums) {
        tarvok::cuedata q;
        q.qnum = n;
        l.append(std::move(q));
    }
    return l;
}

/// Each cue as one text: number, in, out, character, line 1, line 2, apart by "|".
inline std::vector<std::string> cuerows(const tarvok::cuelist& cues) {
    std::vector<std::string> out;
    for (const tarvok::cuedata& q : cues)
        out.push_back(q.qnum.str() + "|" + q.qin.str() + "|" + q.qout.str() + "|" + q.qchar.str() +
                      "|" + q.qline1.str() + "|" + q.qline2.str());
    return out;
}

/// The cues' numbers.
inline std::vector<std::string> cuenumbers(const tarvok::cuelist& cues) {
    std::vector<std::string> out;
    for (const tarvok::cuedata& q : cues) out.push_back(q.qnum);
    return out;
}

} // namespace testsupport
