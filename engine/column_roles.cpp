// TALLOXRec's column roles: clearing them, and guessing them from the grid.
#include "engine/date.h"
#include "engine/format_state.h"
#include "engine/heading_names.h"
#include "engine/number_reading.h"
#include "engine/talloxrec.h"
#include "text/ascii.h"
#include "text/tstring.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_map>

namespace {

// Detection stays quick on large files: rows from here on are never looked at.
constexpr std::int32_t FirstUnexaminedRow = 500;

bool IsNumericCell(std::string_view cell)
{
    TString text;
    text.SetValue(cell);
    return text.IsNumeric();
}

std::optional<double> ReadNumber(std::string_view cell)
{
    return ReadDecimalNumber(cell, FormatState.DecimalChar);
}

// Every "." taken for a ",": "1.500" reads as 1,5 with a decimal comma.
std::optional<double> ReadDotted(std::string_view cell)
{
    return ReadNumber(ReplaceAll(cell, '.', ','));
}

bool NumericAtLeast(std::string_view cell, double least)
{
    if (!IsNumericCell(cell))
        return false;
    const auto value = ReadDotted(cell);
    return value && *value >= least;
}

bool IsNegative(std::string_view cell)
{
    const auto value = ReadNumber(cell);
    return value && *value < 0;
}

bool LooksLikeDate(std::string_view cell)
{
    return HasDateShape(cell) && cell.size() >= 6 && cell.size() <= 12;
}

// The first character is judged before trimming, so " 5a" counts as text.
bool LooksLikeText(std::string_view raw)
{
    const std::string_view cell = TrimBlanks(raw);
    return !cell.empty() && !IsNumericCell(cell) && !IsDigit(raw.front());
}

// The sample rows of every column, R0 to the last examined row, and the columns examined.
class Samples {
public:
    Samples(const TStringGrid& grid, std::int32_t firstRow, std::int32_t lineCount, std::int32_t columnCount)
        : grid_(grid),
          firstRow_(firstRow),
          lastRow_(std::min(lineCount, FirstUnexaminedRow - 1)),
          lastColumn_(columnCount)
    {
    }

    bool HasRows() const { return firstRow_ <= lastRow_; }

    // Trimmed cells; true when there are no sample rows.
    template <typename Test>
    bool All(std::int32_t col, Test test) const
    {
        for (std::int32_t row = firstRow_; row <= lastRow_; ++row)
            if (!test(TrimBlanks(grid_.CellView(col, row))))
                return false;
        return true;
    }

    // Calls visit(row) for every sample row.
    template <typename Visit>
    void EachRow(Visit visit) const
    {
        for (std::int32_t row = firstRow_; row <= lastRow_; ++row)
            visit(row);
    }

    // Cells as they stand, untrimmed.
    template <typename Test>
    bool AnyRaw(std::int32_t col, Test test) const
    {
        for (std::int32_t row = firstRow_; row <= lastRow_; ++row)
            if (test(grid_.CellView(col, row)))
                return true;
        return false;
    }

