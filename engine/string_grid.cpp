// TStringGrid: cells read, rows appended (copied or referring to shared text), grids joined.
#include "engine/string_grid.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

// Counts up from 1 and is atomic, so grids made on different threads get different numbers and
// none matches a default GridStamp, whose Grid is 0.
std::uint64_t TStringGrid::UniqueStamp::NextGrid()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

namespace {

// Appends where each cell ends, counted from the row's start with gap bytes between the
// cells, to ends; the row's first end's index.
template <typename Ends>
std::uint32_t AppendEnds(Ends& ends, const std::vector<std::string_view>& cells, std::size_t gap)
{
    // Checked before anything is appended, because a Row keeps the index of its first end in 32
    // bits.
    if (ends.size() + cells.size() > UINT32_MAX)
        throw std::length_error("TStringGrid: more than 4 billion cells");
    const auto first = static_cast<std::uint32_t>(ends.size());
    std::size_t end = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The gap counts before every cell but the first: "ab" and "c" end at 2 and 4 with a gap
        // of 1, at 2 and 3 with none. GridRow adds the same gap back to find where a cell starts.
        end += (i == 0 ? 0 : gap) + cells[i].size();
        // In two-byte ends a value above 65,535 is cut off here; AppendCopiedRow throws such ends
        // away and writes them again as four bytes.
        ends.push_back(static_cast<typename Ends::value_type>(end));
    }
    return first;
}

// Pointers into different buffers have no dependable order under < and >, so positions are
// compared as integers.
std::uintptr_t Address(const char* at)
{
    return reinterpret_cast<std::uintptr_t>(at);
}

}  // namespace

// Rows keep the cells they have: a smaller count only hides those past it, as RowAt takes the
// lesser of the two counts.
void TStringGrid::SetColCount(std::int32_t count)
{
    colCount_ = std::max<std::int32_t>(count, 0);
    stamp_.Renew();
}

// Rows cut off leave their text and ends behind in the parts; only the row entries go.
void TStringGrid::SetRowCount(std::int32_t count)
{
    rows_.resize(static_cast<std::size_t>(std::max<std::int32_t>(count, 0)));
    stamp_.Renew();
}

void TStringGrid::Reserve(std::size_t rows, std::size_t cells, std::size_t textBytes)
{
    rows_.reserve(rows_.size() + rows);
    parts_[0].shortEnds.reserve(parts_[0].shortEnds.size() + cells);
    // Only noted here as the total size wanted; AppendCopiedRow reserves it when a row first
    // copies text.
    parts_[0].textRoom = parts_[0].text.size() + textBytes;
}

// Call this before any row refers to shared text: such rows keep offsets, not pointers, and read
// whatever text part 0 holds at the time.
void TStringGrid::ShareText(std::shared_ptr<const LargeString> text)
{
    parts_[0].shared = std::move(text);
}

std::optional<std::size_t> TStringGrid::SharedStart(const std::vector<std::string_view>& cells) const
{
    const LargeString* shared = parts_[0].shared.get();
    if (shared == nullptr || cells.empty() || cells[0].data() == nullptr)
        return std::nullopt;
    const std::uintptr_t base = Address(shared->data());
    const std::uintptr_t start = Address(cells[0].data());
    // A start right at the text's end is allowed, for a row holding one empty cell there.
    if (start < base || start > base + shared->size())
        return std::nullopt;
    std::uintptr_t next = start;
    for (std::string_view cell : cells) {
        // Each cell must begin one byte past the end of the one before. With the text at 1000,
        // cells at 1000 (4 bytes) and 1005 (2 bytes) fit, and next ends as 1008, one past the last
        // cell's end. The byte between them is not looked at.
        if (Address(cell.data()) != next)
            return std::nullopt;
        next += cell.size() + 1;
    }
    if (next - 1 > base + shared->size())
        return std::nullopt;
    return start - base;
}

void TStringGrid::AppendRow(const std::vector<std::string_view>& cells)
{
    // The two highest bits of cellCount are the LongRow and SharedRow flags, so a count has to
    // stay below the lower one.
    if (cells.size() >= SharedRow)
        throw std::length_error("TStringGrid: more than a billion cells in a row");
    if (const std::optional<std::size_t> start = SharedStart(cells))
        AppendSharedRow(cells, *start);
    else
        AppendCopiedRow(cells);
    stamp_.Renew();
}

