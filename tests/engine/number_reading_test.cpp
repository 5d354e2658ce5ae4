#include "engine/number_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct ReadCase {
    std::string text;
    char decimalMark;
    std::optional<double> expected;
};

TEST(DecimalNumber, SignDigitsAndOneDecimalMarkOnly)
{
    const std::vector<ReadCase> cases = {
        {"1000", ',', 1000},
        {"-500,00", ',', -500},
        {"+12,5", ',', 12.5},
        {",5", ',', 0.5},
        {"5,", ',', 5},
        {"-0", ',', 0},
        {"12.5", '.', 12.5},
        {"12.5", ',', std::nullopt},
        {"1,2,3", ',', std::nullopt},
        {"1.250,50", ',', std::nullopt},
        {"", ',', std::nullopt},
        {"-", ',', std::nullopt},
        {",", ',', std::nullopt},
        {" 5", ',', std::nullopt},
        {"5 ", ',', std::nullopt},
        {"1e5", ',', std::nullopt},
        {"+-5", ',', std::nullopt},
        {"1" + std::string(400, '0'), ',', std::nullopt},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.text + " with mark " + c.decimalMark);
        EXPECT_EQ(ReadDecimalNumber(c.text, c.decimalMark), c.expected);
    }
}

}  // namespace
