// What a reader of a timed list gives: the cues, the rate their times were
// read at, and what it wants said.
#pragma once

#include "cuelist/cuelist.hpp"
#include "import/framerate.hpp"

#include <string>
#include <vector>

namespace tarvok {

struct timedlist {
    cuelist cues;
    rateentry rate = rateentry::fps25; ///< the rate the times were read at
    bool ratechanged = false; ///< `rate` is not the one in force: the list named or asked for it
    std::vector<std::string> warnings;
    std::string error; ///< empty on success; on failure there are no cues

    bool ok() const { return error.empty(); }
};

} // namespace tarvok