// The row's ends are the separators' offsets and the line's length, written once in place.
void TStringGrid::AppendSplitLine(std::string_view line, const std::uint32_t* separators, std::size_t count)
{
    const std::size_t cells = count + 1;
    if (cells >= SharedRow)
        throw std::length_error("TStringGrid: more than a billion cells in a row");
    Part& own = parts_[0];
    const LargeString* shared = own.shared.get();
    if (shared == nullptr || Address(line.data()) < Address(shared->data()) ||
        Address(line.data()) + line.size() > Address(shared->data()) + shared->size()) {
        // A line outside the shared text is cut into views and goes through AppendRow, which also
        // renews the stamp.
        std::vector<std::string_view> views;
        views.reserve(cells);
        std::size_t start = 0;
        for (std::size_t i = 0; i < count; ++i) {
            views.push_back(line.substr(start, separators[i] - start));
            start = separators[i] + 1;
        }
        views.push_back(line.substr(start));
        AppendRow(views);
        return;
    }
    if (line.size() > UINT32_MAX)
        throw std::length_error("TStringGrid: row text longer than 4 GB");
    // The line's length is the largest end, so it alone decides whether all ends fit in two bytes.
    const bool isLong = line.size() > UINT16_MAX;
    const std::size_t before = isLong ? own.longEnds.size() : own.shortEnds.size();
    if (before + cells > UINT32_MAX)
        throw std::length_error("TStringGrid: more than 4 billion cells");
    // Inserted as a range: one check of the room, no value-initialising before the write.
    if (isLong) {
        // A separator's offset is the end of the cell before it: one at 4 ends cell 0 there, and
        // cell 1 starts at 5 through the gap of 1.
        own.longEnds.insert(own.longEnds.end(), separators, separators + count);
        own.longEnds.push_back(static_cast<std::uint32_t>(line.size()));
    } else {
        own.shortEnds.insert(own.shortEnds.end(), separators, separators + count);
        own.shortEnds.push_back(static_cast<std::uint16_t>(line.size()));
    }
    // Separators are not cell text: a line of nine bytes with two separators adds seven.
    own.sharedBytes += line.size() - count;
    rows_.push_back({static_cast<std::uint64_t>(line.data() - shared->data()), static_cast<std::uint32_t>(before),
                     static_cast<std::uint32_t>(cells) | SharedRow | (isLong ? LongRow : 0)});
    stamp_.Renew();
}

// The row's bytes from its first cell's start to its last cell's end decide its ends' size.
void TStringGrid::AppendSharedRow(const std::vector<std::string_view>& cells, std::size_t start)
{
    Part& own = parts_[0];
    // Includes the separators, since the ends are counted across them.
    const std::size_t span = static_cast<std::size_t>(cells.back().data() + cells.back().size() - cells[0].data());
    if (span > UINT32_MAX)
        throw std::length_error("TStringGrid: row text longer than 4 GB");
    const bool isLong = span > UINT16_MAX;
    const std::uint32_t firstCell = isLong ? AppendEnds(own.longEnds, cells, 1) : AppendEnds(own.shortEnds, cells, 1);
    for (std::string_view cell : cells)
        own.sharedBytes += cell.size();
    rows_.push_back({start, firstCell, static_cast<std::uint32_t>(cells.size()) | SharedRow | (isLong ? LongRow : 0)});
}

