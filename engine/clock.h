#pragma once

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
