#pragma once

#include "engine/clock.h"
#include "engine/format_state.h"

#include <gtest/gtest.h>

// Every test starts and ends with the Danish format values and the system clock,
// because FormatState and the fixed date are process-wide.
class FormatStateTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

private:
    static void Reset()
    {
        FormatState = TFormatState{};
        SetToday(std::nullopt);
    }
};
