#include "engine/amounts.h"

#include <gtest/gtest.h>

namespace {

TEST(Amounts, ReadsAsInt32FollowsThePlatformIntegerRule)
{
    struct Case { const char* name; const char* text; bool reads; };
    const Case cases[] = {
        {"plain digits", "123", true},
        {"leading zeros", "000123", true},
        {"leading blanks", "  0123", true},
        {"trailing blank", "123 ", false},
        {"plus sign", "+500", true},
        {"minus sign", "-0042", true},
        {"sign without digits", "-", false},
        {"empty", "", false},
        {"decimal comma", "12,50", false},
        {"largest int", "2147483647", true},
        {"one past the largest", "2147483648", false},
        {"smallest int", "-2147483648", true},
        {"one below the smallest", "-2147483649", false},
        {"dollar hexadecimal", "$1F", true},
        {"0x hexadecimal", "0x1f", true},
        {"x hexadecimal", "X10", true},
        {"largest hexadecimal", "$FFFFFFFF", true},
        {"hexadecimal past 32 bits", "$100000000", false},
        {"prefix without digits", "$", false},
        {"bad hexadecimal digit", "$1G", false},
        {"hexadecimal letters without prefix", "1F", false},
        {"many leading zeros still fit", "0000000000000000000001", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadsAsInt32(c.text), c.reads);
    }
}

TEST(Amounts, NormalizeAmountDropsBlanksSignAndLeadingZeros)
{
    struct Case { const char* name; const char* text; const char* expected; };
    const Case cases[] = {
        {"leading zeros", "000123", "123"},
        {"leading blank", " 0123", "123"},
        {"plus sign", "+500", "500"},
        {"minus kept before zeros", "-0042", "-42"},
        {"exact zero", "0", "0"},
        {"zero with blanks", " 0 ", "0"},
        {"all zeros", "000", ""},
        {"short", "007", "7"},
        {"hexadecimal letters dropped", "$1F0", "10"},
        {"inner zeros kept", "1002", "1002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NormalizeAmount(c.text), c.expected);
    }
}

}  // namespace
