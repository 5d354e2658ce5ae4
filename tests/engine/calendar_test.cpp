/*
 * Checks the calendar functions against tables of named cases, each traced by its name when it
 * fails. EncodeDate takes years 1 to 9999 and raises a conversion error for what is no calendar
 * date. IncDay counts real days, while IncYear keeps month and day unless the target year lacks 29
 * February; the two combined give the last day of a fiscal year. FormatDateByLayout turns the
 * letters of a layout into parts of the date and copies the remaining characters.
 */
#include "engine/calendar.h"

#include "error_assertions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DateCase {
    std::string name;
    // CalendarDate is a plain holder that also takes impossible dates such as {2019, 1, 45}; only
    // EncodeDate judges them, so the refusal cases can carry their arguments in it.
    CalendarDate date;
};

TEST(EncodeDate, GivesEveryCalendarDate)
{
    const std::vector<DateCase> cases = {
        {"an ordinary day", {2019, 12, 31}},
        {"29 February of a leap year", {2020, 2, 29}},
        {"29 February of a century divisible by 400", {2000, 2, 29}},
        {"the first day of year 1", {1, 1, 1}},
        {"the last day of year 9999", {9999, 12, 31}},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncodeDate(c.date.Year, c.date.Month, c.date.Day), c.date);
    }
}

TEST(EncodeDate, RefusesWhatIsNoCalendarDate)
{
    const std::vector<DateCase> cases = {
        {"day 0", {2019, 1, 0}},
        {"day 45", {2019, 1, 45}},
        {"month 0", {2019, 0, 1}},
        {"month 13", {2019, 13, 1}},
        {"31 April", {2019, 4, 31}},
        {"29 February of a common year", {2019, 2, 29}},
        {"29 February of a century not divisible by 400", {1900, 2, 29}},
        {"year 0", {0, 1, 1}},
        {"year 10000", {10000, 1, 1}},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_CONVERT_ERROR(EncodeDate(c.date.Year, c.date.Month, c.date.Day), "Invalid argument to date encode");
    }
}

struct StepCase {
    std::string name;
    CalendarDate from;
    // Counts days in the IncDay cases and years in the IncYear cases; negative values go back in
    // time.
    int step;
    CalendarDate expected;
};

TEST(IncDay, CountsAcrossMonthsYearsAndLeapDays)
{
    // The longest step checks the leap days in between: from 2021 back to 2011 is 10 * 365 = 3650
    // days plus the 29 Februaries of 2012, 2016 and 2020, hence 3653.
    const std::vector<StepCase> cases = {
        {"within a month", {2019, 5, 10}, 5, {2019, 5, 15}},
        {"none", {2019, 5, 10}, 0, {2019, 5, 10}},
        {"into the next month", {2019, 1, 31}, 1, {2019, 2, 1}},
        {"across the year end", {2019, 12, 31}, 1, {2020, 1, 1}},
        {"back across the year start", {2020, 1, 1}, -1, {2019, 12, 31}},
        {"onto a leap day", {2020, 2, 28}, 1, {2020, 2, 29}},
        {"past a leap day", {2020, 2, 29}, 1, {2020, 3, 1}},
        {"back onto a leap day", {2020, 3, 1}, -1, {2020, 2, 29}},
        {"back in a common year", {2019, 3, 1}, -1, {2019, 2, 28}},
        {"a whole leap year", {2020, 1, 1}, 366, {2021, 1, 1}},
        {"many years back", {2021, 1, 1}, -3653, {2011, 1, 1}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IncDay(c.from, c.step), c.expected);
    }
}

TEST(IncYear, KeepsTheDayOrTakesTheMonthsLastDay)
{
    // The day changes only when the target month lacks it: 29 February 2020 plus one year becomes
    // 28 February 2021. The reverse does not hold, as 28 February 2019 stays the 28th in 2020
    // although that month has a 29th.
    const std::vector<StepCase> cases = {
        {"an ordinary day", {2019, 6, 30}, 1, {2020, 6, 30}},
        {"28 February into a leap year", {2019, 2, 28}, 1, {2020, 2, 28}},
        {"a leap day into a common year", {2020, 2, 29}, 1, {2021, 2, 28}},
        {"a leap day into the next leap year", {2020, 2, 29}, 4, {2024, 2, 29}},
        {"backwards", {2021, 3, 15}, -2, {2019, 3, 15}},
        {"a leap day backwards into a common year", {2020, 2, 29}, -1, {2019, 2, 28}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IncYear(c.from, c.step), c.expected);
    }
}

struct FiscalYearCase {
    std::string name;
    CalendarDate firstDay;
    CalendarDate lastDay;
};

// The fiscal-year edits take the last day as the first day minus one day, plus one year.
TEST(Calendar, AFiscalYearEndsTheDayBeforeItsFirstDayAYearLater)
{
    const std::vector<FiscalYearCase> cases = {
        {"a calendar year", {2019, 1, 1}, {2019, 12, 31}},
        {"from March in a leap year", {2020, 3, 1}, {2021, 2, 28}},
        {"from March before a leap year, 28 February moved on a year", {2019, 3, 1}, {2020, 2, 28}},
        {"from July", {2019, 7, 1}, {2020, 6, 30}},
    };
    for (const FiscalYearCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The day is taken off before the year is added. For 1 March 2020 IncDay gives 29 February
        // 2020, and IncYear then falls back to 28 February 2021.
        EXPECT_EQ(IncYear(IncDay(c.firstDay, -1), 1), c.lastDay);
    }
}

struct LayoutCase {
    std::string name;
    CalendarDate date;
    std::string layout;
    std::string expected;
};

TEST(FormatDateByLayout, WritesDayMonthAndYearTokensAndCopiesTheRest)
{
    // Letters are taken in pairs where possible: in "yyy" the first two become 19 for 2019, and
    // the third, having no partner, is copied, giving "19y".
    const std::vector<LayoutCase> cases = {
        {"year first with blanks", {2019, 12, 31}, "yyyy mm dd", "2019 12 31"},
        {"no separators", {2019, 12, 31}, "ddmmyyyy", "31122019"},
        {"single letters leave out leading zeros", {2021, 1, 5}, "d-m-yy", "5-1-21"},
        {"single letters keep two-digit values", {2019, 12, 31}, "d.m", "31.12"},
        {"double letters pad", {2021, 1, 5}, "dd.mm.yyyy", "05.01.2021"},
        {"upper-case letters", {2021, 1, 5}, "DD-MM-YYYY", "05-01-2021"},
        {"a two-digit year keeps its leading zero", {2005, 3, 4}, "yy", "05"},
        {"a four-digit year is padded", {33, 3, 4}, "yyyy", "0033"},
        {"a lone y is copied", {2019, 12, 31}, "yyy", "19y"},
        {"other characters", {2019, 12, 31}, "[dd/mm]", "[31/12]"},
        {"an empty layout", {2019, 12, 31}, "", ""},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatDateByLayout(c.date, c.layout), c.expected);
    }
}

}  // namespace
