// Timecode standards and frame arithmetic.
//
// A frame count is a signed 32-bit number of frames from 00:00:00:00 in one of
// four counting standards (`mathstd`): 0 = 25 fps, 1 = 30 fps non-drop,
// 2 = 24 fps, 3 = 30 fps drop-frame. Every function takes the standard as its
// last argument; it defaults to the module value `mathstd`, read at the moment
// of the call, which the frame-rate choice of the document sets.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vxsr {

/// The counting standard in force (0 to 3). Changed only by the frame-rate choice.
inline int mathstd = 0;

/// Frames per second of a standard; the SRT import turns milliseconds into frames with it.
int mathfps(int std = mathstd);

/// Frames in 24 hours of a standard.
int32_t frmsperday(int std = mathstd);

/// Frame count of four timecode fields; fields have no range limit and simply add.
/// The result is clamped to the signed 32-bit range.
int32_t tc2frm(int64_t hours, int64_t minutes, int64_t seconds, int64_t frames, int std = mathstd);

/// Frame count of a timecode text "HH:MM:SS:FF", read by character position.
int32_t str2frms(std::string_view tc, int std = mathstd);

/// Timecode text of a frame count, always within one day.
std::string frms2str(int64_t count, int std = mathstd);

/// Decimal text of a field, with a leading "0" when it has a single character.
std::string i2s(int64_t value);

std::string inctcstr(std::string_view tc, int std = mathstd);
std::string dectcstr(std::string_view tc, int std = mathstd);
std::string tcstrplusa(std::string_view tc, int64_t offset, int std = mathstd);

/// The timecode as far before the end of the day as `tc` lies after its start.
std::string negtcstr(std::string_view tc, int std = mathstd);

/// A duration written as "seconds:frames" or as frames alone, to a frame count.
/// Both numbers may carry a decimal fraction; the result is clamped to 32 bits.
int32_t sec2frm(std::string_view text, int std = mathstd);

/// The number at the start of a text: an optional sign and the digits that
/// follow it, 0 when there are none. No blank is skipped. Saturates at the
/// 64-bit range.
int64_t leadingint(std::string_view text);

} // namespace vxsr
