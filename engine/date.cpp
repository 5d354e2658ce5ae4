// Reading date texts by a layout's order and a separator, and telling valid calendar dates.
#include "engine/date.h"

#include "engine/format_state.h"
#include "text/ascii.h"
#include "text/exceptions.h"
#include "text/tstring.h"

#include <array>

namespace {

enum class DateOrder { DayMonthYear, YearMonthDay, MonthDayYear };

// Only the first of d, m, y, e counts; any other letter (å included) is passed over.
std::optional<DateOrder> FirstOrderLetter(std::string_view layout)
{
    for (char c : layout) {
        switch (UpperAscii(c)) {
        case 'D':
            return DateOrder::DayMonthYear;
        case 'Y':
        case 'E':
            return DateOrder::YearMonthDay;
        case 'M':
            return DateOrder::MonthDayYear;
        default:
            break;
        }
    }
    return std::nullopt;
}

DateOrder OrderOf(std::string_view layout)
{
    if (const auto order = FirstOrderLetter(layout))
        return *order;
    return *FirstOrderLetter(kMonthFirstLayout);
}

struct DateNumber {
    int value = 0;
    int digits = 0;
};

// Reads a date text left to right; every step skips blanks first.
class DateScanner {
public:
    DateScanner(std::string_view text, char sep) : text_(text), sep_(sep) {}

    // Digits are taken while the value so far is below 1000, so leading zeros can
    // make more than four digits and a fifth significant digit stays unread.
    std::optional<DateNumber> Number()
    {
        SkipBlanks();
        DateNumber number;
        while (pos_ < text_.size() && IsDigit(text_[pos_]) && number.value < 1000) {
            number.value = number.value * 10 + (text_[pos_] - '0');
            ++number.digits;
            ++pos_;
        }
        if (number.digits == 0)
            return std::nullopt;
        return number;
    }

    // A blank separator never matches, since blanks are skipped first.
    bool Separator()
    {
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == sep_) {
            ++pos_;
            return true;
        }
        return false;
    }

    bool AtEnd() const { return pos_ == text_.size(); }

    void SkipBlanks()
    {
        while (pos_ < text_.size() && text_[pos_] == ' ')
            ++pos_;
    }

private:
    std::string_view text_;
    char sep_;
    std::size_t pos_ = 0;
};

// One or two year digits: the year falls in the hundred years from current year - 50 on.
int WindowedYear(const DateNumber& year)
{
    if (year.digits > 2)
        return year.value;
    const int base = Today().Year - 50;
    int result = year.value + (base / 100) * 100;
    if (result < base)
        result += 100;
    return result;
}

CalendarDate ThreePartDate(DateOrder order, const DateNumber& n1, const DateNumber& n2, const DateNumber& n3)
{
    switch (order) {
    case DateOrder::DayMonthYear:
        return {WindowedYear(n3), n2.value, n1.value};
    case DateOrder::YearMonthDay:
        return {WindowedYear(n1), n2.value, n3.value};
    case DateOrder::MonthDayYear:
        break;
    }
    return {WindowedYear(n3), n1.value, n2.value};
}

CalendarDate TwoPartDate(DateOrder order, const DateNumber& n1, const DateNumber& n2)
{
    const int year = Today().Year;
    if (order == DateOrder::DayMonthYear)
        return {year, n2.value, n1.value};
    return {year, n1.value, n2.value};
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

bool IsValidDate(int year, int month, int day)
{
    static constexpr std::array<int, 12> daysInMonth{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    const int last = daysInMonth[static_cast<std::size_t>(month - 1)] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    return day <= last;
}

std::optional<CalendarDate> TryParseDateText(std::string_view Text)
{
    return TryParseDateText(Text, FormatState.DateLayout, FormatState.DateSepChar);
}

std::optional<CalendarDate> TryParseDateText(std::string_view Text, std::string_view Layout, char Sep)
{
    const DateOrder order = OrderOf(Layout);
    DateScanner scan(Text, Sep);
    const auto n1 = scan.Number();
    if (!n1 || !scan.Separator())
        return std::nullopt;
    const auto n2 = scan.Number();
    if (!n2)
        return std::nullopt;
    CalendarDate date;
    if (scan.Separator()) {
        const auto n3 = scan.Number();
        if (!n3)
            return std::nullopt;
        date = ThreePartDate(order, *n1, *n2, *n3);
    } else {
        date = TwoPartDate(order, *n1, *n2);
    }
    scan.Separator();
    scan.SkipBlanks();
    if (!scan.AtEnd() || !IsValidDate(date.Year, date.Month, date.Day))
        return std::nullopt;
    return date;
}

CalendarDate ParseDateText(std::string_view Text)
{
    return ParseDateText(Text, FormatState.DateLayout, FormatState.DateSepChar);
}

CalendarDate ParseDateText(std::string_view Text, std::string_view Layout, char Sep)
{
    if (const auto date = TryParseDateText(Text, Layout, Sep))
        return *date;
    throw EConvertError("'" + std::string(Text) + "' is not a valid date");
}

bool HasDateShape(std::string_view Text)
{
    TString trimmed;
    trimmed.SetValue(TrimBlanks(Text));
    for (std::string_view separator : {".", "-", "/", " "})
        if (trimmed.CountFields(separator) == 3)
            return true;
    return false;
}

namespace {

// Writes value as exactly `digits` decimal digits, zero-padded, ending before end.
void PutDigits(char* end, int value, int digits)
{
    for (int i = 0; i < digits; ++i, value /= 10)
        *--end = static_cast<char>('0' + value % 10);
}

}  // namespace

// Called once per posting date of an export, so it avoids the printf machinery.
std::string FormatSieDate(const CalendarDate& date)
{
    char text[8];
    PutDigits(text + 4, date.Year, 4);
    PutDigits(text + 6, date.Month, 2);
    PutDigits(text + 8, date.Day, 2);
    return std::string(text, 8);
}
