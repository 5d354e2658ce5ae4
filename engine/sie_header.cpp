// TALLOXRec's SIE header and account list (#FLAGGA to #KONTO).
#include "engine/date.h"
#include "engine/distinct_cells.h"
#include "engine/parallel_ranges.h"
#include "engine/report_lines.h"
#include "engine/short_cell_table.h"
#include "engine/sie_dates.h"
#include "engine/sie_text.h"
#include "engine/talloxrec.h"
#include "text/ascii.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>
#include <vector>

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

// Fewer rows are looked through faster on one thread than a thread takes to start.
constexpr std::size_t MinRowsPerAccountRange = 65536;

// A file has a few hundred accounts at most among its rows, so the tables start small.
constexpr std::size_t ExpectedAccounts = 256;

// True when text is an account not in seen before, which it then is.
bool IsNewAccount(DistinctCells& seen, std::string_view account, std::int32_t row)
{
    const std::size_t known = seen.Count();
    return static_cast<std::size_t>(seen.EntryOf(account, row, DistinctCells::Hash(account))) >= known;
}

// The accounts a range of rows names, asked of every row. Accounts are few and mostly
// short: one held by its bytes is found without a look into the grid. The short table
// takes accounts until it is full, so an account it neither holds nor takes is one too
// long, or one first seen after it filled: the table of the others answers for those.
class AccountsSeen {
public:
    AccountsSeen(const TStringGrid& grid, std::int32_t accountCol) : others_(grid, accountCol, ExpectedAccounts) {}
    // True when account, the cell of row, is one not seen before, which it then is.
    bool IsNew(std::string_view account, std::int32_t row)
    {
        if (held_.Find(account))
            return false;
        return held_.Hold(account, true) || IsNewAccount(others_, account, row);
    }

private:
    ShortCellTable<bool> held_;
    DistinctCells others_;
};

// The rows among rows that name an account first within them, in row order.
std::vector<std::int32_t> FirstRowsOfAccounts(const TALLOXRec& rec, const TStringGrid& grid, ItemRange rows)
{
    AccountsSeen seen(grid, rec.AccountCol);
    std::vector<std::int32_t> firstRows;
    for (auto row = static_cast<std::int32_t>(rows.Begin); row < static_cast<std::int32_t>(rows.End); ++row) {
        const GridRow cells = grid.RowAt(row);
        const std::string_view account = cells.Cell(rec.AccountCol);
        if (!TrimBlanks(account).empty() && !IsTotalLine(account, cells, rec.TextCol) && seen.IsNew(account, row))
            firstRows.push_back(row);
    }
    return firstRows;
}

}  // namespace

// The first row of an account names it; accounts stay in order of first appearance.
// Ranges of rows are looked through on threads of their own, each for the accounts it
// names first; taken in order, the first range to name an account has its first row.
// Contra accounts that are no account of any row follow, named by their numbers.
void TALLOXRec::WriteAccounts(const TStringGrid& Grid)
{
    const std::int32_t firstRow = FirstDataRow(HeaderRow);
    const auto rows = static_cast<std::size_t>(std::max(Grid.RowCount() - firstRow, 0));
    const std::vector<ItemRange> ranges = SplitIntoRanges(rows, MinRowsPerAccountRange);
    std::vector<std::vector<std::int32_t>> firstRows(ranges.size());
    RunRanges(ranges, [&](std::size_t i, ItemRange range) {
        const auto first = static_cast<std::size_t>(firstRow);
        firstRows[i] = FirstRowsOfAccounts(*this, Grid, {first + range.Begin, first + range.End});
    });
    DistinctCells seen(Grid, AccountCol, ExpectedAccounts);
    std::string line;
    for (const std::vector<std::int32_t>& found : firstRows)
        for (const std::int32_t row : found)
            if (const std::string_view account = Grid.CellView(AccountCol, row); IsNewAccount(seen, account, row))
                AddAccountLine(*SieLines, line, account, Grid.CellView(AccountNameCol, row));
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
