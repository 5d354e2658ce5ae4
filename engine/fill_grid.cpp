#include "engine/amounts.h"
#include "engine/cell_splitting.h"
#include "engine/number_reading.h"
#include "engine/talloxrec.h"

#include <algorithm>

namespace {

// Lines with 3 or fewer characters besides separators and blanks carry no posting;
// the scan stops at the fourth other character, so a real line costs a few bytes.
bool HasContent(std::string_view line, char separator)
{
    int others = 0;
    for (char c : line)
        if (c != separator && c != ' ' && ++others > 3)
            return true;
    return false;
}

// Scratch buffers reused for every line.
struct LineWork {
    CellList cells;
    std::string joined;
    std::string firstFieldLine;
    std::string firstField;
    std::string rewritten;
};

// The cells joined again. A line without quote characters joins back to itself,
// which spares the copy for almost every line of a real file.
std::string_view JoinedLine(const TALLOXRec& rec, std::string_view line, LineWork& work)
{
    if (rec.QuoteChar == 0 || line.find(rec.QuoteChar) == std::string_view::npos)
        return line;
    JoinCells(work.cells, rec.Separator, rec.QuoteChar, work.joined);
    return work.joined;
}

// A whole-number first field loses its blanks, "+" sign and leading zeros: the field
// is rewritten in the joined line, and a changed line is split again.
void NormalizeFirstField(const TALLOXRec& rec, std::string_view line, LineWork& work)
{
    const std::string_view joined = JoinedLine(rec, line, work);
    const std::size_t p = joined.find(';');
    if (p == std::string_view::npos || p == 0 || p + 1 >= joined.size())
        return;
    std::string_view base = joined;
    std::string_view field = joined.substr(0, p);
    const std::size_t q = joined.find('"');
    if (q != std::string_view::npos && q < p) {  // SplitFirstField changes the line only here
        work.firstFieldLine = joined;
        work.firstField = TALLOXRec::SplitFirstField(work.firstFieldLine);
        base = work.firstFieldLine;
        field = work.firstField;
    }
    if (!ReadWholeNumber(field))
        return;
    const std::string normalized = NormalizeAmount(field);
    if (normalized.size() <= 2)
        return;
    work.rewritten = base;
    const std::size_t at = base.find(field);
    if (at != std::string_view::npos)
        work.rewritten.replace(at, field.size(), normalized);
    if (work.rewritten != joined)
        SplitCells(work.rewritten, rec.Separator, rec.QuoteChar, work.cells);
}

}  // namespace

void TALLOXRec::FillGrid(TStringGrid& Grid)
{
    TStringGrid working;
    if (PostingLines) {
        PostingLines->KeepIf([this](std::string_view line) { return HasContent(line, Separator); });
        LineWork work;
        const auto lines = static_cast<std::size_t>(PostingLines->Count());
        working.Reserve(lines, lines * 8, PostingLines->TextBytes());
        for (std::int32_t i = 0; i < PostingLines->Count(); ++i) {
            const std::string_view line = (*PostingLines)[i];
            SplitCells(line, Separator, QuoteChar, work.cells);
            NormalizeFirstField(*this, line, work);
            const auto width = static_cast<std::int32_t>(work.cells.size()) + 1;
            if (width > working.ColCount())
                working.SetColCount(width);
            working.AppendRow(work.cells.Views());
        }
    }
    ColumnCount = working.ColCount();
    Grid.Assign(std::move(working));
}
