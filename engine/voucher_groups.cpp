// Grouping a grid's rows by their voucher cell.
#include "engine/voucher_groups.h"

#include "engine/distinct_cells.h"
#include "engine/parallel_ranges.h"
#include "text/ascii.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <stdexcept>

namespace {

constexpr std::int32_t NoEntry = -1;
// Fewer rows are looked through faster on one thread than a thread takes to start.
constexpr std::size_t MinRowsPerGroupingRange = 65536;

// Rows firstRow + i, i below rowCount, whose number is not empty and differs from the
// row before's: NumberRows looks up these only, so no more entries than these arise.
std::size_t LookUpsNeeded(const TStringGrid& grid, std::int32_t col, std::int32_t firstRow, std::size_t rowCount)
{
    std::size_t lookUps = 0;
    std::string_view previous;
    for (std::size_t i = 0; i < rowCount; ++i) {
        const std::string_view number = grid.CellView(col, firstRow + static_cast<std::int32_t>(i));
        lookUps += !number.empty() && (i == 0 || !SameBytes(number, previous));
        previous = number;
    }
    return lookUps;
}

// Numbers rows firstRow + i, i below rowCount, at index i; empty cells get NoEntry. A
// voucher's postings mostly follow each other, so only a row whose number differs from
// the row before is looked up. The rows go by in batches: the first pass hashes the
// numbers to look up and prefetches their slots, the second looks them up, the third
// gives the repeating rows the entry before them.
void NumberRows(DistinctCells& table, const TStringGrid& grid, std::int32_t col, std::int32_t firstRow,
                std::size_t rowCount, LargeVector<std::int32_t>& entryOfRow)
{
    constexpr std::int32_t SameAsBefore = -2;
    struct LookUp {
        std::size_t at;
        std::string_view number;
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
            else if (i > 0 && SameBytes(number, previous))
                entryOfRow[i] = SameAsBefore;
            else {
                lookUps[count] = {i, number, DistinctCells::Hash(number)};
                table.Prefetch(lookUps[count++].hash);
            }
            previous = number;
        }
        for (const LookUp& lookUp : std::span(lookUps).first(count))
            entryOfRow[lookUp.at] = table.EntryOf(lookUp.number, rowAt(lookUp.at), lookUp.hash);
        for (std::size_t k = batch; k < i; ++k)
            if (entryOfRow[k] == SameAsBefore)
                entryOfRow[k] = entryOfRow[k - 1];
    }
}

// The value of a number written as a reader of numbers would write it, one to eighteen
// digits without a leading zero, so that two such texts differ exactly when their values
// do; none for any other text.
std::optional<std::uint64_t> PlainNumber(std::string_view text)
{
    if (text.empty() || text.size() > 18 || (text.front() == '0' && text.size() > 1))
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

}  // namespace

VoucherGroups::VoucherGroups(const TStringGrid& grid, std::int32_t voucherCol, std::int32_t firstRow)
    : grid_(grid), stamp_(grid.Stamp()), voucherCol_(voucherCol), firstRow_(firstRow)
{
    if (GroupRisingRuns(firstRow))
        return;
    std::size_t entries = 0;
    const LargeVector<std::int32_t> entryOfRow = EntryOfEachRow(firstRow, entries);
    SortRowsByEntry(entryOfRow, entries, firstRow);
}

// Voucher numbers mostly run 1, 2, 3 and on down a file, each voucher's rows together.
// Then every run of equal cells is an entry of its own, which is told without a table: the
// run's number is above the number of the run before. False, with nothing kept, at the
// first run that does not rise so, and for an empty cell or a grid without rows. Ranges of
// rows are looked through on threads of their own and joined in order.
bool VoucherGroups::GroupRisingRuns(std::int32_t firstRow)
{
    const std::size_t rowCount = static_cast<std::size_t>(std::max(grid_.RowCount() - firstRow, 0));
    if (rowCount == 0 || rowCount >= INT32_MAX)
        return false;
    const std::vector<ItemRange> ranges = SplitIntoRanges(rowCount, MinRowsPerGroupingRange);
    std::vector<RisingRuns> runs(ranges.size());
    RunRanges(ranges, [&](std::size_t i, ItemRange range) { runs[i] = RisingRunsOf(firstRow, range); });
    std::size_t starts = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (!runs[i].Rising || (i > 0 && !runs[i].JoinAfter(runs[i - 1])))
            return false;
        starts += runs[i].Starts.size();
    }
    rowStart_.reserve(starts + 2);
    for (const RisingRuns& range : runs)
        rowStart_.insert(rowStart_.end(), range.Starts.begin() + range.Continued, range.Starts.end());
    // The last run ends with the rows, and the entry of empty cells holds none.
    rowStart_.push_back(static_cast<std::uint32_t>(rowCount));
    rowStart_.push_back(static_cast<std::uint32_t>(rowCount));
    rows_.resize(rowCount);
    std::iota(rows_.begin(), rows_.end(), firstRow);
    return true;
}

// The runs of equal cells among rows firstRow + i, i in range, while they rise.
VoucherGroups::RisingRuns VoucherGroups::RisingRunsOf(std::int32_t firstRow, ItemRange range) const
{
    RisingRuns runs;
    runs.Starts.reserve(range.End - range.Begin);  // room for a run a row costs address space only
    for (std::size_t i = range.Begin; i < range.End; ++i) {
        const std::string_view number = grid_.CellView(voucherCol_, firstRow + static_cast<std::int32_t>(i));
        if (i > range.Begin && SameBytes(number, runs.LastNumber))
            continue;
        const std::optional<std::uint64_t> value = PlainNumber(number);
        if (!value || (i > range.Begin && *value <= runs.Last)) {
            runs.Rising = false;
            return runs;
        }
        if (i == range.Begin) {
            runs.FirstNumber = number;
            runs.First = *value;
        }
        runs.Starts.push_back(static_cast<std::uint32_t>(i));
        runs.LastNumber = number;
        runs.Last = *value;
    }
    return runs;
}

// The range's first run goes on with the last run of the range before when their numbers
// are the same; otherwise it must rise above it.
bool VoucherGroups::RisingRuns::JoinAfter(const RisingRuns& before)
{
    Continued = SameBytes(FirstNumber, before.LastNumber) ? 1 : 0;
    return Continued == 1 || First > before.Last;
}

// The entry of row firstRow + i at index i; rows with an empty cell get the final entry,
// and entries counts them all.
LargeVector<std::int32_t> VoucherGroups::EntryOfEachRow(std::int32_t firstRow, std::size_t& entries)
{
    const std::size_t rowCount = static_cast<std::size_t>(std::max(grid_.RowCount() - firstRow, 0));
    if (rowCount >= INT32_MAX)
        throw std::length_error("VoucherGroups: too many rows");
    LargeVector<std::int32_t> entryOfRow(rowCount);
    DistinctCells table(grid_, voucherCol_, LookUpsNeeded(grid_, voucherCol_, firstRow, rowCount));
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
