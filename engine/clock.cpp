#include "engine/clock.h"

#include <ctime>

static std::optional<CalendarDate> fixedToday;

CalendarDate Today()
{
    if (fixedToday)
        return *fixedToday;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void SetToday(std::optional<CalendarDate> date)
{
    fixedToday = date;
}
