/*
 * Checks the reading, testing and writing of dates. TryParseDateText takes its order of parts and
 * its separator from the shared FormatState and fills in short years from today's date, so the
 * fixture fixes today and the cases set the state before they read. ParseDateText reads the same
 * way but throws where the other returns no value. The remaining tests, for the shape of a text,
 * the SIE form and the calendar's limits, need no fixture.
 */
#include "engine/date.h"

#include "engine/format_state.h"
#include "engine/format_state_fixture.h"
#include "text/exceptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class DateTest : public FormatStateTest {
protected:
    // The base set-up has to be called by hand, since this override replaces it. Today is then
    // fixed, because a date of two parts takes its year from today and the window for two-digit
    // years moves with it.
    void SetUp() override
    {
        FormatStateTest::SetUp();
        SetToday(CalendarDate{2026, 12, 13});
    }
};

struct ParseCase {
    std::string name;
    std::string layout;
    char separator;
    std::string text;
    std::optional<CalendarDate> expected;
};

// The layout decides only the order of the parts; the separator comes from DateSepChar. So
// mm/dd/yyyy reads 01-05-2021 as 5 January with a dash set, and a slash in the text is refused
// under a dash layout. A layout without a known order letter is read month first.
TEST_F(DateTest, TryParseDateTextReadsByLayoutOrderAndSeparator)
{
    // Years of one or two digits fall in the hundred years from 1976 to 2075, fifty back from
    // 2026: 76 gives 1976 and 75 gives 2075. Three digits are taken as written, so 021 is the year
    // 21. Reading stops after four digits, which leaves the last 1 of 20011 over and makes the
    // text no date, but leading zeros allow more, as in 00021.
    const std::vector<ParseCase> cases = {
        {"day first, full date", "dd-mm-yyyy", '-', "05-10-2001", CalendarDate{2001, 10, 5}},
        {"trailing blank is skipped", "dd-mm-yyyy", '-', "5-10-2001 ", CalendarDate{2001, 10, 5}},
        {"blanks around every part are skipped", "dd-mm-yyyy", '-', " 5 - 10 - 2001", CalendarDate{2001, 10, 5}},
        {"one trailing separator is allowed", "dd-mm-yyyy", '-', "05-10-2001- ", CalendarDate{2001, 10, 5}},
        {"two parts take the current year", "dd-mm-yyyy", '-', "05-10", CalendarDate{2026, 10, 5}},
        {"two parts year first read month then day", "yyyy-mm-dd", '-', "10-05", CalendarDate{2026, 10, 5}},
        {"wrong separator is no date", "dd-mm-yyyy", '-', "05/10/2001", std::nullopt},
        {"day beyond the month is no date", "dd-mm-yyyy", '-', "31-02-2001", std::nullopt},
        {"leap day of a leap year", "dd-mm-yyyy", '-', "29-02-2024", CalendarDate{2024, 2, 29}},
        {"no leap day in 2100", "dd-mm-yyyy", '-', "29-02-2100", std::nullopt},
        {"leap day of 2000", "dd-mm-yyyy", '-', "29-02-2000", CalendarDate{2000, 2, 29}},
        {"fifth year digit is left unread", "dd-mm-yyyy", '-', "05-10-20011", std::nullopt},
        {"text after the date is no date", "dd-mm-yyyy", '-', "05-10-2001x", std::nullopt},
        {"a third separator needs a number", "dd-mm-yyyy", '-', "05-10-", std::nullopt},
        {"a second separator on two parts needs a number", "dd-mm-yyyy", '-', "05-10--", std::nullopt},
        {"month thirteen is no date", "dd-mm-yyyy", '-', "05-13-2001", std::nullopt},
        {"empty text is no date", "dd-mm-yyyy", '-', "", std::nullopt},
        {"a missing first number is no date", "dd-mm-yyyy", '-', "-10-2001", std::nullopt},
        {"two-digit year at the window start", "dd-mm-yyyy", '-', "01-01-76", CalendarDate{1976, 1, 1}},
        {"two-digit year below the window start", "dd-mm-yyyy", '-', "01-01-75", CalendarDate{2075, 1, 1}},
        {"one-digit year is windowed", "dd-mm-yyyy", '-', "01-01-5", CalendarDate{2005, 1, 1}},
        {"three-digit year is taken as written", "dd-mm-yyyy", '-', "01-01-021", CalendarDate{21, 1, 1}},
        {"leading zeros let five digits be read", "dd-mm-yyyy", '-', "01-01-00021", CalendarDate{21, 1, 1}},
        {"year zero is no date", "dd-mm-yyyy", '-', "01-01-000", std::nullopt},
        {"compact layout reads year first", "yyyymmdd", '-', "2021-01-05", CalendarDate{2021, 1, 5}},
        {"era letter reads year first", "ee-mm-dd", '-', "2021-01-05", CalendarDate{2021, 1, 5}},
        {"upper-case D reads day first", "DD-MM-YYYY", '-', "05-01-2021", CalendarDate{2021, 1, 5}},
        {"month-first layout", "mm/dd/yyyy", '-', "01-05-2021", CalendarDate{2021, 1, 5}},
        {"empty layout reads month first", "", '-', "01-05-2021", CalendarDate{2021, 1, 5}},
        {"\xE5 is no order letter, so month first", "\xE5\xE5\xE5\xE5-mm-dd", '-', "01-05-2021",
         CalendarDate{2021, 1, 5}},
        {"dotted dates with a dot separator", "dd.mm.yyyy", '.', "05.10.2001", CalendarDate{2001, 10, 5}},
        {"a blank separator never matches", "dd mm yyyy", ' ', "05 10 2001", std::nullopt},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both values are set in every case, so nothing carries over from the case before.
        FormatState.DateLayout = c.layout;
        FormatState.DateSepChar = c.separator;
        EXPECT_EQ(TryParseDateText(c.text), c.expected);
    }
}

