// Judging preview cells on demand, with a small cache per row and marking rules.
#include "import_window/cell_marks.h"

#include "engine/parallel_ranges.h"

#include <vector>

bool CellMarks::SetRules(const PostingCellRules& Rules)
{
    if (Rules == rules_)
        return false;
    rules_ = Rules;
    ++generation_;
    return true;
}

CellFault CellMarks::FaultOf(std::int32_t Col, std::int32_t Row) const
{
    const bool date = Col == rules_.DateCol;
    if (Col == NoColumn || Row < 0 || (!date && !rules_.Amounts.Reads(Col)))
        return CellFault::None;
    RowFaults& row = CachedRow(Row);
    const bool credit = Col == rules_.Amounts.Credit && rules_.Amounts.DebitAndCredit();
    std::optional<CellFault>& fault = date ? row.Date : credit ? row.Credit : row.Amount;
    if (!fault)
        fault = Judge(Col, Row);
    return *fault;
}

CellMarks::RowFaults& CellMarks::CachedRow(std::int32_t Row) const
{
    RowFaults& row = rows_[static_cast<std::size_t>(Row) % kCachedRows];
    if (row.Row != Row || row.Generation != generation_)
        row = RowFaults{Row, generation_, std::nullopt, std::nullopt, std::nullopt};
    return row;
}

// Painting must go on: a cell that cannot be judged (out of memory) is not marked.
CellFault CellMarks::Judge(std::int32_t Col, std::int32_t Row) const
{
    try {
        return JudgePostingCell(grid_, rules_, Col, Row);
    } catch (...) {
        return CellFault::None;
    }
}

namespace {

// Below this, a range costs more in starting a thread than it saves.
constexpr std::size_t kMinRowsPerRange = 50'000;

// Postings mostly repeat the date before them, which is then not read again (a table of
// more dates cost more in hashing than it saved in reading). A text that does not read
// is judged again as its row, which may be one the export passes over.
std::optional<std::int32_t> FirstUnreadableIn(const TStringGrid& grid, const PostingCellRules& rules, ItemRange rows)
{
    std::string buffer;
    std::string_view readable;
    for (auto row = static_cast<std::int32_t>(rows.Begin); row < static_cast<std::int32_t>(rows.End); ++row) {
        const std::string_view cell = grid.CellView(rules.DateCol, row);
        if (cell == readable)
            continue;
        if (ReadDateCell(cell, buffer, rules.DateFormat, rules.DateSep).Readable())
            readable = cell;
        else if (JudgePostingCell(grid, rules, rules.DateCol, row) == CellFault::DateUnreadable)
            return row;
    }
    return std::nullopt;
}

}  // namespace

// The rows are read in ranges on several threads, as the export reads them; the first
// range with an unreadable date holds the first one.
std::optional<std::int32_t> FirstUnreadableDateRow(const TStringGrid& Grid, const PostingCellRules& Rules)
{
    if (Rules.DateCol == NoColumn || Rules.FirstRow >= Grid.RowCount())
        return std::nullopt;
    const auto first = static_cast<std::size_t>(Rules.FirstRow);
    std::vector<ItemRange> ranges =
        SplitIntoRanges(static_cast<std::size_t>(Grid.RowCount()) - first, kMinRowsPerRange);
    for (ItemRange& range : ranges)
        range = {range.Begin + first, range.End + first};
    std::vector<std::optional<std::int32_t>> found(ranges.size());
    RunRanges(ranges, [&](std::size_t i, ItemRange rows) { found[i] = FirstUnreadableIn(Grid, Rules, rows); });
    for (const std::optional<std::int32_t>& row : found)
        if (row)
            return row;
    return std::nullopt;
}