    // The first column, left to right, that is not taken and passes; NoColumn if none.
    template <typename Test>
    std::int32_t FirstColumn(std::initializer_list<std::int32_t> taken, Test test) const
    {
        for (std::int32_t col = 0; col <= lastColumn_; ++col)
            if (std::find(taken.begin(), taken.end(), col) == taken.end() && test(col))
                return col;
        return NoColumn;
    }

private:
    const TStringGrid& grid_;
    std::int32_t firstRow_;
    std::int32_t lastRow_;
    std::int32_t lastColumn_;
};

// A column with a negative number wins; otherwise the first all-numeric column,
// noted on the way so that each cell is read once.
std::int32_t AmountColumn(const Samples& samples, std::int32_t accountCol)
{
    std::int32_t firstNumeric = NoColumn;
    const std::int32_t negative = samples.FirstColumn({accountCol}, [&](std::int32_t col) {
        if (!samples.All(col, IsNumericCell))
            return false;
        if (firstNumeric == NoColumn)
            firstNumeric = col;
        return samples.AnyRaw(col, [](std::string_view raw) { return IsNegative(TrimBlanks(raw)); });
    });
    return negative != NoColumn ? negative : firstNumeric;
}

void SetIfFound(std::int32_t& role, std::int32_t col)
{
    if (col != NoColumn)
        role = col;
}

// Ledgers that write the account's name on every posting: the column holds one name per
// account (on every sample row of it), some account has several rows, and two accounts'
// names differ, which a column of posting texts almost never does.
bool HoldsAccountNames(const Samples& samples, const TStringGrid& grid, std::int32_t accountCol, std::int32_t col)
{
    std::unordered_map<std::string_view, std::string_view> nameOf;
    bool consistent = true;
    bool repeated = false;
    samples.EachRow([&](std::int32_t row) {
        const auto [known, added] =
            nameOf.try_emplace(TrimBlanks(grid.CellView(accountCol, row)), TrimBlanks(grid.CellView(col, row)));
        if (!added) {
            repeated = true;
            consistent = consistent && known->second == TrimBlanks(grid.CellView(col, row));
        }
    });
    const auto differs = [&](const auto& entry) { return entry.second != nameOf.begin()->second; };
    return consistent && repeated && std::any_of(nameOf.begin(), nameOf.end(), differs);
}

// The text column found may be the account names; the posting texts are then the next
// column that reads as text, and without one the proposal stays as it is.
void ProposeAccountNames(TALLOXRec& rec, const TStringGrid& grid, const Samples& rows)
{
    if (rec.TextCol == NoColumn || rec.AccountCol == NoColumn ||
        !HoldsAccountNames(rows, grid, rec.AccountCol, rec.TextCol))
        return;
    const std::int32_t texts = rows.FirstColumn({rec.AccountCol, rec.AmountCol, rec.DateCol, rec.TextCol},
                                                [&](std::int32_t col) { return rows.AnyRaw(col, LooksLikeText); });
    if (texts == NoColumn)
        return;
    rec.AccountNameCol = rec.TextCol;
    rec.TextCol = texts;
}

// Every role the heading line names takes its column; a role found in the data on a
// column a heading gave to another role loses it. The amount is not read beside named
// debit and credit columns.
void TakeNamedColumns(TALLOXRec& rec, const TStringGrid& grid, const NamedColumns& named)
{
    const std::int32_t detectedDate = rec.DateCol;
    for (const ColumnRoleEntry& role : kColumnRoles) {
        std::int32_t& column = rec.*role.Column;
        if (named[role.Role] != NoColumn)
            column = named[role.Role];
        else if (named.Names(column))
            column = NoColumn;
    }
    if (named[ColumnRole::Amount] == NoColumn && HasDebitOrCredit(rec))
        rec.AmountCol = NoColumn;
    if (rec.DateCol != detectedDate)
        rec.DetectDateColumnFormat(grid);
}

}  // namespace

void TALLOXRec::ClearRoles()
{
    AccountCol = AccountNameCol = DateCol = NoColumn;
    AmountCol = TextCol = VoucherCol = NoColumn;
    DebitCol = CreditCol = ContraCol = NoColumn;
}

bool TALLOXRec::FirstRowHasNoNumber(const TStringGrid& Grid) const
{
    for (std::int32_t col = 0; col <= ColumnCount; ++col)
        if (IsNumericCell(TrimBlanks(Grid.CellView(col, 1))))
            return false;
    return true;
}

void TALLOXRec::DetectColumnRoles(const TStringGrid& Grid)
{
    if (!PostingsLoaded || !PostingLines || PostingLines->Count() < 1)
        return;
    HeaderRow = FirstRowHasNoNumber(Grid);
    const Samples samples(Grid, FirstDataRow(HeaderRow), PostingLines->Count(), ColumnCount);

    SetIfFound(AccountCol, samples.FirstColumn({}, [&](std::int32_t col) {
        return samples.All(col, [](std::string_view cell) { return NumericAtLeast(cell, 1000); });
    }));
    SetIfFound(AmountCol, AmountColumn(samples, AccountCol));
    const std::int32_t dateCol = samples.FirstColumn({AccountCol, AmountCol}, [&](std::int32_t col) {
        return samples.HasRows() && samples.All(col, LooksLikeDate);
    });
    if (dateCol != NoColumn) {
        DateCol = dateCol;
        DetectDateColumnFormat(Grid);
    }
    SetIfFound(TextCol, samples.FirstColumn({AccountCol, AmountCol, DateCol},
                                            [&](std::int32_t col) { return samples.AnyRaw(col, LooksLikeText); }));
    ProposeAccountNames(*this, Grid, samples);
    SetIfFound(VoucherCol,
               samples.FirstColumn({AccountCol, AmountCol, DateCol, TextCol, AccountNameCol}, [&](std::int32_t col) {
                   return samples.All(col, [](std::string_view cell) { return NumericAtLeast(cell, 0); });
               }));
    if (HeaderRow)
        TakeNamedColumns(*this, Grid, ColumnsNamedInRow1(Grid, ColumnCount));
}

bool TALLOXRec::HeadingNamesRoles(const TStringGrid& Grid) const
{
    return PostingsLoaded && Grid.RowCount() > 1 && FirstRowHasNoNumber(Grid) &&
           ColumnsNamedInRow1(Grid, ColumnCount).Any();
}
