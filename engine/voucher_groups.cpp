#include "engine/voucher_groups.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <stdexcept>

namespace {

constexpr std::int32_t NoEntry = -1;

// Open addressing over the entry numbers; a voucher text is looked up once per row.
// An entry is known by the first row holding its text.
class NumberTable {
public:
    NumberTable(const TStringGrid& grid, std::int32_t voucherCol, std::vector<std::int32_t>& firstRows,
                std::size_t expected)
        : grid_(grid), voucherCol_(voucherCol), firstRows_(firstRows), slots_(std::bit_ceil(2 * expected + 2), NoEntry),
          mask_(slots_.size() - 1) {}

    std::int32_t EntryOf(std::string_view number, std::int32_t row)
    {
        std::size_t slot = std::hash<std::string_view>{}(number) & mask_;
        while (slots_[slot] != NoEntry) {
            const std::int32_t entry = slots_[slot];
            if (grid_.CellView(voucherCol_, firstRows_[static_cast<std::size_t>(entry)]) == number)
                return entry;
            slot = (slot + 1) & mask_;
        }
        slots_[slot] = static_cast<std::int32_t>(firstRows_.size());
        firstRows_.push_back(row);
        return slots_[slot];
    }

private:
    const TStringGrid& grid_;
    std::int32_t voucherCol_;
    std::vector<std::int32_t>& firstRows_;
    std::vector<std::int32_t> slots_;
    std::size_t mask_;
};

}  // namespace

VoucherGroups::VoucherGroups(const TStringGrid& grid, std::int32_t voucherCol, std::int32_t firstRow)
    : grid_(grid), voucherCol_(voucherCol)
{
    SortRowsByEntry(EntryOfEachRow(firstRow), firstRow);
    std::vector<std::int32_t>().swap(firstRows_);
}

// The entry of row firstRow + i at index i; rows with an empty cell get the final entry.
std::vector<std::int32_t> VoucherGroups::EntryOfEachRow(std::int32_t firstRow)
{
    const std::size_t rowCount = static_cast<std::size_t>(std::max(grid_.RowCount() - firstRow, 0));
    if (rowCount >= UINT32_MAX)
        throw std::length_error("VoucherGroups: too many rows");
    std::vector<std::int32_t> entryOfRow(rowCount, NoEntry);
    NumberTable table(grid_, voucherCol_, firstRows_, rowCount);
    // A voucher's postings mostly follow each other, so a row repeating the number of
    // the row before takes its entry without a look-up.
    std::string_view previous;
    for (std::size_t i = 0; i < rowCount; ++i) {
        const auto row = firstRow + static_cast<std::int32_t>(i);
        const std::string_view number = grid_.CellView(voucherCol_, row);
        if (!number.empty())
            entryOfRow[i] = i > 0 && number == previous ? entryOfRow[i - 1] : table.EntryOf(number, row);
        previous = number;
    }
    const auto emptyEntry = static_cast<std::int32_t>(firstRows_.size());
    for (std::int32_t& entry : entryOfRow)
        if (entry == NoEntry)
            entry = emptyEntry;
    return entryOfRow;
}

// A counting sort: stable, so every entry keeps its rows in row order.
void VoucherGroups::SortRowsByEntry(const std::vector<std::int32_t>& entryOfRow, std::int32_t firstRow)
{
    rowStart_.assign(firstRows_.size() + 2, 0);
    for (std::int32_t entry : entryOfRow)
        ++rowStart_[static_cast<std::size_t>(entry) + 1];
    for (std::size_t k = 1; k < rowStart_.size(); ++k)
        rowStart_[k] += rowStart_[k - 1];
    rows_.resize(entryOfRow.size());
    std::vector<std::uint32_t> next(rowStart_.begin(), rowStart_.end() - 1);
    for (std::size_t i = 0; i < entryOfRow.size(); ++i)
        rows_[next[static_cast<std::size_t>(entryOfRow[i])]++] = firstRow + static_cast<std::int32_t>(i);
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
