// Timecode standards and frame arithmetic.
//
// A frame count is a signed 32-bit number of frames from 00:00:00:00 in one of
// four counting standards (`tcstd`). Every function that counts frames takes
// the standard as its last argument: the caller passes the one in force, which
// the document keeps and the frame-rate choice sets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vxsr {

/// The counting standards, with the values the frame-rate choice gives them:
/// 25 fps, 30 fps non-drop, 24 fps and 30 fps drop-frame.
enum class tcstd : int32_t { fps25 = 0, fps30 = 1, fps24 = 2, fps30drop = 3 };

/// The standard of a frame-rate entry (index 0 to 7, clamped): the pulled-down
/// rates count like their nominal ones, so it is the index modulo 4.
tcstd stdofrate(int32_t frmrate);

/// Frames per second of a standard; the SRT import turns milliseconds into frames with it.
int mathfps(tcstd std);

/// Frames in 24 hours of a standard.
int32_t frmsperday(tcstd std);

/// Frame count of four timecode fields; fields have no range limit and simply add.
/// The result is clamped to the signed 32-bit range.
int32_t tc2frm(int64_t hours, int64_t minutes, int64_t seconds, int64_t frames, tcstd std);

/// Frame count of a timecode text "HH:MM:SS:FF", read by character position.
int32_t str2frms(std::string_view tc, tcstd std);

/// Timecode text of a frame count, always within one day.
std::string frms2str(int64_t count, tcstd std);

/// Decimal text of a field, with a leading "0" when it has a single character.
std::string i2s(int64_t value);

/// "HH:MM:SS:FF" of four fields, each written as `i2s` writes it.
std::string tcfields(int64_t hours, int64_t minutes, int64_t seconds, int64_t frames);

/// The length of "HH:MM:SS:FF" when every field has two digits.
inline constexpr size_t tclength = 11;

/// Writes "HH:MM:SS:FF" into `out` (`tclength` bytes) when every field is 0
/// to 99, as `tcfields` writes it; false (nothing written) otherwise.
bool puttcfields(char* out, int64_t hours, int64_t minutes, int64_t seconds, int64_t frames);

/// The timecode one frame later, one frame earlier, `offset` frames later.
std::string inctcstr(std::string_view tc, tcstd std);
std::string dectcstr(std::string_view tc, tcstd std);
std::string tcstrplusa(std::string_view tc, int64_t offset, tcstd std);

/// The timecode as far before the end of the day as `tc` lies after its start.
std::string negtcstr(std::string_view tc, tcstd std);

/// A duration written as "seconds:frames" or as frames alone, to a frame count.
/// Both numbers may carry a decimal fraction; the result is clamped to 32 bits.
int32_t sec2frm(std::string_view text, tcstd std);

/// The number at the start of a text: an optional sign and the digits that
/// follow it, 0 when there are none. No blank is skipped. Saturates at the
/// 64-bit range.
int64_t leadingint(std::string_view text);

} // namespace vxsr
