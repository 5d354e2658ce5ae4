// Tests of how the command line names the size of a file it could not load.
#include "cli/input_loading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

TEST(ReadableSize, NamesBytesUpToAThousandThenOneDecimalOfTheLargestUnit)
{
    const std::vector<std::pair<std::uintmax_t, const char*>> cases = {
        {0, "0 bytes"},
        {1, "1 byte"},
        {999, "999 bytes"},
        {1000, "1.0 kB"},
        {1550, "1.6 kB"},
        {999949, "999.9 kB"},
        {999950, "1.0 MB"},
        {std::uintmax_t{2} << 30, "2.1 GB"},
        {std::uintmax_t{5} << 40, "5.5 TB"},
        {UINTMAX_MAX, "18446.7 PB"},
    };
    for (const auto& [bytes, shown] : cases)
        EXPECT_EQ(ReadableSize(bytes), shown) << bytes;
}
