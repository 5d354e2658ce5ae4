// Today's date as the engine sees it, and how programs and tests set where it comes from.
#pragma once

#include <chrono>
#include <optional>

struct CalendarDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Today's local date; the one source of "today" and "the current year" in the engine.
CalendarDate Today();
// Tests and the command line's --today fix the date; nullopt returns to the system clock.
void SetToday(std::optional<CalendarDate> date);

// Where today's date comes from when none is fixed. Programs hand in the system's local
// date at start (the engine makes no system call); until then it is the standard clock's
// date in UTC.
using TodaySource = std::chrono::year_month_day (*)();
void SetTodaySource(TodaySource source);
