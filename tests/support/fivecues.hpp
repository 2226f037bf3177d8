// Five cues at 25 fps, each as the ".vxl" file holds it: the list the row
// operations are tried on, in the document and in the window.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

inline const std::vector<std::string> five = {
    "101\t01:00:01:00\t01:00:02:00\tNORA\tStation four\tare you there?",
    "102\t01:00:03:00\t01:00:04:00\tSAM\tLoud and clear\t",
    "103\t01:00:05:00\t01:00:06:00\tNORA\tGood\t",
    "104\t01:00:07:00\t01:00:08:00\tSAM\tThe storm is coming\tclose the shutters",
    "105\t01:00:09:00\t01:00:10:00\tNORA\tAlready done\t",
};

/// The text of a ".vxl" file of these lines.
inline std::string lines(const std::vector<std::string>& rows) {
    std::string s;
    for (const std::string& r : rows) s += r + "\n";
    return s;
}

} // namespace testsupport
