// The grid's rows grouped by voucher number.
#pragma once

#include "engine/parallel_ranges.h"
#include "engine/string_grid.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

// The rows of a grid from firstRow on, grouped by their voucher cell by hashing, so
// the export need not scan the whole grid once per voucher. Entries are the distinct
// non-empty cell texts in order of first appearance (byte-exact; a cell of blanks is
// not empty), then one empty entry for the rows whose cell is empty. Every entry keeps
// its rows in row order. An entry's text is read from its first row's cell, which keeps
// a million-row grouping small, so it is used only while it Describes the grid.
class VoucherGroups {
public:
    VoucherGroups(const TStringGrid& grid, std::int32_t voucherCol, std::int32_t firstRow);

    std::size_t Count() const { return rowStart_.size() - 1; }
    std::string_view Number(std::size_t entry) const;
    std::span<const std::int32_t> Rows(std::size_t entry) const;
    // True when this is the grouping of grid as it is now, by the same column from the same row.
    bool Describes(const TStringGrid& grid, std::int32_t voucherCol, std::int32_t firstRow) const;

private:
    // The runs of a range of rows, where each starts; Rising is false once one does not rise.
    struct RisingRuns {
        LargeVector<std::uint32_t> Starts;
        std::string_view FirstNumber;
        std::string_view LastNumber;
        std::uint64_t First = 0;
        std::uint64_t Last = 0;
        bool Rising = true;
        std::size_t Continued = 0;  // 1 when the first run goes on from the range before
        bool JoinAfter(const RisingRuns& before);
    };
    bool GroupRisingRuns(std::int32_t firstRow);
    RisingRuns RisingRunsOf(std::int32_t firstRow, ItemRange range) const;
    LargeVector<std::int32_t> EntryOfEachRow(std::int32_t firstRow, std::size_t& entries);
    void SortRowsByEntry(const LargeVector<std::int32_t>& entryOfRow, std::size_t entries, std::int32_t firstRow);

    const TStringGrid& grid_;
    GridStamp stamp_;
    std::int32_t voucherCol_;
    std::int32_t firstRow_;
    LargeVector<std::uint32_t> rowStart_;  // entry k owns rows_[rowStart_[k]] up to rowStart_[k + 1]
    LargeVector<std::int32_t> rows_;
};

// known when it still describes grid, else a new grouping: the export and the checks
// after it group the rows once.
std::shared_ptr<const VoucherGroups> GroupsOf(std::shared_ptr<const VoucherGroups> known, const TStringGrid& grid,
                                              std::int32_t voucherCol, std::int32_t firstRow);
