// Finding a timecode in a line and cutting it out: the line is taken by
// reference, the timecode returned and the rest of the line left in the
// caller's variable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vxsr {

/// First timecode "dd?dd?dd?dd" with the given separator (":" and ";" accept
/// each other); removed from the line, which is then trimmed.
std::string splittc(std::string& line, uint8_t separator);
/// The same, with where the timecode started in the line before its removal.
std::string splittc(std::string& line, uint8_t separator, size_t& at);

} // namespace vxsr
