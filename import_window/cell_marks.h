// Which preview cells the export will fail on: judged only when the view asks for a
// cell, and remembered per row until the marking rules or the grid change, so a
// refresh costs nothing however long the file is.
#pragma once

#include "engine/posting_cells.h"
#include "engine/string_grid.h"

#include <array>
#include <cstdint>
#include <optional>

// The first grid row whose date cell the export would stop at, judged as the marks
// judge it; nullopt when every date reads. One column, read until the first bad cell.
std::optional<std::int32_t> FirstUnreadableDateRow(const TStringGrid& Grid, const PostingCellRules& Rules);

class CellMarks {
public:
    explicit CellMarks(const TStringGrid& Grid) : grid_(Grid) {}

    // False when Rules are the ones in use, so the marks stay as they are.
    bool SetRules(const PostingCellRules& Rules);
    const PostingCellRules& Rules() const { return rules_; }
    // The grid was filled again.
    void GridRefilled() { ++generation_; }
    // Grid cell (Col, Row); never throws.
    CellFault FaultOf(std::int32_t Col, std::int32_t Row) const;

private:
    // The faults of one row's date and amount cells, judged under one generation.
    struct RowFaults {
        std::int32_t Row = -1;
        std::uint64_t Generation = 0;
        std::optional<CellFault> Date;
        std::optional<CellFault> Amount;  // the amount or the debit cell
        std::optional<CellFault> Credit;
    };
    // More rows than any window shows at once; rows further apart share a slot.
    static constexpr std::size_t kCachedRows = 256;

    RowFaults& CachedRow(std::int32_t Row) const;
    CellFault Judge(std::int32_t Col, std::int32_t Row) const;

    const TStringGrid& grid_;
    PostingCellRules rules_;
    std::uint64_t generation_ = 1;  // 0: a slot never filled
    mutable std::array<RowFaults, kCachedRows> rows_{};
};
