// Cues and cue lists for tests, built from the few fields a test cares about.
#pragma once

#include "cuelist/cuedata.hpp"

#include <initializer_list>
#include <string>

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

/// A list of cues with these numbers and nothing else.
inline tarvok::qarray_t numbered(std::initializer_list<const char*> nums) {
    tarvok::qarray_t l;
    for (const char* n : nums) {
        tarvok::cuedata q;
        q.qnum = n;
        l.push_back(q);
    }
    return l;
}

} // namespace testsupport
