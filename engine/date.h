#pragma once

#include "engine/clock.h"

#include <optional>
#include <string>
#include <string_view>

// Reads a date text with the current FormatState (layout order, separator, two-digit
// year window around the current year). nullopt when the text is no date.
std::optional<CalendarDate> TryParseDateText(std::string_view Text);
// As TryParseDateText; failure throws EConvertError "'<Text>' is not a valid date".
CalendarDate ParseDateText(std::string_view Text);
// True when Text, trimmed, has exactly three parts at ".", "-", "/" or one blank.
bool HasDateShape(std::string_view Text);
// "yyyymmdd", zero-padded.
std::string FormatSieDate(const CalendarDate& date);
bool IsValidDate(int year, int month, int day);
