// TStringGrid: the table of text cells the postings file is split into.
#pragma once

#include "text/large_buffer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Which grid, and which state of it (see TStringGrid::Stamp).
struct GridStamp {
    std::uint64_t Grid = 0;
    std::uint64_t Change = 0;
    bool operator==(const GridStamp&) const = default;
};

// The cells of one grid row, found once, so that reading several of them looks the row
// up only once. Cells past the row's last, and columns outside the grid, read empty.
// Valid until the grid is next changed.
class GridRow {
public:
    std::string_view Cell(std::int32_t col) const
    {
        const auto index = static_cast<std::uint32_t>(col);  // -1 becomes far too large
        if (index >= count_)
            return {};
        return longEnds_ ? CellIn(longEnds_, index) : CellIn(shortEnds_, index);
    }

private:
    friend class TStringGrid;
    // One test of which ends the row has, not one for each end read.
    template <typename End>
    std::string_view CellIn(const End* ends, std::uint32_t index) const
    {
        const std::uint32_t end = ends[index];
        const std::uint32_t start = index == 0 ? 0 : ends[index - 1] + gap_;
        return {text_ + start, end - start};
    }

    const char* text_ = nullptr;
    const std::uint16_t* shortEnds_ = nullptr;  // of a row with at most 65,535 bytes of text
    const std::uint32_t* longEnds_ = nullptr;   // of the others
    std::uint32_t count_ = 0;
    std::uint32_t gap_ = 0;  // bytes between one cell's end and the next one's start
};

// A ColCount x RowCount table of text cells addressed (column, row) from (0, 0).
// Cells never written, and cells outside the grid (column -1 included), read empty.
// Cell text lives in a few buffers and each cell is a 2- or 4-byte reference into them,
// so a million-row postings file costs no heap allocation per cell. A grid filled from a
// file's lines shares the file's bytes: a row whose cells are the line's pieces between
// single separators refers to them there, and only other rows (quoted cells, rewritten
// fields) copy their text.
class TStringGrid {
public:
    std::int32_t ColCount() const { return colCount_; }
    std::int32_t RowCount() const { return static_cast<std::int32_t>(rows_.size()); }
    void SetColCount(std::int32_t count);
    void SetRowCount(std::int32_t count);

    // Valid until the grid is next changed.
    std::string_view CellView(std::int32_t col, std::int32_t row) const { return RowAt(row).Cell(col); }
    // A row outside the grid has no cells.
    GridRow RowAt(std::int32_t row) const;
    std::string Cells(std::int32_t col, std::int32_t row) const { return std::string(CellView(col, row)); }
    void SetCell(std::int32_t col, std::int32_t row, std::string_view text);

    // Adds one row below the last, holding cells[i] in column i. Cells that lie in the
    // shared text one byte apart are referred to there, not copied.
    void AppendRow(const std::vector<std::string_view>& cells);
    // Adds one row below the last whose cells are line's pieces between the separators
    // at separators[0 .. count) (offsets in line, ascending; line not empty): the cells
    // AppendRow would be given for them, without making them. A line in the shared
    // text is referred to there.
    void AppendSplitLine(std::string_view line, const std::uint32_t* separators, std::size_t count);
    // The text that rows appended from now on may refer to instead of copying it; the
    // grid keeps it alive.
    void ShareText(std::shared_ptr<const LargeString> text);
    // Room for rows, cells and text bytes still to be appended, to grow without copying.
    // The text's room is taken only once a row copies text: a grid whose rows all refer
    // to shared text touches no page of it.
    void Reserve(std::size_t rows, std::size_t cells, std::size_t textBytes);
    // Replaces the whole content (size and cells) by other's.
    void Assign(TStringGrid&& other) noexcept;
    // Adds other's rows below the last, taking its cell text over without copying it;
    // the grid gets at least other's columns. Grids filled in parts are joined so.
    void AppendRows(TStringGrid&& other);

    // Bytes of cell text held, an upper bound for anything built from the cells.
    std::size_t TextBytes() const;

