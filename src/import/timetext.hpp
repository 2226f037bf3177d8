// Times as spotting lists and spreadsheets write them, read into the cue
// record's timecode text. Nothing here guesses: a text that is not one of the
// forms below is refused, and the caller says so.
#pragma once

#include "timecode/vxsr.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tarvok {

/// A timecode "HH:MM:SS:FF" as a DAW writes it: two-digit fields, each
/// separator ":", ";" or ".", surrounding blanks ignored, an optional subframe
/// part (".NN") dropped. Minutes and seconds must be below 60 and frames below
/// the standard's frames per second. The result is the timecode as written,
/// separators included (";" marks drop frame and is kept).
std::optional<std::string> readtimecode(std::string_view text, vxsr::tcstd std);

/// What a plain whole number stands for in a column of times.
enum class numberunit { frames, seconds };

/// A time from a spreadsheet cell, as a timecode text at the standard:
///  - a timecode as above, also with one-digit hours; kept as written when its
///    separators are ":" or ";", else written with ":";
///  - "HH:MM:SS" with an optional decimal fraction of a second after "." or
///    "," ("00:01:02.500", "00:01:02,5"); minutes and seconds alone, "M:SS"
///    or "MM:SS", with the same fraction ("7:07.500"); seconds with a
///    fraction ("427.5"): the fraction becomes frames at the standard's
///    frames per second, the remainder dropped;
///  - a whole number, as `numbers` says: a frame count or seconds; without a
///    unit it is refused, since it may be either.
std::optional<std::string> readtimetext(std::string_view text, vxsr::tcstd std,
                                        std::optional<numberunit> numbers = std::nullopt);

/// Whether a text has a timecode's shape whatever the rate: "HH:MM:SS:FF",
/// each separator ":" or ";" ("." between seconds and frames too), minutes
/// and seconds below 60, frames up to 99; blanks around it ignored.
bool istimecodeshape(std::string_view text);

/// Whether a text is a whole number alone, the time `readtimetext` reads
/// only with a unit.
bool isplainnumber(std::string_view text);

/// Whether a text has the shape of a clock time as `readtimetext` reads it
/// (numbers alone are not one, nor minutes and seconds without a fraction,
/// which may be a time of day), whatever the frames per second: for telling
/// a column of times from others before the rate matters.
bool isclocktime(std::string_view text);

} // namespace tarvok
