// Grouping rows by their voucher cell: entries in order of first appearance, rows in row
// order, the empty cells last.
#include "engine/voucher_groups.h"

#include "engine/parallel_ranges.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The grouping as plain code would write it: one column of voucher cells from row 1 on.
std::vector<std::pair<std::string, std::vector<std::int32_t>>> Expected(const std::vector<std::string>& cells)
{
    std::vector<std::pair<std::string, std::vector<std::int32_t>>> entries;
    std::map<std::string, std::size_t> entryOf;
    std::vector<std::int32_t> emptyRows;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto row = static_cast<std::int32_t>(i) + 1;
        if (cells[i].empty()) {
            emptyRows.push_back(row);
            continue;
        }
        const auto [at, added] = entryOf.try_emplace(cells[i], entries.size());
        if (added)
            entries.push_back({cells[i], {}});
        entries[at->second].second.push_back(row);
    }
    entries.push_back({"", emptyRows});
    return entries;
}

std::vector<std::pair<std::string, std::vector<std::int32_t>>> Grouped(const std::vector<std::string>& cells)
{
    TStringGrid grid;  // row 0 is there from the start
    for (const std::string& cell : cells)
        grid.AppendRow({cell});
    const VoucherGroups groups(grid, 0, 1);
    std::vector<std::pair<std::string, std::vector<std::int32_t>>> entries;
    for (std::size_t k = 0; k < groups.Count(); ++k) {
        const std::span<const std::int32_t> rows = groups.Rows(k);
        entries.push_back({std::string(groups.Number(k)), {rows.begin(), rows.end()}});
    }
    return entries;
}

// Many numbers, so the table grows several times; runs of a number across the batches
// the rows are looked up in; numbers that come back after others, also from a far part
// of the file; blank cells that are not empty; empty cells.
std::vector<std::string> ManyNumbers()
{
    std::vector<std::string> cells;
    for (int i = 0; i < 6000; ++i) {
        cells.push_back(i % 97 == 0 ? "" : i % 89 == 0 ? " " : std::to_string(i / 3));
        if (i % 500 == 7)
            cells.push_back(std::to_string(i / 1000));
    }
    return cells;
}

// Numbers that rise run by run, as most files number their vouchers, and what turns such
// a file back to the general grouping at its start, middle or end.
std::vector<std::vector<std::string>> RisingNumbers()
{
    std::vector<std::string> rising;
    for (int i = 1; i <= 3000; ++i)
        rising.insert(rising.end(), 1 + i % 3, std::to_string(i * 7));
    std::vector<std::vector<std::string>> cases = {rising};
    const std::vector<std::string> breaks = {"", " 21", "021", "x", "14", "21", "0", "1234567890123456789"};
    for (const std::string& cell : breaks)
        for (const std::size_t at : {std::size_t{0}, rising.size() / 2, rising.size()}) {
            std::vector<std::string> cells = rising;
            cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(at), cell);
            cases.push_back(cells);
        }
    cases.push_back({"0", "1", "1", "123456789012345678"});
    return cases;
}

// On one thread, and with the rows looked through in ranges down to a row each: runs
// that go on across a range's end, and numbers that stop rising right at one.
TEST(VoucherGroups, GroupsAsPlainCodeWould)
{
    std::vector<std::vector<std::string>> cases = {
        {},
        {"", ""},
        {"1", "1", "2", "1", "", "3", "2"},
        {"07", "7", " 7", "7 ", "7"},
        ManyNumbers(),
        {"1", "1", "2", "2", "3"},
        {"5", "5", "5", "5"},
        {"1", "2", "2", "1"},
        {"1", "3", "2"},
        {"2", "1"},
        {"3", "1", "3"},
        {"1", "2", "3", "3", "3", "4"},
    };
    for (std::vector<std::string>& rising : RisingNumbers())
        cases.push_back(std::move(rising));
    for (const Parallelism parallelism : {Parallelism{1, 0}, Parallelism{8, 1}, Parallelism{3, 1}, Parallelism{4, 7}})
        for (const std::vector<std::string>& cells : cases) {
            SCOPED_TRACE(std::to_string(cells.size()) + " rows, " + std::to_string(parallelism.Threads) + " threads");
            const ScopedParallelism scope(parallelism);
            EXPECT_EQ(Grouped(cells), Expected(cells));
        }
}

}  // namespace

namespace {

TEST(GroupsOf, KeepsAGroupingOnlyWhileItDescribesTheGrid)
{
    TStringGrid grid;
    grid.AppendRow({"1"});
    grid.AppendRow({"2"});
    const std::shared_ptr<const VoucherGroups> first = GroupsOf(nullptr, grid, 0, 1);
    EXPECT_EQ(GroupsOf(first, grid, 0, 1), first);
    EXPECT_NE(GroupsOf(first, grid, 0, 2), first) << "another first row";
    EXPECT_NE(GroupsOf(first, grid, 1, 1), first) << "another column";
    const TStringGrid copy = grid;
    EXPECT_NE(GroupsOf(first, copy, 0, 1), first) << "another grid";
    grid.SetCell(0, 2, "1");
    const std::shared_ptr<const VoucherGroups> second = GroupsOf(first, grid, 0, 1);
    EXPECT_NE(second, first) << "a changed grid";
    EXPECT_EQ(second->Count(), 2u) << "both rows are voucher 1 now, then the empty entry";
}

}  // namespace
