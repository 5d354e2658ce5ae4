// Judging preview cells on demand, with a small cache per row and marking rules.
#include "import_window/cell_marks.h"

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
    if (Col == NoColumn || Row < 0 || (!date && Col != rules_.AmountCol))
        return CellFault::None;
    RowFaults& row = CachedRow(Row);
    std::optional<CellFault>& fault = date ? row.Date : row.Amount;
    if (!fault)
        fault = Judge(Col, Row);
    return *fault;
}

CellMarks::RowFaults& CellMarks::CachedRow(std::int32_t Row) const
{
    RowFaults& row = rows_[static_cast<std::size_t>(Row) % kCachedRows];
    if (row.Row != Row || row.Generation != generation_)
        row = RowFaults{Row, generation_, std::nullopt, std::nullopt};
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

// Postings mostly repeat the date before them, which is then not read again (a table of
// more dates cost more in hashing than it saved in reading). A text that does not read
// is judged again as its row, which may be one the export passes over.
std::optional<std::int32_t> FirstUnreadableDateRow(const TStringGrid& Grid, const PostingCellRules& Rules)
{
    if (Rules.DateCol == NoColumn)
        return std::nullopt;
    std::string buffer;
    std::string_view readable;
    for (std::int32_t row = Rules.FirstRow; row < Grid.RowCount(); ++row) {
        const std::string_view cell = Grid.CellView(Rules.DateCol, row);
        if (cell == readable)
            continue;
        if (ReadDateCell(cell, buffer, Rules.DateFormat, Rules.DateSep).Readable())
            readable = cell;
        else if (JudgePostingCell(Grid, Rules, Rules.DateCol, row) == CellFault::DateUnreadable)
            return row;
    }
    return std::nullopt;
}