// Nearly every row is short: its text and two-byte ends are appended in one pass, and
// only a row that turns out long has its ends written again as four bytes.
void TStringGrid::AppendCopiedRow(const std::vector<std::string_view>& cells)
{
    Part& own = parts_[0];
    if (own.text.capacity() < own.textRoom)
        own.text.reserve(own.textRoom);
    // Remembered so that a row refused for its length can be taken out of the text again.
    const std::size_t textStart = own.text.size();
    std::uint32_t firstCell = AppendEnds(own.shortEnds, cells, 0);
    std::uint64_t bytes = 0;
    for (std::string_view cell : cells) {
        bytes += cell.size();
        own.text.append(cell);
    }
    const bool isLong = bytes > UINT16_MAX;
    if (isLong) {
        // Removes the two-byte ends before either outcome, so neither a long row nor a refused one
        // leaves any behind.
        own.shortEnds.resize(firstCell);
        if (bytes > UINT32_MAX) {
            own.text.resize(textStart);
            throw std::length_error("TStringGrid: row text longer than 4 GB");
        }
        firstCell = AppendEnds(own.longEnds, cells, 0);
    }
    rows_.push_back({textStart, firstCell, static_cast<std::uint32_t>(cells.size()) | (isLong ? LongRow : 0)});
}

// Copies the row, with the one cell changed, to the end of the buffers; the old copy
// stays unused. Writing single cells is rare (the engine fills whole rows).
void TStringGrid::RewriteRow(std::int32_t row, std::int32_t col, std::string_view text)
{
    const Row& old = rows_[static_cast<std::size_t>(row)];
    // A column past the row's last cell lengthens the row, and the cells in between stay empty.
    // The texts are copied into strings first because appending may move the buffers they lie in,
    // and text itself may be a view of this grid.
    std::vector<std::string> cells(std::max<std::size_t>(CellsOf(old), static_cast<std::size_t>(col) + 1));
    for (std::uint32_t i = 0; i < CellsOf(old); ++i)
        cells[i] = Cells(static_cast<std::int32_t>(i), row);
    cells[static_cast<std::size_t>(col)] = text;
    std::vector<std::string_view> views(cells.begin(), cells.end());
    AppendRow(views);
    // The rewritten row was appended last; its entry replaces the old one, and the spare at the
    // end goes. From AppendRow on, old may refer to moved memory and must not be read.
    rows_[static_cast<std::size_t>(row)] = rows_.back();
    rows_.pop_back();
}

void TStringGrid::SetCell(std::int32_t col, std::int32_t row, std::string_view text)
{
    // Writing outside the grid throws, whereas reading there gives an empty cell.
    if (col < 0 || row < 0 || col >= colCount_ || row >= RowCount())
        throw std::out_of_range("TStringGrid: cell outside the grid");
    RewriteRow(row, col, text);
}

void TStringGrid::Assign(TStringGrid&& other) noexcept
{
    colCount_ = other.colCount_;
    rows_ = std::move(other.rows_);
    parts_ = std::move(other.parts_);
    // Leaves other as a new grid is, with one column and one empty row, so it can be filled again.
    other.colCount_ = 1;
    other.rows_.assign(1, Row{});
    other.parts_.assign(1, Part{});
    // Both contents changed, and stamps are not handed over with them, so each grid renews its
    // own.
    stamp_.Renew();
    other.stamp_.Renew();
}

void TStringGrid::AppendRows(TStringGrid&& other)
{
    const std::uint64_t firstPart = parts_.size();
    // The part number has the top eight bits of textStart, which allows 256 parts in one grid.
    if (firstPart + other.parts_.size() > (std::uint64_t{1} << (64 - PartShift)))
        throw std::length_error("TStringGrid: too many joined parts");
    rows_.reserve(rows_.size() + other.rows_.size());
    for (Row row : other.rows_) {
        // Renumbers the row's part and leaves its offset alone: joined to a grid of one part,
        // other's part 0 becomes part 1. The parts must therefore be added in their old order.
        row.textStart += firstPart << PartShift;
        rows_.push_back(row);
    }
    for (Part& part : other.parts_)
        parts_.push_back(std::move(part));
    colCount_ = std::max(colCount_, other.colCount_);
    stamp_.Renew();
    // Its parts have been moved away while its rows still point into them, so other is reset to a
    // new grid's state.
    other.Assign(TStringGrid{});
}

std::size_t TStringGrid::TextBytes() const
{
    // Text left unused by rewritten or removed rows is counted too, which makes the sum an upper
    // bound.
    std::size_t bytes = 0;
    for (const Part& part : parts_)
        bytes += part.text.size() + part.sharedBytes;
    return bytes;
}
