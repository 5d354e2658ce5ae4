#include "engine/string_grid.h"

#include <algorithm>
#include <stdexcept>

void TStringGrid::SetColCount(std::int32_t count)
{
    colCount_ = std::max<std::int32_t>(count, 0);
}

void TStringGrid::SetRowCount(std::int32_t count)
{
    rows_.resize(static_cast<std::size_t>(std::max<std::int32_t>(count, 0)));
}

std::string_view TStringGrid::CellView(std::int32_t col, std::int32_t row) const
{
    if (col < 0 || row < 0 || col >= colCount_ || row >= RowCount())
        return {};
    const Row& r = rows_[static_cast<std::size_t>(row)];
    const auto index = static_cast<std::uint32_t>(col);
    if (index >= r.cellCount)
        return {};
    const std::uint32_t start = index == 0 ? 0 : cellEnds_[r.firstCell + index - 1];
    return {text_.data() + r.textStart + start, cellEnds_[r.firstCell + index] - start};
}

void TStringGrid::Reserve(std::size_t rows, std::size_t cells, std::size_t textBytes)
{
    rows_.reserve(rows_.size() + rows);
    cellEnds_.reserve(cellEnds_.size() + cells);
    text_.reserve(text_.size() + textBytes);
}

void TStringGrid::AppendRow(const std::vector<std::string_view>& cells)
{
    if (cellEnds_.size() + cells.size() > UINT32_MAX)
        throw std::length_error("TStringGrid: more than 4 billion cells");
    const Row row{text_.size(), static_cast<std::uint32_t>(cellEnds_.size()), static_cast<std::uint32_t>(cells.size())};
    std::uint64_t end = 0;
    for (std::string_view cell : cells) {
        end += cell.size();
        if (end > UINT32_MAX)
            throw std::length_error("TStringGrid: row text longer than 4 GB");
        cellEnds_.push_back(static_cast<std::uint32_t>(end));
        text_.append(cell);
    }
    rows_.push_back(row);
}

// Copies the row, with the one cell changed, to the end of the buffers; the old copy
// stays unused. Writing single cells is rare (the engine fills whole rows).
void TStringGrid::RewriteRow(std::int32_t row, std::int32_t col, std::string_view text)
{
    const Row& old = rows_[static_cast<std::size_t>(row)];
    std::vector<std::string> cells(std::max<std::size_t>(old.cellCount, static_cast<std::size_t>(col) + 1));
    for (std::uint32_t i = 0; i < old.cellCount; ++i)
        cells[i] = Cells(static_cast<std::int32_t>(i), row);
    cells[static_cast<std::size_t>(col)] = text;
    std::vector<std::string_view> views(cells.begin(), cells.end());
    AppendRow(views);
    rows_[static_cast<std::size_t>(row)] = rows_.back();
    rows_.pop_back();
}

void TStringGrid::SetCell(std::int32_t col, std::int32_t row, std::string_view text)
{
    if (col < 0 || row < 0 || col >= colCount_ || row >= RowCount())
        throw std::out_of_range("TStringGrid: cell outside the grid");
    RewriteRow(row, col, text);
}

void TStringGrid::Assign(TStringGrid&& other) noexcept
{
    colCount_ = other.colCount_;
    rows_ = std::move(other.rows_);
    cellEnds_ = std::move(other.cellEnds_);
    text_ = std::move(other.text_);
    other.colCount_ = 1;
    other.rows_.assign(1, Row{});
    other.cellEnds_.clear();
    other.text_.clear();
}
