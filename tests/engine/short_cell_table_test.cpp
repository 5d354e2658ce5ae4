// Short cells are found again by their bytes, and only by them.
#include "engine/short_cell_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ShortCellTable, FindsACellByItsBytesOnly)
{
    ShortCellTable<int> table;
    const std::vector<std::string> cells = {
        "01-01-2021", "1-1-21", "01-01-2021 ", "0101", "01.01.2021", "2021-01-01T00:00", "x", "1000", "10000",
    };
    for (std::size_t i = 0; i < cells.size(); ++i)
        EXPECT_TRUE(table.Hold(cells[i], static_cast<int>(i)));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(cells[i]);
        const int* found = table.Find(cells[i]);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, static_cast<int>(i));
    }
    // Near misses: one byte changed, dropped or added. The last two hold a zero byte, so their
    // length is given, as a plain literal would end there. They show that 1000 followed by a zero
    // byte is not taken for 1000, which a table comparing zero-padded bytes without the length
    // would do.
    const std::vector<std::string> others = {
        "02-01-2021",
        "01-01-2022",
        "01-01-202",
        "01-01-20211",
        "1-1-22",
        "0102",
        "01.01.2020",
        "2021-01-01T00:01",
        "y",
        "",
        "100",
        "1000 ",
        std::string("01-01\0-2021", 11),
        std::string("1000\0", 5),
    };
    for (const std::string& other : others)
        EXPECT_EQ(table.Find(other), nullptr) << other;
}

TEST(ShortCellTable, HoldsNothingEmptyOrLongerThanSixteenBytes)
{
    ShortCellTable<int> table;
    EXPECT_FALSE(table.Hold("", 1));
    EXPECT_FALSE(table.Hold("01-01-2021 00:00:00", 2));
    EXPECT_EQ(table.Find(""), nullptr);
    EXPECT_EQ(table.Find("01-01-2021 00:00:00"), nullptr);
    EXPECT_TRUE(table.Hold("01-01-2021 00:00", 3)) << "sixteen bytes are held";
    EXPECT_NE(table.Find("01-01-2021 00:00"), nullptr);
}

// Past half of its places the table holds no more cells, so a look-up always ends.
TEST(ShortCellTable, HoldsCellsUpToHalfItsPlacesAndFindsEveryOneOfThem)
{
    ShortCellTable<int> table;
    std::vector<std::string> cells;
    // Day, month and year count up like the wheels of a counter, with 28 times 12 or 336 dates a
    // year, so the 1500 cells are all different. The longest has ten bytes, so none is refused for
    // its length.
    for (int i = 0; i < 1500; ++i)
        cells.push_back(std::to_string(1 + i % 28) + "-" + std::to_string(1 + i / 28 % 12) + "-" +
                        std::to_string(2000 + i / 336));
    std::size_t held = 0;
    for (const std::string& cell : cells)
        held += table.Hold(cell, 1) ? 1 : 0;
    EXPECT_EQ(held, 1024u);
    std::size_t found = 0;
    for (const std::string& cell : cells)
        found += table.Find(cell) != nullptr ? 1 : 0;
    EXPECT_EQ(found, 1024u);
    EXPECT_NE(table.Find(cells.front()), nullptr);
    // Cells held early stay, and those that come after the limit are refused without pushing any
    // out.
    EXPECT_EQ(table.Find(cells.back()), nullptr);
    // Days stop at 28, so this date was not offered. Looking for it shows that a miss ends even
    // when the table is at its limit.
    EXPECT_EQ(table.Find("29-12-2030"), nullptr);
}

}  // namespace
