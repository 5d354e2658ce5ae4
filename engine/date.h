// Date texts: reading them by a layout and a separator, their shape, and the SIE date form.
#pragma once

#include "engine/clock.h"

#include <optional>
#include <string>
#include <string_view>

// How a layout without any of the order letters d, m, y, e reads, an empty one included:
// month first, as this layout does.
inline constexpr std::string_view kMonthFirstLayout = "mm-dd-yyyy";

// Reads a date text with the current FormatState (layout order, separator, two-digit
// year window around the current year). nullopt when the text is no date.
std::optional<CalendarDate> TryParseDateText(std::string_view Text);
// As TryParseDateText with Layout and Sep in place of DateLayout and DateSepChar;
// FormatState is neither read nor changed.
std::optional<CalendarDate> TryParseDateText(std::string_view Text, std::string_view Layout, char Sep);
// As TryParseDateText; failure throws EConvertError "'<Text>' is not a valid date".
CalendarDate ParseDateText(std::string_view Text);
// The same with Layout and Sep; FormatState is neither read nor changed.
CalendarDate ParseDateText(std::string_view Text, std::string_view Layout, char Sep);
// True when Text, trimmed, has exactly three parts at ".", "-", "/" or one blank.
bool HasDateShape(std::string_view Text);
// "yyyymmdd", zero-padded.
std::string FormatSieDate(const CalendarDate& date);
bool IsValidDate(int year, int month, int day);
