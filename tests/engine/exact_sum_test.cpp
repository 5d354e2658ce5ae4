// Tests of ExactSum: exact decimal sums well past 64 bits, and where they stop.
#include "engine/exact_sum.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The largest amount of 18 digits, 10^18 - 1. It fits in 64 bits by itself, but scaled to 18
// decimals it takes nearly 10^36 units.
constexpr std::int64_t EighteenNines = 999'999'999'999'999'999;

ExactSum SumOf(const std::vector<Decimal>& amounts)
{
    ExactSum sum;
    for (const Decimal& amount : amounts)
        sum.Add(amount);
    return sum;
}

}  // namespace

TEST(ExactSum, SumsAndWritesDecimalsExactly)
{
    struct Case {
        const char* name;
        std::vector<Decimal> amounts;
        std::string text;
    };
    // Each amount is its digits and its number of decimals: {5, 1} is 0.5 and {-25, 2} is -0.25.
    // Brought to two decimals they are 50 - 25 = 25 units, written 0.25.
    const std::vector<Case> cases = {
        {"nothing is zero", {}, "0"},
        {"tenths that no float holds cancel", {{1, 1}, {2, 1}, {-3, 1}}, "0.0"},
        {"the most decimals count", {{5, 1}, {-25, 2}}, "0.25"},
        {"back at zero, the decimals stay", {{150, 2}, {-150, 2}, {3, 0}}, "3.00"},
        {"a first amount of fewer decimals than a later one", {{3, 0}, {1, 2}}, "3.01"},
        {"a cent below zero keeps its leading zero", {{-1, 2}}, "-0.01"},
        {"whole and fraction", {{100000, 2}, {-1, 3}}, "999.999"},
        {"past 64 bits", {{EighteenNines, 0}, {EighteenNines, 0}, {EighteenNines, 0}}, "2999999999999999997"},
        {"18 digits at 18 places beside 18 whole digits",
         {{EighteenNines, 18}, {EighteenNines, 0}},
         "999999999999999999.999999999999999999"},
        {"below minus 2 to the 63rd", {{-EighteenNines, 0}, {-EighteenNines, 0}}, "-1999999999999999998"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExactSum sum = SumOf(c.amounts);
        EXPECT_TRUE(sum.Known());
        EXPECT_EQ(sum.Text(), c.text);
        // A text of nothing but zeros and a point stands for zero: 0.0 gives npos, while -0.01
        // stops the search at its minus sign.
        EXPECT_EQ(sum.IsZero(), c.text.find_first_not_of("0.") == std::string::npos);
    }
}

// A million amounts of 18 digits with two decimals: the sum of a large ledger.
TEST(ExactSum, AMillionLargestAmountsSumExactly)
{
    ExactSum sum;
    for (int i = 0; i < 1'000'000; ++i)
        sum.Add(Decimal{EighteenNines, 2});
    EXPECT_TRUE(sum.Known());
    EXPECT_EQ(sum.Text(), "9999999999999999990000.00");
    sum.Add(sum.Negated());
    EXPECT_TRUE(sum.IsZero());
}

TEST(ExactSum, WhatItCannotHoldMakesItUnknown)
{
    ExactSum noNumber = SumOf({{1, 0}});
    // An empty optional is not counted as zero. The unknown state sticks, even though the 1 and
    // the -1 around it would cancel.
    noNumber.Add(std::optional<Decimal>());
    noNumber.Add(Decimal{-1, 0});
    EXPECT_FALSE(noNumber.Known()) << "no later amount makes it known again";

    ExactSum joined;
    joined.Add(noNumber);
    EXPECT_FALSE(joined.Known());
    EXPECT_FALSE(noNumber.Negated().Known());

    // 10^36 units fit; scaled by 10^18 once more they would not.
    ExactSum tooWide = SumOf({{EighteenNines, 0}, {1, 18}});
    EXPECT_TRUE(tooWide.Known());
    // At 36 decimals the sum so far, near 10^36 units, would have to grow to about 10^54, while
    // 2^127 is about 1.7 * 10^38.
    tooWide.Add(Decimal{1, 36});
    EXPECT_FALSE(tooWide.Known());

    // At 18 places each amount is nearly 10^36 units: the 171st passes 2^127.
    ExactSum tooLarge = SumOf({{0, 18}});
    int added = 0;
    // The zero amount has already set the scale to 18 decimals. 170 amounts come to just under 1.7
    // * 10^38 units and still fit; the bound of 1000 ends the loop should the sum never become
    // unknown.
    while (tooLarge.Known() && added < 1000) {
        tooLarge.Add(Decimal{EighteenNines, 0});
        ++added;
    }
    EXPECT_EQ(added, 171);
}

TEST(ExactSum, TextShowsAtLeastTheDecimalsAsked)
{
    EXPECT_EQ(ExactSum(Decimal{5, 0}).Text(2), "5.00");
    // The argument is a minimum: three decimals stay three when two are asked for, so no digit of
    // the amount is lost.
    EXPECT_EQ(ExactSum(Decimal{-5, 3}).Text(2), "-0.005");
    EXPECT_EQ(ExactSum(Decimal{-5, 3}).Negated().Text(), "0.005");
    EXPECT_EQ(ExactSum().Text(2), "0.00");
}
