/*
 * Runs NormalizeAmount over a table of amount texts with blanks, signs, leading zeros and letters,
 * and compares the text it returns.
 */
#include "engine/amounts.h"

#include <gtest/gtest.h>

namespace {

TEST(Amounts, NormalizeAmountDropsBlanksSignAndLeadingZeros)
{
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    // A lone "0" stays "0", yet "000" gives the empty text, so a zero amount can come back without
    // a digit.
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
