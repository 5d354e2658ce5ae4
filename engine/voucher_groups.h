#pragma once

#include "engine/string_grid.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The rows of a grid from firstRow on, grouped by their voucher cell in one pass, so
// the export need not scan the whole grid once per voucher. Entries are the distinct
// non-empty cell texts in order of first appearance (byte-exact; a cell of blanks is
// not empty), then one empty entry for the rows whose cell is empty. Every entry keeps
// its rows in row order. The texts point into the grid, which must not change meanwhile.
class VoucherGroups {
public:
    VoucherGroups(const TStringGrid& grid, std::int32_t voucherCol, std::int32_t firstRow);

    std::size_t Count() const { return numbers_.size(); }
    std::string_view Number(std::size_t entry) const { return numbers_[entry]; }
    std::span<const std::int32_t> Rows(std::size_t entry) const;

private:
    std::vector<std::int32_t> EntryOfEachRow(const TStringGrid& grid, std::int32_t voucherCol, std::int32_t firstRow);
    void SortRowsByEntry(const std::vector<std::int32_t>& entryOfRow, std::int32_t firstRow);

    std::vector<std::string_view> numbers_;
    std::vector<std::size_t> rowStart_;  // entry k owns rows_[rowStart_[k]] up to rowStart_[k + 1]
    std::vector<std::int32_t> rows_;
};
