#include "engine/sie_dates.h"

#include "engine/date.h"
#include "engine/format_state.h"
#include "text/exceptions.h"

char SieDateSep(std::string_view dateSep)
{
    if (dateSep.empty())
        throw Exception("Date separator is empty");
    return dateSep.front();
}

CalendarDate ReadSieDate(std::string_view text, char sep, const std::string& layout)
{
    const DateSepCharScope separator(sep);
    FormatState.DateLayout = layout;
    const CalendarDate date = ParseDateText(text);
    FormatState.DateLayout = "yyyymmdd";
    return date;
}
