// Date arithmetic and formatting on CalendarDate, as the fiscal-year edits need them.
#pragma once

#include "engine/clock.h"

#include <string>
#include <string_view>

// The date year-month-day; throws EConvertError "Invalid argument to date encode"
// when it is no calendar date (year 1..9999).
CalendarDate EncodeDate(int year, int month, int day);
// days later (negative: earlier), across months and years. date must be a calendar date.
CalendarDate IncDay(const CalendarDate& date, int days);
// years later, keeping the day of the month, or the month's last day when that day
// does not exist (29 Feb 2020 + 1 = 28 Feb 2021). date must be a calendar date.
CalendarDate IncYear(const CalendarDate& date, int years);
// Formats date by a layout of d, dd, m, mm, yy, yyyy (letters case-insensitive), other
// characters copied: "yyyy mm dd" -> "2019 12 31", "ddmmyyyy" -> "31122019",
// "d-m-yy" -> "5-1-21". The longest token is taken first: "yyy" is "yy" and a copied "y".
std::string FormatDateByLayout(const CalendarDate& date, std::string_view layout);
