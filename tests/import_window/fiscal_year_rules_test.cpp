// The completion rules of the fiscal-year edits and the fiscal year's last day.
#include "import_window/fiscal_year_rules.h"

#include "text/exceptions.h"

#include <gtest/gtest.h>

namespace {

// Checks how typed fiscal-year texts become dates. MonthRule, DayRule and YearRule complete one
// text each, DateOfTexts turns three texts into a date or throws, and FiscalYearLastDay derives
// the end from the first day. The rules let some unusable texts through, and DateOfTexts is what
// rejects them.
struct RuleCase {
    const char* name;
    std::string (*rule)(std::string);
    std::string text;
    std::string expected;
};

TEST(FiscalYearRules, CompleteTheEditsTexts)
{
    // A lone digit gets its zero in front of the text as typed, so " 7" becomes "0 7". That text
    // and day 45 pass here and throw in DateOfTexts below.
    const RuleCase cases[] = {
        {"one-digit month gets a zero", MonthRule, "7", "07"},
        {"empty month becomes January", MonthRule, "", "01"},
        {"blank month becomes January", MonthRule, "  ", "01"},
        {"month 13 becomes January", MonthRule, "13", "01"},
        {"month of letters becomes January", MonthRule, "ab", "01"},
        {"month 12 stays", MonthRule, "12", "12"},
        {"one digit among blanks keeps its blanks", MonthRule, " 7", "0 7"},
        {"one-digit day gets a zero", DayRule, "1", "01"},
        {"empty day becomes the first", DayRule, "", "01"},
        {"day has no range test", DayRule, "45", "45"},
        {"two-digit year is in this century", YearRule, "19", "2019"},
        {"four-digit year stays", YearRule, "2021", "2021"},
        {"one-digit year stays", YearRule, "9", "9"},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rule(c.text), c.expected);
    }
}

TEST(FiscalYearRules, TheLastDayIsTheDayBeforeOneYearLater)
{
    struct Case {
        const char* name;
        CalendarDate first;
        CalendarDate last;
    };
    // The step back of one day comes before the step of one year. From 1 March 2019 that gives 28
    // February 2019 and then 28 February 2020, not the 29th.
    const Case cases[] = {
        {"calendar year", {2019, 1, 1}, {2019, 12, 31}},
        {"from 1 March 2020 into a common year", {2020, 3, 1}, {2021, 2, 28}},
        {"from 1 March 2019: the 28th moves on one year, into a leap year", {2019, 3, 1}, {2020, 2, 28}},
        {"from 1 July", {2019, 7, 1}, {2020, 6, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FiscalYearLastDay(c.first), c.last);
    }
}

TEST(FiscalYearRules, TextsThatMakeNoDateThrowAConversionError)
{
    EXPECT_EQ(DateOfTexts("2021", "03", "01"), (CalendarDate{2021, 3, 1}));
    for (const auto& [year, month, day] : {std::tuple{"2021", "00", "01"},
                                           {"2021", "01", "45"},
                                           {"2021", "01", "x"},
                                           {"", "01", "01"},
                                           {"2021", "0 7", "01"}}) {
        // Starting with a std::string makes each + join text, where + on two char pointers would
        // not compile.
        SCOPED_TRACE(std::string(year) + "-" + month + "-" + day);
        EXPECT_THROW(DateOfTexts(year, month, day), EConvertError);
    }
}

}  // namespace
