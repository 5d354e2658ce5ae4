#include "engine/voucher_groups.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <stdexcept>

namespace {

constexpr std::int32_t NoEntry = -1;

// Open addressing over the entry numbers; a voucher text is looked up once per row.
// The texts are kept only while grouping.
class NumberTable {
public:
    explicit NumberTable(std::size_t expected) : slots_(std::bit_ceil(2 * expected + 2), NoEntry), mask_(slots_.size() - 1) {}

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
    std::size_t Count() const { return numbers_.size(); }

private:
    std::vector<std::string_view> numbers_;
    std::vector<std::int32_t> slots_;
    std::size_t mask_;
};

}  // namespace

VoucherGroups::VoucherGroups(const TStringGrid& grid, std::int32_t voucherCol, std::int32_t firstRow)
    : grid_(grid), voucherCol_(voucherCol)
{
    std::size_t entries = 0;
    const std::vector<std::int32_t> entryOfRow = EntryOfEachRow(firstRow, entries);
    SortRowsByEntry(entryOfRow, entries, firstRow);
}

// The entry of row firstRow + i at index i; rows with an empty cell get the final entry,
// and entries counts them all.
std::vector<std::int32_t> VoucherGroups::EntryOfEachRow(std::int32_t firstRow, std::size_t& entries)
{
    const std::size_t rowCount = static_cast<std::size_t>(std::max(grid_.RowCount() - firstRow, 0));
    if (rowCount >= UINT32_MAX)
        throw std::length_error("VoucherGroups: too many rows");
    std::vector<std::int32_t> entryOfRow(rowCount, NoEntry);
    NumberTable table(rowCount);
    // A voucher's postings mostly follow each other, so a row repeating the number of
    // the row before takes its entry without a look-up.
    std::string_view previous;
    for (std::size_t i = 0; i < rowCount; ++i) {
        const std::string_view number = grid_.CellView(voucherCol_, firstRow + static_cast<std::int32_t>(i));
        if (!number.empty())
            entryOfRow[i] = i > 0 && number == previous ? entryOfRow[i - 1] : table.EntryOf(number);
        previous = number;
    }
    const auto emptyEntry = static_cast<std::int32_t>(table.Count());
    entries = table.Count() + 1;
    for (std::int32_t& entry : entryOfRow)
        if (entry == NoEntry)
            entry = emptyEntry;
    return entryOfRow;
}

// A counting sort: stable, so every entry keeps its rows in row order.
void VoucherGroups::SortRowsByEntry(const std::vector<std::int32_t>& entryOfRow, std::size_t entries,
                                    std::int32_t firstRow)
{
    rowStart_.assign(entries + 1, 0);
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
