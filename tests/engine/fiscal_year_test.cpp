/*
 * Checks which fiscal year is proposed for a ledger and what choosing a calendar year writes into
 * the converter. The current date is fixed, because the proposal falls back on the current year.
 */
#include "engine/fiscal_year.h"

#include "engine/talloxrec.h"

#include "format_state_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FiscalYearTest : public FormatStateTest {
protected:
    void SetUp() override
    {
        // The base class clears the fixed date, so it has to run first; otherwise the expected
        // 2026 would depend on the day of the run.
        FormatStateTest::SetUp();
        SetToday(CalendarDate{2026, 12, 13});
    }
};

struct DataYearCase {
    std::string name;
    std::int32_t dataYear;
    std::int32_t expected;
};

TEST_F(FiscalYearTest, DefaultIsTheDataYearOnlyStrictlyBetween1900And2100)
{
    const std::vector<DataYearCase> cases = {
        {"no data year", 0, 2026},        {"1900", 1900, 2026}, {"1901", 1901, 1901},
        {"an ordinary year", 2021, 2021}, {"2099", 2099, 2099}, {"2100", 2100, 2026},
    };
    for (const DataYearCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DefaultFiscalYear(c.dataYear), c.expected);
    }
}

TEST_F(FiscalYearTest, CalendarFiscalYearRunsFromJanuaryToDecember)
{
    TALLOXRec converter;
    SetCalendarFiscalYear(converter, 2021);
    // Dates are day, month and year in eight digits without separators.
    EXPECT_EQ(converter.YearStart, "01012021");
    EXPECT_EQ(converter.YearEnd, "31122021");
    EXPECT_EQ(converter.TaxYear, 2021);
}

}  // namespace
