/*
 * Checks how AmountToSie rewrites an amount with a decimal point, guided by the thousands
 * separator in FormatState. A table of cases runs with "." as that separator and also pins the
 * results for doubtful input: "1,234" stays as it is, while "12.5" becomes "125". A second test
 * changes the separator and expects other results.
 */
#include "engine/amounts.h"
#include "engine/format_state.h"

#include "format_state_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct AmountCase {
    std::string name;
    std::string amount;
    std::string sie;
};

class AmountToSieTest : public FormatStateTest {};

// Thousands separator "." as in a Danish locale.
const std::vector<AmountCase> danishCases = {
    {"Danish thousands and decimal comma", "1.234,56", "1234.56"},
    {"English thousands and decimal point", "1,234.56", "1234.56"},
    {"decimal point without thousands", "1234.56", "1234.56"},
    {"negative with decimal comma", "-500,00", "-500.00"},
    {"one decimal after a comma", "0,5", "0.5"},
    {"three digits after a comma are thousands and stay", "1,234", "1,234"},
    {"one digit after a point is taken for thousands", "12.5", "125"},
    {"comma thousands with one decimal lose both marks", "1,234.5", "12345"},
    {"a whole number stays", "250", "250"},
    {"empty stays empty", "", ""},
    {"a trailing comma stays", "250,", "250,"},
    {"a trailing blank keeps the decimal comma", " +1.000,00 ", " +1000,00 "},
    {"a semicolon turns into a comma with the decimal point rule", "1;2.50", "1,2,50"},
};

TEST_F(AmountToSieTest, DanishThousandsSeparator)
{
    for (const AmountCase& c : danishCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AmountToSie(c.amount), c.sie);
    }
}

TEST_F(AmountToSieTest, ThousandsSeparatorComesFromFormatState)
{
    // With a blank as separator the point is no longer dropped: in "1.234,56" only the comma
    // changes, which leaves two points.
    FormatState.ThousandsChar = ' ';
    EXPECT_EQ(AmountToSie("1 234,56"), "1234.56");
    EXPECT_EQ(AmountToSie("1.234,56"), "1.234.56");
}

}  // namespace
