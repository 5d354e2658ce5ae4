/*
 * Exercises TStringGrid, a table of text cells addressed by column first and then row. A new grid
 * already holds one empty row, so the first appended row is row 1 unless SetRowCount(0) is called
 * beforehand. The tests cover reads inside and outside the grid, edits, changes of size, and the
 * joining of grids by move. They also cover the stamps that tell one state of a grid from another,
 * and rows that refer to a shared text instead of holding copies.
 */
#include "engine/string_grid.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(TStringGrid, NewGridIsOneEmptyCell)
{
    const TStringGrid grid;
    EXPECT_EQ(grid.ColCount(), 1);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.Cells(0, 0), "");
}

TEST(TStringGrid, CellsOutsideTheGridOrNeverWrittenReadEmpty)
{
    TStringGrid grid;
    grid.SetColCount(3);
    grid.AppendRow({"a", "b"});
    EXPECT_EQ(grid.Cells(1, 1), "b");
    EXPECT_EQ(grid.Cells(2, 1), "");   // beyond the row's own cells
    EXPECT_EQ(grid.Cells(-1, 1), "");  // column -1
    EXPECT_EQ(grid.Cells(3, 1), "");   // beyond ColCount
    EXPECT_EQ(grid.Cells(0, 2), "");   // beyond RowCount
    EXPECT_EQ(grid.Cells(0, -1), "");
}

// A row found once reads as cell by cell, also after the columns shrank below its cells.
TEST(TStringGrid, ARowFoundOnceReadsAsItsCellsOneByOne)
{
    TStringGrid grid;
    grid.SetColCount(3);
    grid.AppendRow({"a", "bb", "ccc"});
    // The second row has only two cells and is longer than 65,535 bytes, so long rows are read
    // through RowAt as well.
    grid.AppendRow({std::string(70000, 'l'), "x"});
    for (const std::int32_t cols : {3, 1, 0}) {
        grid.SetColCount(cols);
        // Rows and columns run one step past the grid on both sides, from -1 to RowCount and from
        // -1 to 3, so out-of-range reads are compared too.
        for (std::int32_t row = -1; row <= grid.RowCount(); ++row) {
            const GridRow cells = grid.RowAt(row);
            for (std::int32_t col = -1; col <= 3; ++col) {
                SCOPED_TRACE(std::to_string(cols) + " columns, row " + std::to_string(row) + ", column " +
                             std::to_string(col));
                EXPECT_EQ(cells.Cell(col), grid.CellView(col, row));
                // Text is expected only in rows 1 and 2 and in columns below the current count.
                // Row 2 has no third cell, so column 2 is empty there even when three columns are
                // in use.
                EXPECT_EQ(grid.CellView(col, row).empty(),
                          col < 0 || col >= cols || row < 1 || row > 2 || (row == 2 && col == 2));
            }
        }
    }
}

TEST(TStringGrid, SetCellChangesOnlyThatCell)
{
    TStringGrid grid;
    grid.SetColCount(4);
    grid.AppendRow({"a", "b"});
    grid.AppendRow({"c"});
    // Row 1 has two cells of its own. Writing its fourth must extend the row and leave the third
    // reading as empty.
    grid.SetCell(3, 1, "z");
    grid.SetCell(0, 1, "A");
    EXPECT_EQ(grid.Cells(0, 1), "A");
    EXPECT_EQ(grid.Cells(1, 1), "b");
    EXPECT_EQ(grid.Cells(2, 1), "");
    EXPECT_EQ(grid.Cells(3, 1), "z");
    EXPECT_EQ(grid.Cells(0, 2), "c");
    // Writing is stricter than reading: column 4 of a four-column grid throws, while a read there
    // gives an empty cell.
    EXPECT_THROW(grid.SetCell(4, 1, "x"), std::out_of_range);
}

TEST(TStringGrid, AssignReplacesTheWholeContent)
{
    TStringGrid target;
    target.SetColCount(5);
    target.AppendRow({"old", "row"});
    target.AppendRow({"old"});
    TStringGrid source;
    source.SetColCount(2);
    source.AppendRow({"new"});
    target.Assign(std::move(source));
    EXPECT_EQ(target.ColCount(), 2);
    EXPECT_EQ(target.RowCount(), 2);
    EXPECT_EQ(target.Cells(0, 1), "new");
    EXPECT_EQ(target.Cells(1, 1), "");
}

