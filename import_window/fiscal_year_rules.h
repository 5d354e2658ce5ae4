// How the fiscal-year edits' texts are completed, and a fiscal year's last day.
#pragma once

#include "engine/clock.h"

#include <string>

// One character gets a "0" in front; an empty (trimmed) text becomes "01"; two
// characters that are no number, or a number above 12, become "01".
std::string MonthRule(std::string Text);
// One character gets a "0" in front; an empty (trimmed) text becomes "01". No range test.
std::string DayRule(std::string Text);
// Two characters get "20" in front.
std::string YearRule(std::string Text);

// The day before First, one year later: the last day of the fiscal year First starts.
CalendarDate FiscalYearLastDay(const CalendarDate& First);
// The date of the edits' three texts as whole numbers, each taken as an unsigned
// 16-bit value. A text that is no whole number, or numbers that make no date, throw
// EConvertError.
CalendarDate DateOfTexts(const std::string& Year, const std::string& Month, const std::string& Day);
