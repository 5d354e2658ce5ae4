// TALLOXRec's SIE header and account list (#FLAGGA to #KONTO).
#include "engine/date.h"
#include "engine/distinct_cells.h"
#include "engine/report_lines.h"
#include "engine/sie_dates.h"
#include "engine/sie_text.h"
#include "engine/talloxrec.h"
#include "text/ascii.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

namespace {

// An 8-digit "ddmmyyyy" text as "yyyymmdd"; a blank text stays as it is. The
// separator is inserted as 3rd and 6th character because the reader needs one.
std::string ConvertHeaderDate(std::string text, const std::string& dateSep)
{
    if (TrimBlanks(text).empty())
        return text;
    const char sep = SieDateSep(dateSep);
    text.insert(std::min<std::size_t>(2, text.size()), 1, sep);
    text.insert(std::min<std::size_t>(5, text.size()), 1, sep);
    return FormatSieDate(ReadSieDate(text, sep, "ddmmyyyy"));
}

std::string TodayDayFirst()
{
    const CalendarDate today = Today();
    char text[32];
    std::snprintf(text, sizeof text, "%02d%02d%04d", today.Day, today.Month, today.Year);
    return text;
}

}  // namespace

void TALLOXRec::WriteHeader()
{
    SieLines->Add("#FLAGGA\t\t0");
    SieLines->Add("#PROGRAM\tTALLOX 1.0");
    SieLines->Add("#FORMAT\t\tPC8");
    SieLines->Add("#GEN\t\t" + ConvertHeaderDate(TodayDayFirst(), DateSep));
    SieLines->Add("#SIETYP\t\t4");
    // The start is read first, so its error wins when both dates are wrong.
    const std::string start = ConvertHeaderDate(YearStart, DateSep);
    std::string line = "#RAR\t\t0\t";
    AppendSieField(line, start);
    line += '\t';
    AppendSieField(line, ConvertHeaderDate(YearEnd, DateSep));
    SieLines->Add(line);
    SieLines->Add("#ORGNR\t\t" + QuotedSieText(OrgNumber));
    SieLines->Add("#FNAMN\t\t" + QuotedSieText(CompanyName));
    SieLines->Add("#TAXAR\t\t" + std::to_string(TaxYear));
    SieLines->Add("#KPTYP\t\tEUBAS97");
}

namespace {

void AddAccountLine(TStringList& lines, std::string& line, std::string_view account, std::string_view name)
{
    line.assign("#KONTO\t");
    AppendSieField(line, account);
    line += '\t';
    AppendQuotedSieText(line, name.empty() ? account : name);
    lines.Add(line);
}

}  // namespace

// The first row of an account names it; accounts stay in order of first appearance.
// A file has a few hundred accounts at most among its rows, so the table starts small.
// Contra accounts that are no account of any row follow, named by their numbers.
void TALLOXRec::WriteAccounts(const TStringGrid& Grid)
{
    DistinctCells seen(Grid, AccountCol, 256);
    std::string line;
    for (std::int32_t row = FirstDataRow(HeaderRow); row < Grid.RowCount(); ++row) {
        const GridRow cells = Grid.RowAt(row);
        const std::string_view account = cells.Cell(AccountCol);
        if (TrimBlanks(account).empty() || IsTotalLine(account, cells, TextCol))
            continue;
        const std::size_t known = seen.Count();
        if (static_cast<std::size_t>(seen.EntryOf(account, row, DistinctCells::Hash(account))) < known)
            continue;
        AddAccountLine(*SieLines, line, account, cells.Cell(AccountNameCol));
    }
    if (ContraCol == NoColumn)
        return;
    std::unordered_set<std::string_view> written;
    for (std::size_t entry = 0; entry < seen.Count(); ++entry)
        written.insert(Grid.CellView(AccountCol, seen.FirstRow(entry)));
    for (std::int32_t row = FirstDataRow(HeaderRow); row < Grid.RowCount(); ++row) {
        const std::string_view contra = Grid.CellView(ContraCol, row);
        if (!TrimBlanks(contra).empty() && written.insert(contra).second)
            AddAccountLine(*SieLines, line, contra, {});
    }
}
