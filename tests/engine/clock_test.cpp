/*
 * Checks where Today() takes its date from: a date fixed with SetToday comes first, then the
 * function given to SetTodaySource, and without either the standard clock. Both settings outlive
 * the test that makes them, so the fixture withdraws them after each test.
 */
#include "engine/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace {

using namespace std::chrono;

year_month_day MidsummerEve2031()
{
    return 2031y / June / 23d;
}

// Each test leaves the clock as a fresh process finds it.
class ClockTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        SetToday(std::nullopt);
        SetTodaySource(nullptr);
    }
};

TEST_F(ClockTest, TodayIsTheDateTheProgramHandsIn)
{
    SetTodaySource(MidsummerEve2031);
    EXPECT_EQ(Today(), (CalendarDate{2031, 6, 23}));
}

TEST_F(ClockTest, AFixedDateWinsOverTheDateHandedIn)
{
    SetTodaySource(MidsummerEve2031);
    SetToday(CalendarDate{2026, 12, 13});
    EXPECT_EQ(Today(), (CalendarDate{2026, 12, 13}));
    SetToday(std::nullopt);
    EXPECT_EQ(Today(), (CalendarDate{2031, 6, 23}));
}

TEST_F(ClockTest, WithoutASourceTodayIsTheStandardClocksDate)
{
    // The clock is read before and after Today(), so a run that passes midnight between the calls
    // still matches one of the readings.
    const year_month_day before{floor<days>(system_clock::now())};
    const CalendarDate today = Today();
    const year_month_day after{floor<days>(system_clock::now())};
    const year_month_day read{year{today.Year}, month{static_cast<unsigned>(today.Month)},
                              day{static_cast<unsigned>(today.Day)}};
    EXPECT_TRUE(read == before || read == after);
}

}  // namespace
