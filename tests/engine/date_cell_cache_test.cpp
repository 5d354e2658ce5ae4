// The date cells an export has read are found again by their bytes, and only by them.
#include "engine/date_cell_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The day must be from 1 to 9, as it is written as a single digit after the fixed zero; 10 would
// give a character that is no digit.
DateCellCache::Entry EntryFor(int day)
{
    return {{2021, 1, day}, {'2', '0', '2', '1', '0', '1', '0', static_cast<char>('0' + day)}};
}

TEST(DateCellCache, FindsACellByItsBytesOnly)
{
    DateCellCache cache;
    const std::vector<std::string> cells = {
        "01-01-2021", "1-1-21", "01-01-2021 ", "0101", "01.01.2021", "2021-01-01T00:00", "x",
    };
    for (std::size_t i = 0; i < cells.size(); ++i)
        cache.Remember(cells[i], EntryFor(static_cast<int>(i + 1)));
    // Looked up only after the last cell is in, so a later cell that overwrote an earlier one
    // would show. "01-01-2021" with and without a trailing blank are two entries, with days 1 and
    // 3.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(cells[i]);
        const DateCellCache::Entry* found = cache.Find(cells[i]);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Date.Day, static_cast<int>(i + 1));
        EXPECT_EQ(found->SieText(), "2021010" + std::to_string(i + 1));
    }
    // Near misses: one byte changed, one missing or one added. The last has a zero byte inside,
    // and its length of 11 is given because the string would otherwise end at "01-01".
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
        std::string("01-01\0-2021", 11),
    };
    for (const std::string& other : others)
        EXPECT_EQ(cache.Find(other), nullptr) << other;
}

TEST(DateCellCache, HoldsNothingEmptyOrLongerThanSixteenBytes)
{
    DateCellCache cache;
    cache.Remember("", EntryFor(1));
    // Nineteen bytes, too long to hold; Remember ignores it without an error, and the caller sees
    // it only as a failed Find.
    cache.Remember("01-01-2021 00:00:00", EntryFor(2));
    EXPECT_EQ(cache.Find(""), nullptr);
    EXPECT_EQ(cache.Find("01-01-2021 00:00:00"), nullptr);
    cache.Remember("01-01-2021 00:00", EntryFor(3));
    EXPECT_NE(cache.Find("01-01-2021 00:00"), nullptr) << "sixteen bytes are held";
}

}  // namespace

// Past half of its places the cache holds no more cells, so a look-up always ends.
TEST(DateCellCache, HoldsCellsUpToHalfItsPlacesAndFindsEveryOneOfThem)
{
    DateCellCache cache;
    std::vector<std::string> cells;
    // Days run to 28 and months to 12, so a year takes 336 values of i and the 1500 texts are all
    // different.
    for (int i = 0; i < 1500; ++i)
        cells.push_back(std::to_string(1 + i % 28) + "-" + std::to_string(1 + i / 28 % 12) + "-" +
                        std::to_string(2000 + i / 336));
    for (const std::string& cell : cells)
        cache.Remember(cell, EntryFor(1));
    std::size_t found = 0;
    for (const std::string& cell : cells)
        found += cache.Find(cell) != nullptr ? 1 : 0;
    // The first 1024 cells stay and later ones are turned away; nothing is pushed out to make
    // room, so the first is found and the last is not.
    EXPECT_EQ(found, 1024u);
    EXPECT_NE(cache.Find(cells.front()), nullptr);
    EXPECT_EQ(cache.Find(cells.back()), nullptr);
    EXPECT_EQ(cache.Find("29-12-2030"), nullptr);
}
