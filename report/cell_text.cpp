// Cells cut short for messages, so a person reads a line, not a megabyte.
#include "report/cell_text.h"

#include "engine/talloxrec.h"
#include "text/codepage.h"

// Shortens the cell quoted at the start of an error message and turns the line into UTF-8.
// ExportErrorLine has WithShortQuotedCell find the cell and ShortCell cut it, and converts last:
// in Windows-1252 a byte is a character, so the cut cannot split one.
std::string ShortCell(std::string_view cell)
{
    if (cell.size() <= ShownCellLength)
        return std::string(cell);
    std::string shown(cell.substr(0, ShownCellLength));
    shown += '\x85';
    return shown;
}

std::string WithShortQuotedCell(std::string_view message)
{
    const std::size_t close = message.rfind('\'');
    // A close of 0 means the opening quote is the only one, so there is no cell to cut.
    if (message.empty() || message.front() != '\'' || close == 0 || close == std::string_view::npos)
        return std::string(message);
    // In "'abc' is bad" close is 4: substr(1, 3) is the cell, and substr(4) brings the closing
    // quote along.
    return '\'' + ShortCell(message.substr(1, close - 1)) + std::string(message.substr(close));
}

std::string ExportErrorLine(const Exception& error)
{
    return Windows1252ToUtf8(ExportErrorText(Exception(WithShortQuotedCell(error.Message()), error.ClassName())));
}
