// The distinct texts of a grid column, found again after the table has grown many times.
#include "engine/distinct_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DistinctCells, EntriesStayInOrderOfFirstAppearanceAsTheTableGrows)
{
    TStringGrid grid;  // row 0 is there from the start
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i)
        texts.push_back(std::to_string(i * 7919 % 3001));
    texts.push_back(" 5");  // not "5"
    texts.push_back("");
    for (const std::string& text : texts)
        grid.AppendRow({text});
    DistinctCells cells(grid, 0, 1);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto row = static_cast<std::int32_t>(i) + 1;
        EXPECT_EQ(cells.EntryOf(texts[i], row, DistinctCells::Hash(texts[i])), static_cast<std::int32_t>(i));
    }
    ASSERT_EQ(cells.Count(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(cells.EntryOf(texts[i], 9999, DistinctCells::Hash(texts[i])), static_cast<std::int32_t>(i));
        EXPECT_EQ(cells.FirstRow(i), static_cast<std::int32_t>(i) + 1);
    }
    EXPECT_EQ(cells.Count(), texts.size()) << "texts seen before add nothing";
}

}  // namespace
