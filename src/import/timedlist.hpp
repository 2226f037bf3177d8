// What a reader of a timed list gives: the cues, the rate their times were
// read at, and what it wants said.
#pragma once

#include "cuelist/cuelist.hpp"
#include "import/framerate.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

struct timedlist {
    cuelist cues;
    rateentry rate = rateentry::fps25; ///< the rate the times were read at
    bool ratechanged = false; ///< `rate` is not the one in force: the list named or asked for it
    std::vector<std::string> warnings;
    std::string error; ///< empty on success; on failure there are no cues

    bool ok() const { return error.empty(); }

    /// Chooses the rate the times are read at: the one the list names, else
    /// `current`, unless the list's timecodes ask for another (`rateasked`),
    /// which a warning then says for the list as `listname` names it ("The
    /// marker list").
    void chooserate(std::optional<rateentry> named, const std::vector<std::string_view>& timecodes,
                    rateentry current, std::string_view listname);
};

/// Line numbers as a warning lists them: the first five, "..." for more.
std::string linelist(const std::vector<size_t>& lines);

} // namespace tarvok