// With today in 2075 the window runs from 2025 to 2124: 25 is its first year, and 24 falls before
// it and moves on to 2124.
TEST_F(DateTest, TwoDigitYearWindowFollowsToday)
{
    SetToday(CalendarDate{2075, 6, 1});
    EXPECT_EQ(TryParseDateText("01-01-25"), (CalendarDate{2025, 1, 1}));
    EXPECT_EQ(TryParseDateText("01-01-24"), (CalendarDate{2124, 1, 1}));
}

TEST_F(DateTest, ParseDateTextReturnsTheDate)
{
    EXPECT_EQ(ParseDateText("05-10-2001"), (CalendarDate{2001, 10, 5}));
}

// Caught by hand, not with EXPECT_THROW, because the message is checked too: it quotes the text as
// given. FAIL ends the test if nothing is thrown.
TEST_F(DateTest, ParseDateTextFailureIsConvertError)
{
    try {
        ParseDateText("31-02-2001");
        FAIL() << "no error raised";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.ClassName(), "EConvertError");
        EXPECT_EQ(error.Message(), "'31-02-2001' is not a valid date");
    }
}

// Shape means three parts and says nothing of whether they form a date, so the amount 1.234.567,00
// passes. Blanks at the ends are ignored, a double blank counts as one separator, and two or four
// parts fail.
TEST(DateShape, ThreePartsAtOneSeparator)
{
    const std::vector<std::pair<std::string, bool>> cases = {
        {"2021-01-05", true},   {"5.1.2021", true}, {"05 01  2021", true}, {"05/01/2021", true}, {" 2021-01-05 ", true},
        {"1.234.567,00", true}, {"2021-01", false}, {"Dato", false},       {"", false},          {"1-2-3-4", false},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(HasDateShape(text), expected);
    }
}

// The result is eight digits: the year is padded to four, so 21 becomes 0021, and month and day to
// two.
TEST(SieDate, ZeroPaddedYearMonthDay)
{
    EXPECT_EQ(FormatSieDate({2021, 1, 5}), "20210105");
    EXPECT_EQ(FormatSieDate({21, 12, 31}), "00211231");
}

// Both ends of the range are tested from either side: year 1 and 9999 are valid, 0 and 10000 are
// not. 1900 has no leap day, being divisible by 100 but not by 400.
TEST(ValidDate, GregorianCalendarFromYearOneTo9999)
{
    EXPECT_TRUE(IsValidDate(1, 1, 1));
    EXPECT_TRUE(IsValidDate(9999, 12, 31));
    EXPECT_FALSE(IsValidDate(0, 1, 1));
    EXPECT_FALSE(IsValidDate(10000, 1, 1));
    EXPECT_FALSE(IsValidDate(2021, 4, 31));
    EXPECT_FALSE(IsValidDate(2021, 1, 0));
    EXPECT_FALSE(IsValidDate(2021, 0, 1));
    EXPECT_FALSE(IsValidDate(1900, 2, 29));
}

}  // namespace
