// Judging a posting's date and amount cells as the SIE export reads them.
#include "engine/posting_cells.h"

#include "engine/amounts.h"
#include "engine/date.h"
#include "engine/exact_sum.h"
#include "engine/format_state.h"
#include "engine/ledger_amounts.h"
#include "engine/report_lines.h"
#include "engine/sie_dates.h"
#include "engine/talloxrec.h"
#include "text/ascii.h"

#include <algorithm>
#include <array>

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

// A row without an account (or contra account) gives no posting.
bool IsSkippedRow(const TStringGrid& grid, const PostingCellRules& rules, std::int32_t row)
{
    const GridRow cells = grid.RowAt(row);
    const auto blank = [&](std::int32_t col) { return TrimBlanks(cells.Cell(col)).empty(); };
    return row < rules.FirstRow ||
           (rules.AccountCol != NoColumn && blank(rules.AccountCol) && blank(rules.ContraCol)) ||
           IsTotalLine(cells.Cell(rules.AccountCol), cells, rules.TextCol);
}

}  // namespace

// The Danish form, "-1.234,56": a minus at most, digits with "." before every group of
// three after the first, and one or two decimals after ",". While "." separates
// thousands, AmountToSie writes such a cell as its digits with "." for "," and
// ReadSieAmount reads that as the digits say; both are done here in one pass, as every
// posting's amount is (4.5 % of a one-thread conversion). The test holding every amount
// read to the two draws many such cells. A cell too long to be put together in the room
// of a ShortAmount takes the two steps too.
bool ReadDanishFormAmount(std::string_view cell, ShortAmount& amount)
{
    std::array<char, 16>& text = amount.Text;
    if (FormatState.ThousandsChar != '.' || cell.empty() || cell.size() > text.size())
        return false;
    std::size_t i = cell.front() == '-' ? 1 : 0;
    text[0] = '-';
    std::size_t size = i;
    std::int64_t units = 0;
    std::size_t group = 0;  // digits since the start or the last "."
    bool grouped = false;
    for (; i < cell.size() && cell[i] != ','; ++i) {
        const char c = cell[i];
        if (IsDigit(c)) {
            units = units * 10 + (c - '0');
            text[size++] = c;
            ++group;
        } else if (c == '.' && group > 0 && (!grouped || group == 3)) {
            grouped = true;
            group = 0;
        } else {
            return false;
        }
    }
    if (group == 0 || (grouped && group != 3))
        return false;
    int places = 0;
    if (i < cell.size()) {
        text[size++] = '.';
        for (++i; i < cell.size(); ++i, ++places) {
            if (!IsDigit(cell[i]))
                return false;
            units = units * 10 + (cell[i] - '0');
            text[size++] = cell[i];
        }
        if (places == 0 || places > 2)
            return false;
    }
    amount.Size = size;
    amount.Read = {true, Decimal{cell.front() == '-' ? -units : units, places}};
    return true;
}

WrittenAmount WrittenAmountOf(std::string_view cell)
{
    if (ShortAmount danish; ReadDanishFormAmount(cell, danish))
        return {std::string(danish.View()), danish.Read};
    WrittenAmount amount{AmountToSie(cell), {}};
    amount.Read = ReadSieAmount(amount.Text);
    if (amount.Read.IsNumber)
        return amount;
    if (std::optional<std::string> ledger = LedgerAmountToSie(cell)) {
        amount.Text = std::move(*ledger);
        amount.Read = ReadSieAmount(amount.Text);
    }
    return amount;
}

AmountColumns AmountColumnsOf(const TALLOXRec& converter)
{
    return {converter.AmountCol, converter.DebitCol, converter.CreditCol};
}

WrittenAmount NegatedAmount(WrittenAmount amount)
{
    if (!amount.Read.IsNumber)
        return amount;
    // A number read past blanks keeps them; its sign stands after them.
    const std::size_t sign = amount.Text.find_first_not_of(' ');
    if (amount.Text[sign] == '-')
        amount.Text.erase(sign, 1);
    else if (!amount.Read.Value || amount.Read.Value->Units != 0)
        amount.Text.insert(sign, 1, '-');
    if (amount.Read.Value)
        amount.Read.Value->Units = -amount.Read.Value->Units;
    return amount;
}

namespace {

// A debit or credit cell's amount; none for an empty cell.
std::optional<WrittenAmount> SideAmount(const GridRow& cells, std::int32_t col)
{
    const std::string_view cell = cells.Cell(col);
    if (TrimBlanksAndControls(cell).empty())
        return std::nullopt;
    return WrittenAmountOf(cell);
}

// Debit less credit, exact; an amount that is no number is written as it stands, so the
// checks name it, and two amounts too long to subtract exactly are written as no number.
WrittenAmount DebitLessCredit(const std::optional<WrittenAmount>& debit, const std::optional<WrittenAmount>& credit)
{
    if (!debit && !credit)
        return {"0", ReadSieAmount("0")};
    for (const auto* side : {&debit, &credit})
        if (*side && !(*side)->Read.IsNumber)
            return **side;
    if (!credit)
        return *debit;
    if (!debit)
        return NegatedAmount(*credit);
    if (!debit->Read.Value || !credit->Read.Value)
        return {debit->Text + "-" + credit->Text, {}};
    ExactSum sum(*debit->Read.Value);
    sum.Add(NegatedAmount(*credit).Read.Value);
    const std::string text = sum.Text(std::max(debit->Read.Value->Places, credit->Read.Value->Places));
    return {text, ReadSieAmount(text)};
}

}  // namespace

WrittenAmount PostingAmount(const GridRow& cells, const AmountColumns& columns)
{
    if (!columns.DebitAndCredit())
        return WrittenAmountOf(cells.Cell(columns.Amount));
    return DebitLessCredit(SideAmount(cells, columns.Debit), SideAmount(cells, columns.Credit));
}

AmountCell ReadAmountCell(std::string_view cell)
{
    WrittenAmount amount = WrittenAmountOf(cell);
    return {std::move(amount.Text), amount.Read.IsNumber};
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
    return {converter.AccountCol, converter.ContraCol,        converter.TextCol,
            converter.DateCol,    AmountColumnsOf(converter), FirstDataRow(converter.HeaderRow),
            converter.DateFormat, converter.DateSep};
}

CellFault JudgePostingCell(const TStringGrid& grid, const PostingCellRules& rules, std::int32_t col, std::int32_t row)
{
    const bool date = col == rules.DateCol && col != NoColumn;
    const bool amount = rules.Amounts.Reads(col);
    if ((!date && !amount) || IsSkippedRow(grid, rules, row))
        return CellFault::None;
    const std::string_view cell = grid.CellView(col, row);
    std::string buffer;
    if (date && !ReadDateCell(cell, buffer, rules.DateFormat, rules.DateSep).Readable())
        return CellFault::DateUnreadable;
    const bool countsZero = rules.Amounts.DebitAndCredit() && TrimBlanksAndControls(cell).empty();
    if (amount && !countsZero && !WrittenAmountOf(cell).Read.IsNumber)
        return CellFault::AmountNotNumber;
    return CellFault::None;
}
