// Date arithmetic on the standard calendar types, and layout formatting.
#include "engine/calendar.h"

#include "engine/date.h"
#include "text/ascii.h"
#include "text/exceptions.h"

#include <chrono>

namespace {

namespace chrono = std::chrono;

// Does date arithmetic by converting CalendarDate to the chrono calendar types and back, and
// formats dates by consuming a layout from the left, one token or one copied character at a time.
// EncodeDate is where a date is checked; IncDay and IncYear take theirs as already valid.
chrono::year_month_day ToYmd(const CalendarDate& date)
{
    return chrono::year{date.Year} / chrono::month{static_cast<unsigned>(date.Month)} /
           chrono::day{static_cast<unsigned>(date.Day)};
}

// The chrono month and day convert explicitly to unsigned, hence the double casts.
CalendarDate FromYmd(const chrono::year_month_day& ymd)
{
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

struct LayoutToken {
    std::string_view letters;  // upper case
    int CalendarDate::*field;
    // Keeps the low digits: 2019 % 100 gives 19 for "YY", while 100 leaves months and days whole.
    int modulo;
    std::size_t width;  // zero-padded to this many digits
};

// Longer tokens first, so "yyyy" is not taken as "yy" twice.
constexpr LayoutToken LayoutTokens[] = {
    {"YYYY", &CalendarDate::Year, 10000, 4}, {"YY", &CalendarDate::Year, 100, 2}, {"MM", &CalendarDate::Month, 100, 2},
    {"M", &CalendarDate::Month, 100, 1},     {"DD", &CalendarDate::Day, 100, 2},  {"D", &CalendarDate::Day, 100, 1},
};

// Only text is folded, so upper must already be in upper case.
bool StartsWithCaseless(std::string_view text, std::string_view upper)
{
    if (text.size() < upper.size())
        return false;
    for (std::size_t i = 0; i < upper.size(); ++i)
        if (UpperAscii(text[i]) != upper[i])
            return false;
    return true;
}

const LayoutToken* TokenAt(std::string_view layout)
{
    for (const LayoutToken& token : LayoutTokens)
        if (StartsWithCaseless(layout, token.letters))
            return &token;
    return nullptr;
}

void AppendPadded(std::string& text, int value, std::size_t width)
{
    // Width is a minimum: 12 at width 1 stays "12".
    const std::string digits = std::to_string(value);
    if (digits.size() < width)
        text.append(width - digits.size(), '0');
    text += digits;
}

}  // namespace

CalendarDate EncodeDate(int year, int month, int day)
{
    if (!IsValidDate(year, month, day))
        throw EConvertError("Invalid argument to date encode");
    return {year, month, day};
}

CalendarDate IncDay(const CalendarDate& date, int days)
{
    // Counting in days carries over month and year ends: 31 Dec 2019 plus 1 is 1 Jan 2020.
    return FromYmd(chrono::sys_days{ToYmd(date)} + chrono::days{days});
}

CalendarDate IncYear(const CalendarDate& date, int years)
{
    // Adding years leaves month and day alone, so 29 Feb can land in a year without it; ok()
    // catches that.
    const chrono::year_month_day moved = ToYmd(date) + chrono::years{years};
    if (moved.ok())
        return FromYmd(moved);
    return FromYmd(chrono::year_month_day{moved.year() / moved.month() / chrono::last});
}

std::string FormatDateByLayout(const CalendarDate& date, std::string_view layout)
{
    std::string text;
    while (!layout.empty()) {
        if (const LayoutToken* token = TokenAt(layout)) {
            // For the year 2005, "yy" gives 2005 % 100 = 5, padded to "05".
            AppendPadded(text, date.*(token->field) % token->modulo, token->width);
            layout.remove_prefix(token->letters.size());
        } else {
            // Each pass removes at least one character, so the loop ends.
            text += layout.front();
            layout.remove_prefix(1);
        }
    }
    return text;
}
