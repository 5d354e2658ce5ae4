#include "engine/amounts.h"
#include "engine/cell_splitting.h"
#include "engine/talloxrec.h"

#include <algorithm>

namespace {

// Lines with 3 or fewer characters besides separators and blanks carry no posting.
bool HasContent(std::string_view line, char separator)
{
    const auto noise = std::count_if(line.begin(), line.end(),
                                     [separator](char c) { return c == separator || c == ' '; });
    return static_cast<std::ptrdiff_t>(line.size()) - noise > 3;
}

// Scratch buffers reused for every line.
struct LineWork {
    CellList cells;
    std::vector<std::string_view> views;
    std::string joined;
    std::string firstFieldLine;
};

// A whole-number first field loses its blanks, "+" sign and leading zeros: the line is
// rejoined, the field rewritten in the joined text, and the result split again.
void NormalizeFirstField(const TALLOXRec& rec, LineWork& work)
{
    JoinCells(work.cells, rec.Separator, rec.QuoteChar, work.joined);
    const std::size_t p = work.joined.find(';');
    if (p == std::string::npos || p == 0 || p + 1 >= work.joined.size())
        return;
    work.firstFieldLine = work.joined;
    const std::string field = TALLOXRec::SplitFirstField(work.firstFieldLine);
    if (!ReadsAsInt32(field))
        return;
    const std::string normalized = NormalizeAmount(field);
    if (normalized.size() <= 2)
        return;
    std::string& rewritten = work.firstFieldLine;
    const std::size_t at = rewritten.find(field);
    if (at != std::string::npos)
        rewritten.replace(at, field.size(), normalized);
    if (rewritten != work.joined)
        SplitCells(rewritten, rec.Separator, rec.QuoteChar, work.cells);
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
            SplitCells((*PostingLines)[i], Separator, QuoteChar, work.cells);
            NormalizeFirstField(*this, work);
            const auto width = static_cast<std::int32_t>(work.cells.size()) + 1;
            if (width > working.ColCount())
                working.SetColCount(width);
            work.cells.ViewsInto(work.views);
            working.AppendRow(work.views);
        }
    }
    ColumnCount = working.ColCount();
    Grid.Assign(std::move(working));
}
