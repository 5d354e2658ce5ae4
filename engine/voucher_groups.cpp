#include "engine/voucher_groups.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <stdexcept>

namespace {

constexpr std::int32_t NoEntry = -1;

// Open addressing over the voucher texts, each kept as the row it was first seen in. A
// slot holds the text's hash in its top half and the entry + 1 below (0: free), so a
// probe reads the grid only on a likely match. It is made for at most lookUps numbers
// at half load and never grows: a growing table would leave its smaller copies behind.
// Its buffers, like the grouping's, are large buffers: on small fresh pages the page
// faults of a million-row grouping cost three times its work.
class NumberTable {
public:
    NumberTable(const TStringGrid& grid, std::int32_t col, std::size_t lookUps)
        : grid_(grid), col_(col), slots_(std::bit_ceil(2 * lookUps + 2), 0)
    {
        firstRows_.reserve(lookUps);
    }

    static std::uint32_t Hash(std::string_view number)
    {
        return static_cast<std::uint32_t>(std::hash<std::string_view>{}(number));
    }
    // Asks for the slot a hash starts at before it is needed, so that the cache misses
    // of several look-ups overlap instead of following one another.
    void Prefetch(std::uint32_t hash) const
    {
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
#endif
    }
    // The entry of number, the cell of row, whose Hash is hash; a number not seen before
    // becomes the next entry.
    std::int32_t EntryOf(std::string_view number, std::int32_t row, std::uint32_t hash)
    {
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
        return entry;
    }

    const TStringGrid& grid_;
    std::int32_t col_;
    LargeVector<std::uint64_t> slots_;
    LargeVector<std::int32_t> firstRows_;
};

// Rows firstRow + i, i below rowCount, whose number is not empty and differs from the
// row before's: NumberRows looks up these only, so no more entries than these arise.
std::size_t LookUpsNeeded(const TStringGrid& grid, std::int32_t col, std::int32_t firstRow, std::size_t rowCount)
{
    std::size_t lookUps = 0;
    std::string_view previous;
    for (std::size_t i = 0; i < rowCount; ++i) {
        const std::string_view number = grid.CellView(col, firstRow + static_cast<std::int32_t>(i));
        lookUps += !number.empty() && (i == 0 || number != previous);
        previous = number;
    }
    return lookUps;
}

// Numbers rows firstRow + i, i below rowCount, at index i; empty cells get NoEntry. A
// voucher's postings mostly follow each other, so only a row whose number differs from
// the row before is looked up. The rows go by in batches: the first pass hashes the
// numbers to look up and prefetches their slots, the second looks them up, the third
// gives the repeating rows the entry before them.
void NumberRows(NumberTable& table, const TStringGrid& grid, std::int32_t col, std::int32_t firstRow,
                std::size_t rowCount, LargeVector<std::int32_t>& entryOfRow)
{
    constexpr std::int32_t SameAsBefore = -2;
    struct LookUp {
        std::size_t at;
        std::uint32_t hash;
    };
    std::array<LookUp, 32> lookUps;
    const auto rowAt = [firstRow](std::size_t i) { return firstRow + static_cast<std::int32_t>(i); };
    std::string_view previous;
    for (std::size_t batch = 0, i = 0; batch < rowCount; batch = i) {
        std::size_t count = 0;
        for (; i < rowCount && count < lookUps.size(); ++i) {
            const std::string_view number = grid.CellView(col, rowAt(i));
            if (number.empty())
                entryOfRow[i] = NoEntry;
            else if (i > 0 && number == previous)
                entryOfRow[i] = SameAsBefore;
            else {
                lookUps[count] = {i, NumberTable::Hash(number)};
                table.Prefetch(lookUps[count++].hash);
            }
            previous = number;
        }
        for (const LookUp& lookUp : std::span(lookUps).first(count))
            entryOfRow[lookUp.at] = table.EntryOf(grid.CellView(col, rowAt(lookUp.at)), rowAt(lookUp.at), lookUp.hash);
        for (std::size_t k = batch; k < i; ++k)
            if (entryOfRow[k] == SameAsBefore)
                entryOfRow[k] = entryOfRow[k - 1];
    }
}

}  // namespace

VoucherGroups::VoucherGroups(const TStringGrid& grid, std::int32_t voucherCol, std::int32_t firstRow)
    : grid_(grid), stamp_(grid.Stamp()), voucherCol_(voucherCol), firstRow_(firstRow)
{
    std::size_t entries = 0;
    const LargeVector<std::int32_t> entryOfRow = EntryOfEachRow(firstRow, entries);
    SortRowsByEntry(entryOfRow, entries, firstRow);
}

// The entry of row firstRow + i at index i; rows with an empty cell get the final entry,
// and entries counts them all.
LargeVector<std::int32_t> VoucherGroups::EntryOfEachRow(std::int32_t firstRow, std::size_t& entries)
{
    const std::size_t rowCount = static_cast<std::size_t>(std::max(grid_.RowCount() - firstRow, 0));
    if (rowCount >= INT32_MAX)
        throw std::length_error("VoucherGroups: too many rows");
    LargeVector<std::int32_t> entryOfRow(rowCount);
    NumberTable table(grid_, voucherCol_, LookUpsNeeded(grid_, voucherCol_, firstRow, rowCount));
    NumberRows(table, grid_, voucherCol_, firstRow, rowCount, entryOfRow);
    const auto emptyEntry = static_cast<std::int32_t>(table.Count());
    entries = table.Count() + 1;
    std::replace(entryOfRow.begin(), entryOfRow.end(), NoEntry, emptyEntry);
    return entryOfRow;
}

// A counting sort: stable, so every entry keeps its rows in row order. Placing a row
// moves its entry's start on, so afterwards rowStart_[k] holds where entry k + 1 starts.
void VoucherGroups::SortRowsByEntry(const LargeVector<std::int32_t>& entryOfRow, std::size_t entries,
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

bool VoucherGroups::Describes(const TStringGrid& grid, std::int32_t voucherCol, std::int32_t firstRow) const
{
    return grid.Stamp() == stamp_ && voucherCol == voucherCol_ && firstRow == firstRow_;
}

std::shared_ptr<const VoucherGroups> GroupsOf(std::shared_ptr<const VoucherGroups> known, const TStringGrid& grid,
                                              std::int32_t voucherCol, std::int32_t firstRow)
{
    if (known && known->Describes(grid, voucherCol, firstRow))
        return known;
    known.reset();  // not kept while the new one is built
    return std::make_shared<const VoucherGroups>(grid, voucherCol, firstRow);
}
