#include "engine/voucher_groups.h"

#include "engine/parallel_ranges.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

constexpr std::int32_t NoEntry = -1;
// Below this, a range's table and thread cost more than hashing the rows on one thread.
constexpr std::size_t MinRowsPerRange = 65536;

// Open addressing over the voucher texts, each kept as the row it was first seen in. A
// slot holds the text's hash in its top half and the entry + 1 below (0: free), so a
// probe reads the grid only on a likely match. The table starts small and doubles: a
// file has far fewer vouchers than rows, and a smaller table is faster to probe.
class NumberTable {
public:
    NumberTable(const TStringGrid& grid, std::int32_t col) : grid_(grid), col_(col), slots_(1024, 0) {}

    // The entry of number, the cell of row; a number not seen before becomes the next entry.
    std::int32_t EntryOf(std::string_view number, std::int32_t row)
    {
        const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>{}(number));
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const std::uint64_t held = slots_[slot];
            if (held == 0)
                return Add(slot, hash, row);
            const auto entry = static_cast<std::int32_t>(held & UINT32_MAX) - 1;
            if ((held >> 32) == hash && grid_.CellView(col_, firstRows_[static_cast<std::size_t>(entry)]) == number)
                return entry;
        }
    }
    std::size_t Count() const { return firstRows_.size(); }
    std::int32_t FirstRow(std::size_t entry) const { return firstRows_[entry]; }

private:
    std::int32_t Add(std::size_t slot, std::uint32_t hash, std::int32_t row)
    {
        const auto entry = static_cast<std::int32_t>(firstRows_.size());
        slots_[slot] = std::uint64_t{hash} << 32 | static_cast<std::uint32_t>(entry + 1);
        firstRows_.push_back(row);
        if (2 * firstRows_.size() > slots_.size())
            Grow();
        return entry;
    }
    void Grow()
    {
        std::vector<std::uint64_t> larger(2 * slots_.size(), 0);
        const std::size_t mask = larger.size() - 1;
        for (std::uint64_t held : slots_) {
            if (held == 0)
                continue;
            std::size_t slot = (held >> 32) & mask;
            while (larger[slot] != 0)
                slot = (slot + 1) & mask;
            larger[slot] = held;
        }
        slots_.swap(larger);
    }

    const TStringGrid& grid_;
    std::int32_t col_;
    std::vector<std::uint64_t> slots_;
    std::vector<std::int32_t> firstRows_;
};

// Numbers the rows of one range by the range's own table; empty cells get NoEntry.
void NumberRows(NumberTable& table, const TStringGrid& grid, std::int32_t col, std::int32_t firstRow,
                ItemRange range, std::vector<std::int32_t>& entryOfRow)
{
    // A voucher's postings mostly follow each other, so a row repeating the number of
    // the row before takes its entry without a look-up.
    std::string_view previous;
    for (std::size_t i = range.Begin; i < range.End; ++i) {
        const std::int32_t row = firstRow + static_cast<std::int32_t>(i);
        const std::string_view number = grid.CellView(col, row);
        if (number.empty())
            entryOfRow[i] = NoEntry;
        else
            entryOfRow[i] = i > range.Begin && number == previous ? entryOfRow[i - 1] : table.EntryOf(number, row);
        previous = number;
    }
}

}  // namespace

VoucherGroups::VoucherGroups(const TStringGrid& grid, std::int32_t voucherCol, std::int32_t firstRow)
    : grid_(grid), voucherCol_(voucherCol)
{
    std::size_t entries = 0;
    const std::vector<std::int32_t> entryOfRow = EntryOfEachRow(firstRow, entries);
    SortRowsByEntry(entryOfRow, entries, firstRow);
}

// The entry of row firstRow + i at index i; rows with an empty cell get the final entry,
// and entries counts them all. Ranges of rows are numbered on threads of their own; the
// first range's entries are kept, and the numbers the later ranges found join them in
// range order, so entries stay in order of first appearance.
std::vector<std::int32_t> VoucherGroups::EntryOfEachRow(std::int32_t firstRow, std::size_t& entries)
{
    const std::size_t rowCount = static_cast<std::size_t>(std::max(grid_.RowCount() - firstRow, 0));
    if (rowCount >= INT32_MAX)
        throw std::length_error("VoucherGroups: too many rows");
    std::vector<std::int32_t> entryOfRow(rowCount);
    const std::vector<ItemRange> ranges = SplitIntoRanges(rowCount, MinRowsPerRange);
    std::vector<NumberTable> tables(ranges.size(), NumberTable(grid_, voucherCol_));
    RunRanges(ranges, [&](std::size_t i, ItemRange range) {
        NumberRows(tables[i], grid_, voucherCol_, firstRow, range, entryOfRow);
    });
    NumberTable& all = tables.front();
    std::vector<std::vector<std::int32_t>> entryOfLocal(ranges.size());
    for (std::size_t i = 1; i < ranges.size(); ++i)
        for (std::size_t local = 0; local < tables[i].Count(); ++local) {
            const std::int32_t row = tables[i].FirstRow(local);
            entryOfLocal[i].push_back(all.EntryOf(grid_.CellView(voucherCol_, row), row));
        }
    const auto emptyEntry = static_cast<std::int32_t>(all.Count());
    entries = all.Count() + 1;
    RunRanges(ranges, [&](std::size_t i, ItemRange range) {
        for (std::size_t k = range.Begin; k < range.End; ++k) {
            std::int32_t& entry = entryOfRow[k];
            if (entry == NoEntry)
                entry = emptyEntry;
            else if (i > 0)
                entry = entryOfLocal[i][static_cast<std::size_t>(entry)];
        }
    });
    return entryOfRow;
}

// A counting sort: stable, so every entry keeps its rows in row order. Placing a row
// moves its entry's start on, so afterwards rowStart_[k] holds where entry k + 1 starts.
void VoucherGroups::SortRowsByEntry(const std::vector<std::int32_t>& entryOfRow, std::size_t entries,
                                    std::int32_t firstRow)
{
    rowStart_.assign(entries + 1, 0);
    for (std::int32_t entry : entryOfRow)
        ++rowStart_[static_cast<std::size_t>(entry) + 1];
    for (std::size_t k = 1; k < rowStart_.size(); ++k)
        rowStart_[k] += rowStart_[k - 1];
    rows_.resize(entryOfRow.size());
    for (std::size_t i = 0; i < entryOfRow.size(); ++i)
        rows_[rowStart_[static_cast<std::size_t>(entryOfRow[i])]++] = firstRow + static_cast<std::int32_t>(i);
    std::copy_backward(rowStart_.begin(), rowStart_.end() - 1, rowStart_.end());
    rowStart_[0] = 0;
}

// The empty entry's rows all hold an empty cell, so every entry's text is its first row's.
std::string_view VoucherGroups::Number(std::size_t entry) const
{
    const std::span<const std::int32_t> rows = Rows(entry);
    return rows.empty() ? std::string_view{} : grid_.CellView(voucherCol_, rows.front());
}

std::span<const std::int32_t> VoucherGroups::Rows(std::size_t entry) const
{
    return std::span<const std::int32_t>(rows_).subspan(rowStart_[entry], rowStart_[entry + 1] - rowStart_[entry]);
}
