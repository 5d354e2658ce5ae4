#include "engine/string_grid.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

std::uint64_t TStringGrid::UniqueStamp::NextGrid()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void TStringGrid::SetColCount(std::int32_t count)
{
    colCount_ = std::max<std::int32_t>(count, 0);
    stamp_.Renew();
}

void TStringGrid::SetRowCount(std::int32_t count)
{
    rows_.resize(static_cast<std::size_t>(std::max<std::int32_t>(count, 0)));
    stamp_.Renew();
}

const TStringGrid::Part& TStringGrid::PartOf(const Row& row) const
{
    return parts_[static_cast<std::size_t>(row.textStart >> PartShift)];
}

std::string_view TStringGrid::CellView(std::int32_t col, std::int32_t row) const
{
    if (col < 0 || row < 0 || col >= colCount_ || row >= RowCount())
        return {};
    const Row& r = rows_[static_cast<std::size_t>(row)];
    const auto index = static_cast<std::uint32_t>(col);
    if (index >= r.cellCount)
        return {};
    const Part& part = PartOf(r);
    const std::uint32_t start = index == 0 ? 0 : part.cellEnds[r.firstCell + index - 1];
    return {part.text.data() + (r.textStart & OffsetMask) + start, part.cellEnds[r.firstCell + index] - start};
}

void TStringGrid::Reserve(std::size_t rows, std::size_t cells, std::size_t textBytes)
{
    rows_.reserve(rows_.size() + rows);
    parts_[0].cellEnds.reserve(parts_[0].cellEnds.size() + cells);
    parts_[0].text.reserve(parts_[0].text.size() + textBytes);
}

void TStringGrid::AppendRow(const std::vector<std::string_view>& cells)
{
    Part& own = parts_[0];
    if (own.cellEnds.size() + cells.size() > UINT32_MAX)
        throw std::length_error("TStringGrid: more than 4 billion cells");
    const Row row{own.text.size(), static_cast<std::uint32_t>(own.cellEnds.size()),
                  static_cast<std::uint32_t>(cells.size())};
    std::uint64_t end = 0;
    for (std::string_view cell : cells) {
        end += cell.size();
        if (end > UINT32_MAX)
            throw std::length_error("TStringGrid: row text longer than 4 GB");
        own.cellEnds.push_back(static_cast<std::uint32_t>(end));
        own.text.append(cell);
    }
    rows_.push_back(row);
    stamp_.Renew();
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
    parts_ = std::move(other.parts_);
    other.colCount_ = 1;
    other.rows_.assign(1, Row{});
    other.parts_.assign(1, Part{});
    stamp_.Renew();
    other.stamp_.Renew();
}

void TStringGrid::AppendRows(TStringGrid&& other)
{
    const std::uint64_t firstPart = parts_.size();
    if (firstPart + other.parts_.size() > (std::uint64_t{1} << (64 - PartShift)))
        throw std::length_error("TStringGrid: too many joined parts");
    rows_.reserve(rows_.size() + other.rows_.size());
    for (Row row : other.rows_) {
        row.textStart += firstPart << PartShift;
        rows_.push_back(row);
    }
    for (Part& part : other.parts_)
        parts_.push_back(std::move(part));
    colCount_ = std::max(colCount_, other.colCount_);
    stamp_.Renew();
    other.Assign(TStringGrid{});
}

std::size_t TStringGrid::TextBytes() const
{
    std::size_t bytes = 0;
    for (const Part& part : parts_)
        bytes += part.text.size();
    return bytes;
}
