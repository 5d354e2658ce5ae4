// Postings exported as a report for a spreadsheet: Excel's "sep=;" line, title lines
// before the heading line, and total lines ("I alt") among the postings.
#pragma once

#include "engine/string_grid.h"
#include "text/ascii.h"
#include "text/tstringlist.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Where the postings of a report start.
struct ReportStart {
    std::optional<char> Separator;  // from a first line "sep=C"
    std::int32_t LinesBefore = 0;   // lines before the heading line, the "sep=" line included
};

// A first line "sep=C" gives the separator and is no data. A line among the next 20
// whose cells name at least three roles (as heading names do) is the heading line, and
// the lines before it are the report's title lines; without one, only a "sep=" line is
// before the postings.
ReportStart FindReportStart(const TStringList& Lines);

// A line that sums the postings above it: its first cell or its text cell reads "I alt",
// "Total", "Sum" or "Saldo" (as a heading cell is compared) and its account cell is
// empty, or its account cell reads so itself. Passed over, as any line without an account is, without
// being counted among the postings skipped, and no account of the SIE file.
// AccountCell is the row's account cell, which every caller has read already.
bool IsTotalLineOfWords(std::string_view AccountCell, const GridRow& Cells, std::int32_t TextCol);
// Inline for the account cells nearly all are: no total word starts with a digit. Every
// posting is asked, twice in an export.
inline bool IsTotalLine(std::string_view AccountCell, const GridRow& Cells, std::int32_t TextCol)
{
    if (!AccountCell.empty() && IsDigit(AccountCell.front()))
        return false;
    return IsTotalLineOfWords(AccountCell, Cells, TextCol);
}