TEST(TStringGrid, ShrinkingRowCountDropsRows)
{
    TStringGrid grid;
    grid.AppendRow({"a"});
    grid.SetRowCount(1);
    EXPECT_EQ(grid.Cells(0, 1), "");
    // Growing again must bring back empty rows, not the text that was dropped.
    grid.SetRowCount(3);
    EXPECT_EQ(grid.Cells(0, 1), "");
}

TEST(TStringGrid, AppendedRowsKeepTheirCellsAndStayEditable)
{
    TStringGrid grid;
    grid.AppendRow({"a", "b"});
    TStringGrid part;
    // Removes the initial empty row, so that joining the grids puts no blank row between their
    // contents.
    part.SetRowCount(0);
    part.SetColCount(4);
    part.AppendRow({"c", "", "e"});
    TStringGrid last;
    last.SetRowCount(0);
    last.AppendRow({"f"});
    part.AppendRows(std::move(last));
    grid.AppendRows(std::move(part));
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.Cells(1, 1), "b");
    EXPECT_EQ(grid.Cells(2, 2), "e");
    EXPECT_EQ(grid.Cells(0, 3), "f");
    // Counts the five letters a, b, c, e and f; empty cells add nothing.
    EXPECT_EQ(grid.TextBytes(), 5u);
    // Fills an empty cell between two filled ones in a row that came from another grid, so the
    // text after it has to stay intact.
    grid.SetCell(1, 2, "d");
    EXPECT_EQ(grid.Cells(0, 2), "c");
    EXPECT_EQ(grid.Cells(1, 2), "d");
    EXPECT_EQ(grid.Cells(2, 2), "e");
    EXPECT_EQ(part.RowCount(), 1) << "the appended grid is left empty";
}

}  // namespace

TEST(TStringGrid, EveryChangeAndEveryCopyHasAStampOfItsOwn)
{
    TStringGrid grid;
    grid.AppendRow({"a", "b"});
    grid.SetColCount(3);
    // Each change is applied to a fresh copy, so one cannot hide that another left the stamp
    // alone. The grid passed to AppendRows is not without rows: it brings its one empty row.
    const std::vector<std::pair<const char*, std::function<void(TStringGrid&)>>> changes = {
        {"SetCell", [](TStringGrid& g) { g.SetCell(0, 1, "c"); }},
        {"AppendRow", [](TStringGrid& g) { g.AppendRow({"d"}); }},
        {"SetRowCount", [](TStringGrid& g) { g.SetRowCount(1); }},
        {"SetColCount", [](TStringGrid& g) { g.SetColCount(1); }},
        {"Assign", [](TStringGrid& g) { g.Assign(TStringGrid{}); }},
        {"AppendRows", [](TStringGrid& g) { g.AppendRows(TStringGrid{}); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        TStringGrid changed = grid;
        const GridStamp before = changed.Stamp();
        EXPECT_EQ(changed.Stamp(), before) << "reading changes nothing";
        change(changed);
        EXPECT_NE(changed.Stamp(), before);
    }
    const TStringGrid copy = grid;
    EXPECT_NE(copy.Stamp(), grid.Stamp());
    TStringGrid moved = TStringGrid(grid);
    EXPECT_NE(moved.Stamp(), grid.Stamp());
    TStringGrid donor;
    const GridStamp donorBefore = donor.Stamp();
    grid.Assign(std::move(donor));
    // Reading the donor after the move is intended, because a stamp taken before the move must no
    // longer match it.
    EXPECT_NE(donor.Stamp(), donorBefore) << "the emptied grid changed too";
}

// Long rows (beyond 65,535 bytes) and short ones read alike, also after a cell makes a
// row cross that length either way and after grids are joined.
TEST(TStringGrid, LongAndShortRowsReadAlike)
{
    const std::string big(40000, 'x');
    const std::vector<std::vector<std::string>> rows = {
        {"a", "bb", ""},
        {big, big, "end"},          // 80,003 bytes
        {std::string(65535, 'y')},  // the longest short row
        {std::string(65536, 'z'), "q"},
        {"", "c"},
    };
    TStringGrid grid;
    TStringGrid more;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The first three rows go into one grid and the last two into the other, so the join
        // brings together long and short rows from both.
        const std::vector<std::string_view> cells(rows[r].begin(), rows[r].end());
        (r < 3 ? grid : more).AppendRow(cells);
    }
    grid.SetColCount(4);
    more.SetColCount(4);
    TStringGrid joined;
    joined.SetRowCount(0);
    joined.AppendRows(std::move(grid));
    joined.AppendRows(std::move(more));
    // Row 0 of each grid is its empty first row.
    const std::vector<std::int32_t> rowOf = {1, 2, 3, 5, 6};
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < 4; ++c) {
            SCOPED_TRACE("row " + std::to_string(r) + ", cell " + std::to_string(c));
            const std::string expected = c < rows[r].size() ? rows[r][c] : "";
            EXPECT_EQ(joined.CellView(static_cast<std::int32_t>(c), rowOf[r]), expected);
        }
    // Row 2 shrinks from 80,003 bytes to 40,012, and row 1 grows from 3 to 70,001, so each crosses
    // the limit in its own direction. The neighbouring cells must survive both.
    joined.SetCell(0, 2, "short now");
    joined.SetCell(1, 1, std::string(70000, 'w'));
    EXPECT_EQ(joined.CellView(0, 2), "short now");
    EXPECT_EQ(joined.CellView(1, 2), big);
    EXPECT_EQ(joined.CellView(2, 2), "end");
    EXPECT_EQ(joined.CellView(0, 1), "a");
    EXPECT_EQ(joined.CellView(1, 1).size(), 70000u);
    EXPECT_EQ(joined.CellView(2, 1), "");
}

