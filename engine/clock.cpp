// The engine's one source of today's date: fixed, handed in by the program, or the standard clock's.
#include "engine/clock.h"

static std::optional<CalendarDate> fixedToday;
static TodaySource systemToday = nullptr;

static CalendarDate FromChrono(std::chrono::year_month_day date)
{
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

CalendarDate Today()
{
    if (fixedToday)
        return *fixedToday;
    if (systemToday != nullptr)
        return FromChrono(systemToday());
    return FromChrono(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
}

void SetToday(std::optional<CalendarDate> date)
{
    fixedToday = date;
}

void SetTodaySource(TodaySource source)
{
    systemToday = source;
}
