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

// One pass over the digits: every export reads every amount it writes.
SieAmount ReadSieAmount(std::string_view written)
{
    std::string_view text = written;
    if (!text.empty() && (text.front() == ' ' || text.back() == ' '))
        text = TrimBlanks(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    std::uint64_t units = 0;  // wraps past 19 digits, when it is no longer used
    std::size_t digits = 0;
    std::size_t point = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
        if (digit < 10) {
            units = units * 10 + digit;
            ++digits;
        } else if (text[i] == '.' && point == std::string_view::npos) {
            point = i;
        } else {
            return {};
        }
    }
    const std::size_t wholeDigits = point == std::string_view::npos ? digits : point;
    const std::size_t fractionDigits = digits - wholeDigits;
    if (wholeDigits == 0 || (point != std::string_view::npos && fractionDigits == 0))
        return {};
    SieAmount amount{true, std::nullopt};
    if (digits <= MaxDigits) {
        const auto value = static_cast<std::int64_t>(units);
        amount.Value = Decimal{negative ? -value : value, static_cast<int>(fractionDigits)};
    }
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
