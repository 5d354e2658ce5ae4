// The report of the settings a conversion used.
#include "report/settings_report.h"

#include "engine/column_role_table.h"
#include "text/codepage.h"

namespace {

// Gives words to the characters that would not show on a terminal, and takes a zero character as
// none set. Others are converted, since a single Windows-1252 byte above 0x7F is not valid UTF-8.
std::string CharName(char c)
{
    if (c == '\t')
        return "TAB";
    if (c == ' ')
        return "blank";
    if (c == '\0')
        return "none";
    return Windows1252ToUtf8(std::string(1, c));
}

// Column 0 is a real column, so only NoColumn means that the role is not used.
void ReportColumn(std::ostream& out, const char* role, std::int32_t column)
{
    out << role << " column: ";
    if (column == NoColumn)
        out << "none\n";
    else
        out << column << '\n';
}

}  // namespace

void ReportSettings(const TALLOXRec& converter, std::ostream& out)
{
    out << "separator: " << CharName(converter.Separator) << '\n';
    out << "quote: " << CharName(converter.QuoteChar) << '\n';
    out << "heading line: " << (converter.HeaderRow ? "yes" : "no") << '\n';
    // Each listed role gets a line, used or not; its table entry holds both the name and the
    // member that stores the column.
    for (const ColumnRole role : kListedRoles)
        ReportColumn(out, RoleEntry(role).Name, converter.*RoleEntry(role).Column);
    out << "date format: " << Windows1252ToUtf8(converter.DateFormat) << '\n';
    // An empty separator is passed on as the zero character, which CharName prints as "none".
    out << "date separator: " << CharName(converter.DateSep.empty() ? '\0' : converter.DateSep[0]) << '\n';
    out << "fiscal year: " << converter.YearStart << " to " << converter.YearEnd << ", tax year " << converter.TaxYear
        << '\n';
    out << "output: " << Windows1252ToUtf8(converter.SieOutputPath()) << '\n';
    out << "encoding: " << TextEncodingName(converter.PostingEncoding) << '\n';
    out << "replaced characters: " << converter.PostingReplacedChars << '\n';
}
