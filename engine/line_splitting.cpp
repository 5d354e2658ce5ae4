// TALLOXRec's SplitLine, JoinLine and SplitFirstField: a line of the postings file as cells and back.
#include "engine/cell_splitting.h"
#include "engine/talloxrec.h"

std::vector<std::string> TALLOXRec::SplitLine(std::string_view Line) const
{
    CellList cells;
    SplitCells(Line, Separator, QuoteChar, cells);
    std::vector<std::string> result;
    result.reserve(cells.size());
    // Each cell becomes a string of its own, so the result outlives Line.
    for (std::size_t i = 0; i < cells.size(); ++i)
        result.emplace_back(cells[i]);
    return result;
}

std::string TALLOXRec::JoinLine(const std::vector<std::string>& Cells) const
{
    std::string joined;
    JoinCells(Cells, Separator, QuoteChar, joined);
    return joined;
}

// Line is changed in place but keeps its length, so positions found earlier stay valid.
std::string TALLOXRec::SplitFirstField(std::string& Line)
{
    const std::size_t p = Line.find(';');
    const std::size_t q = Line.find('"');
    // With no quote before the first ";", Line stays as it is; without any ";" the result is
    // empty.
    if (q == std::string::npos || p == std::string::npos || q >= p)
        return Line.substr(0, p == std::string::npos ? 0 : p);
    Line[q] = ' ';
    const std::size_t q2 = Line.find('"', q + 1);
    if (q2 == std::string::npos)
        return Line.substr(0, p - q - 1);
    Line[q2] = ' ';
    std::string field = Line.substr(q + 1, q2 - q - 1);
    // The field was copied above and keeps its ";". For "a;b";c with its quotes, p is 2 and q2 is
    // 4: the field is a;b, and Line's inner ";" becomes "@".
    for (std::size_t at = p; at != std::string::npos && at < q2; at = Line.find(';', at + 1))
        Line[at] = '@';
    return field;
}
