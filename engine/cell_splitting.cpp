// CellList and SplitCells: a line cut into its cells, as views wherever a cell needs no copy.
#include "engine/cell_splitting.h"

#include <algorithm>

void CellList::Clear(std::size_t lineLength)
{
    views_.clear();
    made_.clear();
    made_.reserve(lineLength);
}

void CellList::DropLastMadeChar()
{
    if (made_.size() > madeStart_)
        made_.pop_back();
}

namespace {

// Reads a quoted cell whose opening quote is at line[i]; returns the index after
// its closing quote, or the line's end when it has none (the cell then loses its
// last character).
std::size_t ReadQuotedCell(std::string_view line, std::size_t i, char quote, CellList& cells)
{
    cells.StartMadeCell();
    for (std::size_t j = i + 1; j < line.size(); ++j) {
        if (line[j] != quote) {
            cells.AppendToMadeCell(line[j]);
            continue;
        }
        if (j + 1 < line.size() && line[j + 1] == quote) {
            cells.AppendToMadeCell(quote);
            ++j;
            continue;
        }
        cells.EndMadeCell();
        return j + 1;
    }
    cells.DropLastMadeChar();
    cells.EndMadeCell();
    return line.size();
}

std::size_t ReadPlainCell(std::string_view line, std::size_t i, char separator, CellList& cells)
{
    const std::size_t end = std::min(line.find(separator, i), line.size());
    cells.AddView(line.substr(i, end - i));
    return end;
}

}  // namespace

void SplitCells(std::string_view line, char separator, char quote, CellList& cells)
{
    cells.Clear(line.size());
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (i < n) {
        if (quote != 0 && line[i] == quote) {
            i = ReadQuotedCell(line, i, quote, cells);
            if (i < n && line[i] != separator)
                i = ReadPlainCell(line, i, separator, cells);
        } else {
            i = ReadPlainCell(line, i, separator, cells);
        }
        if (i < n) {
            if (i == n - 1)
                cells.AddView(line.substr(n));  // empty, but in the line, so a grid can refer to it there
            ++i;
        }
    }
}
