// TALLOXRec's column roles: clearing them, and guessing them from the grid.
#include "engine/date.h"
#include "engine/format_state.h"
#include "engine/number_reading.h"
#include "engine/talloxrec.h"
#include "text/ascii.h"
#include "text/tstring.h"

#include <algorithm>
#include <initializer_list>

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

}  // namespace

void TALLOXRec::ClearRoles()
{
    AccountCol = AccountNameCol = DateCol = NoColumn;
    AmountCol = TextCol = VoucherCol = NoColumn;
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
    SetIfFound(VoucherCol, samples.FirstColumn({AccountCol, AmountCol, DateCol, TextCol}, [&](std::int32_t col) {
        return samples.All(col, [](std::string_view cell) { return NumericAtLeast(cell, 0); });
    }));
}
