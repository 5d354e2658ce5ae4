/*
 * Checks the readers that turn cell text into numbers. ReadDecimalNumber and ReadWholeNumber
 * return nothing for text they refuse, while StrToInt throws a conversion error that quotes the
 * text. All of them must use the text to its end: a trailing blank is enough for a refusal.
 */
#include "engine/number_reading.h"

#include "error_assertions.h"

#include <gtest/gtest.h>

#include <cstdint>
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
    // The mark is given by the caller, and no thousands separator is accepted: 1.250,50 fails with
    // a comma as mark. Digits are needed on at least one side of the mark, so ",5" and "5," pass
    // but "," does not. A 1 with 400 zeros is beyond the range of a double and is refused rather
    // than read as infinity.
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

struct WholeNumberCase {
    std::string name;
    std::string text;
    std::optional<std::int32_t> expected;
};

TEST(WholeNumber, FollowsThePlatformIntegerRule)
{
    // Blanks are skipped only in front, and a tab is not one of them. Decimal text must fit a
    // signed 32-bit integer, while hexadecimal may fill all 32 bits and is then taken as signed:
    // $80000000 is 2^31 and gives the smallest int, $FFFFFFFF gives -1, and a ninth significant
    // digit is refused. A sign goes before the prefix, so -$10 is -16.
    const std::vector<WholeNumberCase> cases = {
        {"plain digits", "123", 123},
        {"leading zeros", "000123", 123},
        {"leading blanks", "  0123", 123},
        {"trailing blank", "123 ", std::nullopt},
        {"a tab is no blank", "\t1", std::nullopt},
        {"only blanks", "   ", std::nullopt},
        {"plus sign", "+500", 500},
        {"minus sign", "-0042", -42},
        {"blank after the sign", "- 5", std::nullopt},
        {"sign without digits", "-", std::nullopt},
        {"empty", "", std::nullopt},
        {"decimal comma", "12,50", std::nullopt},
        {"largest int", "2147483647", INT32_MAX},
        {"one past the largest", "2147483648", std::nullopt},
        {"smallest int", "-2147483648", INT32_MIN},
        {"one below the smallest", "-2147483649", std::nullopt},
        {"dollar hexadecimal", "$1F", 31},
        {"0x hexadecimal", "0x1f", 31},
        {"0X hexadecimal", "0X1F", 31},
        {"x hexadecimal", "X10", 16},
        {"signed hexadecimal", "-$10", -16},
        {"hexadecimal from $80000000 wraps to negative", "$80000000", INT32_MIN},
        {"largest hexadecimal", "$FFFFFFFF", -1},
        {"hexadecimal past 32 bits", "$100000000", std::nullopt},
        {"prefix without digits", "$", std::nullopt},
        {"0x without digits", "0x", std::nullopt},
        {"bad hexadecimal digit", "$1G", std::nullopt},
        {"hexadecimal letters without prefix", "1F", std::nullopt},
        {"many leading zeros still fit", "0000000000000000000001", 1},
    };
    for (const WholeNumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadWholeNumber(c.text), c.expected);
    }
}

TEST(StrToInt, ReturnsTheWholeNumber)
{
    // These follow the rules of ReadWholeNumber, blanks in front and hexadecimal included.
    const std::vector<WholeNumberCase> cases = {
        {"leading blank", " 42", 42},
        {"negative", "-7", -7},
        {"hexadecimal", "$FF", 255},
        {"largest int in hexadecimal", "0x7FFFFFFF", INT32_MAX},
    };
    for (const WholeNumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StrToInt(c.text), c.expected);
    }
}

TEST(StrToInt, RefusesAnythingElseNamingTheTextAsGiven)
{
    // The loop variable is a std::string so that each literal can be joined into the expected
    // message. Blanks stay in the quoted text: "12 " is reported with its trailing blank.
    for (const std::string text : {"", " ", "12 ", "1.5", "abc", "2147483648", "$", "1e3", "--1"}) {
        SCOPED_TRACE(text);
        EXPECT_CONVERT_ERROR(StrToInt(text), "'" + text + "' is not a valid integer value");
    }
}

}  // namespace