    // Differs after every change and between any two grids, so that what was worked
    // out from a grid can tell whether it still holds.
    GridStamp Stamp() const { return stamp_.Value(); }

private:
    // A number of its own for every grid (a copy or a moved grid gets a new one too)
    // and a count of its changes.
    class UniqueStamp {
    public:
        UniqueStamp() : stamp_{NextGrid(), 0} {}
        UniqueStamp(const UniqueStamp&) : stamp_{NextGrid(), 0} {}
        UniqueStamp& operator=(const UniqueStamp&)
        {
            stamp_ = {NextGrid(), 0};
            return *this;
        }
        void Renew() { ++stamp_.Change; }
        GridStamp Value() const { return stamp_; }

    private:
        static std::uint64_t NextGrid();
        GridStamp stamp_;
    };

    // Cell text and cell ends. Part 0 is the grid's own, which AppendRow extends; the
    // others were taken over from joined grids.
    struct Part {
        LargeString text;
        std::shared_ptr<const LargeString> shared;  // text that SharedRow rows refer to
        std::size_t sharedBytes = 0;                // their cells' bytes
        std::size_t textRoom = 0;                   // text's room to take on the first copy
        LargeVector<std::uint16_t> shortEnds;       // of rows with at most 65,535 bytes of text
        LargeVector<std::uint32_t> longEnds;        // of the other rows
    };
    // A row's cells lie back to back in its part's text from textStart; the part's
    // shortEnds or longEnds hold where each ends, counted from textStart. A SharedRow's
    // cells lie in the part's shared text instead, each one byte after the one before
    // (the separator between them). Twelve bytes
    // a cell would double the grid's size; two bytes for almost every row keep a million
    // rows of six cells 12 MB smaller than four.
    struct Row {
        std::uint64_t textStart = 0;  // the part's number in the top byte
        std::uint32_t firstCell = 0;  // index of its first end in the part's ends
        std::uint32_t cellCount = 0;  // LongRow set for a row whose ends are longEnds
    };
    static constexpr int PartShift = 56;
    static constexpr std::uint64_t OffsetMask = (std::uint64_t{1} << PartShift) - 1;
    static constexpr std::uint32_t LongRow = std::uint32_t{1} << 31;
    static constexpr std::uint32_t SharedRow = std::uint32_t{1} << 30;
    static std::uint32_t CellsOf(const Row& row) { return row.cellCount & ~(LongRow | SharedRow); }
    const Part& PartOf(const Row& row) const
    {
        return parts_[static_cast<std::size_t>(row.textStart >> PartShift)];
    }
    void RewriteRow(std::int32_t row, std::int32_t col, std::string_view text);
    // Where in the shared text of part 0 the cells lie one byte apart; nullopt otherwise.
    std::optional<std::size_t> SharedStart(const std::vector<std::string_view>& cells) const;
    void AppendCopiedRow(const std::vector<std::string_view>& cells);
    void AppendSharedRow(const std::vector<std::string_view>& cells, std::size_t start);

    std::int32_t colCount_ = 1;
    LargeVector<Row> rows_ = LargeVector<Row>(1);
    std::vector<Part> parts_ = std::vector<Part>(1);
    UniqueStamp stamp_;
};

// Inline: the export reads every row through it, and most of its work folds away there.
inline GridRow TStringGrid::RowAt(std::int32_t row) const
{
    GridRow cells;
    if (row < 0 || row >= RowCount())
        return cells;
    const Row& r = rows_[static_cast<std::size_t>(row)];
    const Part& part = PartOf(r);
    const bool shared = (r.cellCount & SharedRow) != 0;
    cells.text_ = (shared ? part.shared->data() : part.text.data()) + (r.textStart & OffsetMask);
    if ((r.cellCount & LongRow) != 0)
        cells.longEnds_ = part.longEnds.data() + r.firstCell;
    else
        cells.shortEnds_ = part.shortEnds.data() + r.firstCell;
    cells.count_ = std::min(CellsOf(r), static_cast<std::uint32_t>(colCount_));
    cells.gap_ = shared ? 1 : 0;
    return cells;
}
