/*
 * Pins the exact characters a progress line writes to its stream: each draw starts with a carriage
 * return to overwrite the one before, an interval holds back redraws, and clearing blanks only
 * what is drawn.
 */
#include "cli/progress.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace std::chrono_literals;

TEST(ProgressLine, DrawsInPlaceAndPadsOverALongerEarlierLine)
{
    std::ostringstream out;
    ProgressLine progress(out, 0ms);
    progress.Show(100, 120);
    progress.Show(5, 9);
    // The first text has 18 characters and the second 14, so four spaces cover the leftover tail.
    EXPECT_EQ(out.str(), "\rvoucher 100 of 120\rvoucher 5 of 9    ");
}

TEST(ProgressLine, RedrawsAtMostOncePerInterval)
{
    std::ostringstream out;
    ProgressLine progress(out, 1h);
    progress.Show(0, 120);
    progress.Show(50, 120);
    progress.Show(100, 120);
    EXPECT_EQ(out.str(), "\rvoucher 0 of 120");
}

TEST(ProgressLine, ClearBlanksTheDrawnLineOnce)
{
    std::ostringstream out;
    ProgressLine progress(out, 0ms);
    progress.Show(7, 8);
    out.str("");
    progress.Clear();
    EXPECT_EQ(out.str(), "\r              \r");  // as wide as "voucher 7 of 8"
    out.str("");
    progress.Clear();
    EXPECT_EQ(out.str(), "");
}

TEST(ProgressLine, ClearWithoutDrawingWritesNothing)
{
    std::ostringstream out;
    ProgressLine(out).Clear();
    EXPECT_EQ(out.str(), "");
}
