// The export's dates: their separator, their reading, and "PR" dates.
#include "engine/sie_dates.h"

#include "engine/date.h"
#include "engine/format_state.h"
#include "text/ascii.h"
#include "text/exceptions.h"

#include <algorithm>

namespace {

// Every posting's date is looked at: a letter's case is its 0x20 bit, so "p" and "P" are
// told apart from all else by one test each.
bool ContainsPrCaseless(std::string_view text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if ((text[i] | 0x20) == 'p' && (text[i + 1] | 0x20) == 'r')
            return true;
    return false;
}

}  // namespace

char SieDateSep(std::string_view dateSep)
{
    if (dateSep.empty())
        throw Exception("Date separator is empty");
    return dateSep.front();
}

void LeaveExportDateLayout(const char* layout)
{
    FormatState.DateLayout = layout;
}

CalendarDate ReadSieDate(std::string_view text, char sep, const std::string& layout)
{
    LeaveExportDateLayout(layout.c_str());
    const CalendarDate date = ParseDateText(text, layout, sep);
    LeaveExportDateLayout(SieDateLayout);
    return date;
}

std::string_view SieDateText(std::string_view cell, std::string& buffer)
{
    if (!ContainsPrCaseless(cell))
        return cell;
    buffer = UpperAscii(cell);
    std::replace(buffer.begin(), buffer.end(), 'R', '1');
    std::replace(buffer.begin(), buffer.end(), 'P', '0');
    return buffer;
}