TEST(TStringGrid, RowsReferringToSharedTextReadAsCopiedOnesAndOutliveTheirOwner)
{
    const std::string longCell(70000, 'l');
    // Offsets used below: a is at 0, bb at 2, an empty piece at 5, c at 6, the long cell at 8 and
    // end at 70009.
    auto owner = std::make_shared<LargeString>("a;bb;;c;" + longCell + ";end");
    const std::string_view text(owner->data(), owner->size());
    struct Case {
        const char* name;
        std::vector<std::string_view> cells;
    };
    const std::vector<Case> cases = {
        {"pieces one byte apart, an empty one among them", {text.substr(0, 1), text.substr(2, 2), text.substr(5, 0)}},
        {"an empty piece at the text's end", {text.substr(text.size())}},
        {"a row longer than 65,535 bytes", {text.substr(7, 0), text.substr(8, longCell.size()), text.substr(70009, 3)}},
        {"pieces two bytes apart are copied", {text.substr(0, 1), text.substr(3, 1)}},
        {"pieces out of order are copied", {text.substr(2, 2), text.substr(0, 1)}},
        {"text of its own is copied", {"own", "cells"}},
    };
    TStringGrid grid;
    grid.SetColCount(4);
    // The text is handed over before any row is appended, so that the rows can refer to it.
    grid.ShareText(owner);
    for (const Case& c : cases)
        grid.AppendRow(c.cells);
    // The expected cells are copied into strings while the owner still holds the text, so the
    // comparison does not rest on the memory under test.
    std::vector<std::vector<std::string>> expected;
    for (const Case& c : cases)
        expected.emplace_back(c.cells.begin(), c.cells.end());
    owner.reset();  // the grid alone keeps the text now
    for (std::size_t r = 0; r < cases.size(); ++r) {
        SCOPED_TRACE(cases[r].name);
        for (std::size_t c = 0; c < 4; ++c)
            EXPECT_EQ(grid.CellView(static_cast<std::int32_t>(c), static_cast<std::int32_t>(r + 1)),
                      c < expected[r].size() ? expected[r][c] : "");
    }
    // Sums the cell lengths row by row. The separators between pieces are not counted, even for
    // rows that refer to the shared text.
    EXPECT_EQ(grid.TextBytes(), 1 + 2 + longCell.size() + 3 + 1 + 1 + 2 + 1 + 3 + 5);
}
