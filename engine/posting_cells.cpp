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

void ReadSieAmount(AmountCell& amount)
{
    const std::string_view text = TrimBlanks(amount.Written);
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view body = text.substr(negative ? 1 : 0);
    const std::size_t point = body.find('.');
    const std::string_view whole = body.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
    const auto digits = [](std::string_view part) { return std::all_of(part.begin(), part.end(), IsDigit); };
    if (whole.empty() || !digits(whole) || !digits(fraction) || (point != std::string_view::npos && fraction.empty()))
        return;
    amount.IsNumber = true;
    if (whole.size() + fraction.size() > MaxDigits)
        return;
    Decimal value{0, static_cast<int>(fraction.size())};
    for (std::string_view part : {whole, fraction})
        for (char c : part)
            value.Units = value.Units * 10 + (c - '0');
    if (negative)
        value.Units = -value.Units;
    amount.Value = value;
}

bool IsSkippedRow(const TStringGrid& grid, const PostingCellRules& rules, std::int32_t row)
{
    return row < rules.FirstRow ||
           (rules.AccountCol != NoColumn && TrimBlanks(grid.CellView(rules.AccountCol, row)).empty());
}

}  // namespace

AmountCell ReadAmountCell(std::string_view cell)
{
    return ReadWrittenAmount(AmountToSie(cell));
}

AmountCell ReadWrittenAmount(std::string written)
{
    AmountCell amount{std::move(written)};
    ReadSieAmount(amount);
    return amount;
}

bool DateCell::Blank() const
{
    return TrimBlanks(Text).empty();
}

DateCell ReadDateCell(std::string_view cell, std::string& buffer, std::string_view layout, std::string_view dateSep)
{
    DateCell date{SieDateText(cell, buffer)};
    if (!date.Blank() && !dateSep.empty())
        date.Date = TryParseDateText(date.Text, layout, dateSep.front());
    return date;
}

PostingCellRules PostingCellRulesOf(const TALLOXRec& converter)
{
    return {converter.AccountCol, converter.DateCol,   converter.AmountCol, FirstDataRow(converter.HeaderRow),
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
