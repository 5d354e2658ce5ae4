#include "engine/voucher_groups.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace {

constexpr std::int32_t NoEntry = -1;

// Open addressing over the entry numbers; a voucher text is looked up once per row.
class NumberTable {
public:
    NumberTable(std::vector<std::string_view>& numbers, std::size_t expected)
        : numbers_(numbers), slots_(std::bit_ceil(2 * expected + 2), NoEntry), mask_(slots_.size() - 1) {}

    std::int32_t EntryOf(std::string_view number)
    {
        std::size_t slot = std::hash<std::string_view>{}(number) & mask_;
        while (slots_[slot] != NoEntry) {
            if (numbers_[static_cast<std::size_t>(slots_[slot])] == number)
                return slots_[slot];
            slot = (slot + 1) & mask_;
        }
        slots_[slot] = static_cast<std::int32_t>(numbers_.size());
        numbers_.push_back(number);
        return slots_[slot];
    }

private:
    std::vector<std::string_view>& numbers_;
    std::vector<std::int32_t> slots_;
    std::size_t mask_;
};

}  // namespace

VoucherGroups::VoucherGroups(const TStringGrid& grid, std::int32_t voucherCol, std::int32_t firstRow)
{
    SortRowsByEntry(EntryOfEachRow(grid, voucherCol, firstRow), firstRow);
}

// The entry of row firstRow + i at index i; rows with an empty cell get the final entry.
std::vector<std::int32_t> VoucherGroups::EntryOfEachRow(const TStringGrid& grid, std::int32_t voucherCol,
                                                        std::int32_t firstRow)
{
    const std::size_t rowCount = static_cast<std::size_t>(std::max(grid.RowCount() - firstRow, 0));
    std::vector<std::int32_t> entryOfRow(rowCount, NoEntry);
    NumberTable table(numbers_, rowCount);
    // A voucher's postings mostly follow each other, so a row repeating the number of
    // the row before takes its entry without a look-up.
    std::string_view previous;
    for (std::size_t i = 0; i < rowCount; ++i) {
        const std::string_view number = grid.CellView(voucherCol, firstRow + static_cast<std::int32_t>(i));
        if (!number.empty())
            entryOfRow[i] = i > 0 && number == previous ? entryOfRow[i - 1] : table.EntryOf(number);
        previous = number;
    }
    numbers_.emplace_back();
    const auto emptyEntry = static_cast<std::int32_t>(numbers_.size() - 1);
    for (std::int32_t& entry : entryOfRow)
        if (entry == NoEntry)
            entry = emptyEntry;
    return entryOfRow;
}

// A counting sort: stable, so every entry keeps its rows in row order.
void VoucherGroups::SortRowsByEntry(const std::vector<std::int32_t>& entryOfRow, std::int32_t firstRow)
{
    rowStart_.assign(numbers_.size() + 1, 0);
    for (std::int32_t entry : entryOfRow)
        ++rowStart_[static_cast<std::size_t>(entry) + 1];
    for (std::size_t k = 1; k < rowStart_.size(); ++k)
        rowStart_[k] += rowStart_[k - 1];
    rows_.resize(entryOfRow.size());
    std::vector<std::size_t> next(rowStart_.begin(), rowStart_.end() - 1);
    for (std::size_t i = 0; i < entryOfRow.size(); ++i)
        rows_[next[static_cast<std::size_t>(entryOfRow[i])]++] = firstRow + static_cast<std::int32_t>(i);
}

std::span<const std::int32_t> VoucherGroups::Rows(std::size_t entry) const
{
    return std::span<const std::int32_t>(rows_).subspan(rowStart_[entry], rowStart_[entry + 1] - rowStart_[entry]);
}
