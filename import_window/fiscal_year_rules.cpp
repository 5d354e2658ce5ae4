// The fiscal-year edits' completion rules and the last-day arithmetic.
#include "import_window/fiscal_year_rules.h"

#include "engine/calendar.h"
#include "engine/number_reading.h"
#include "text/ascii.h"
#include "text/tstring.h"

#include <cstdint>

namespace {

// The part the month and day rules share.
std::string PadOrDefault(std::string text)
{
    const std::size_t trimmed = TrimBlanksAndControls(text).size();
    if (trimmed == 1)
        return "0" + text;
    if (trimmed == 0)
        return "01";
    return text;
}

int AsWord(const std::string& text)
{
    return static_cast<std::uint16_t>(StrToInt(text));
}

}  // namespace

std::string MonthRule(std::string Text)
{
    Text = PadOrDefault(std::move(Text));
    if (Text.size() == 2) {
        TString number;
        if (!number.IsNumeric(Text) || StrToInt(Text) > 12)
            return "01";
    }
    return Text;
}

std::string DayRule(std::string Text)
{
    return PadOrDefault(std::move(Text));
}

std::string YearRule(std::string Text)
{
    return Text.size() == 2 ? "20" + Text : Text;
}

CalendarDate FiscalYearLastDay(const CalendarDate& First)
{
    return IncYear(IncDay(First, -1), 1);
}

CalendarDate DateOfTexts(const std::string& Year, const std::string& Month, const std::string& Day)
{
    return EncodeDate(AsWord(Year), AsWord(Month), AsWord(Day));
}
