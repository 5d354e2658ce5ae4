// Judging a posting's date and amount cells as the SIE export reads them.
#include "engine/posting_cells.h"

#include "engine/amounts.h"
#include "engine/date.h"
#include "engine/sie_dates.h"
#include "engine/talloxrec.h"
#include "text/ascii.h"

#include <algorithm>

namespace {

// Up to 18 digits a value fits an int64 and leaves room to add and scale.
constexpr std::size_t MaxDigits = 18;

}  // namespace

// One pass: the checks read every amount of a conversion.
SieAmount ReadSieAmount(std::string_view written)
{
    const std::string_view text = TrimBlanks(written);
    const bool negative = !text.empty() && text.front() == '-';
    std::size_t wholeDigits = 0;
    std::size_t fractionDigits = 0;
    bool point = false;
    std::int64_t units = 0;
    for (const char c : text.substr(negative ? 1 : 0)) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!IsDigit(c))
            return {};
        ++(point ? fractionDigits : wholeDigits);
        if (wholeDigits + fractionDigits <= MaxDigits)
            units = units * 10 + (c - '0');
    }
    if (wholeDigits == 0 || (point && fractionDigits == 0))
        return {};
    SieAmount amount{true, std::nullopt};
    if (wholeDigits + fractionDigits <= MaxDigits)
        amount.Value = Decimal{negative ? -units : units, static_cast<int>(fractionDigits)};
    return amount;
}

namespace {

bool IsSkippedRow(const TStringGrid& grid, const PostingCellRules& rules, std::int32_t row)
{
    return row < rules.FirstRow ||
           (rules.AccountCol != NoColumn && TrimBlanks(grid.CellView(rules.AccountCol, row)).empty());
}

}  // namespace

AmountCell ReadAmountCell(std::string_view cell)
{
    AmountCell amount{AmountToSie(cell)};
    amount.IsNumber = ReadSieAmount(amount.Written).IsNumber;
    return amount;
}

bool DateCell::Blank() const
{
    return TrimBlanks(Text).empty();
}

DateCell ReadDateCell(std::string_view cell, std::string& buffer, std::string_view layout, std::string_view dateSep)
{
    DateCell date{SieDateText(cell, buffer), std::nullopt};
    if (!date.Blank() && !dateSep.empty())
        date.Date = TryParseDateText(date.Text, layout, dateSep.front());
    return date;
}

PostingCellRules PostingCellRulesOf(const TALLOXRec& converter)
{
    return {converter.AccountCol, converter.DateCol, converter.AmountCol, FirstDataRow(converter.HeaderRow),
            converter.DateFormat, converter.DateSep};
}

CellFault JudgePostingCell(const TStringGrid& grid, const PostingCellRules& rules, std::int32_t col, std::int32_t row)
{
    const bool date = col == rules.DateCol && col != NoColumn;
    const bool amount = col == rules.AmountCol && col != NoColumn;
    if ((!date && !amount) || IsSkippedRow(grid, rules, row))
        return CellFault::None;
    const std::string_view cell = grid.CellView(col, row);
    std::string buffer;
    if (date && !ReadDateCell(cell, buffer, rules.DateFormat, rules.DateSep).Readable())
        return CellFault::DateUnreadable;
    if (amount && !ReadAmountCell(cell).IsNumber)
        return CellFault::AmountNotNumber;
    return CellFault::None;
}
