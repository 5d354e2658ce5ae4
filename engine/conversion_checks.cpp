#include "engine/conversion_checks.h"

#include "engine/balance_lines.h"
#include "engine/date.h"
#include "engine/posting_cells.h"
#include "engine/sie_dates.h"
#include "engine/talloxrec.h"
#include "engine/parallel_ranges.h"
#include "engine/voucher_groups.h"
#include "engine/voucher_ranges.h"
#include "text/ascii.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <limits>
#include <optional>

namespace {

constexpr std::int64_t MaxUnits = std::numeric_limits<std::int64_t>::max();

// The exact sum of one voucher's amounts, in the most decimals seen so far.
class VoucherSum {
public:
    void Add(std::optional<Decimal> amount)
    {
        if (!amount || !Rescale(sum_, std::max(sum_.Places, amount->Places)) ||
            !Rescale(*amount, sum_.Places) || !AddUnits(amount->Units))
            summable_ = false;
    }
    bool Summable() const { return summable_; }
    const Decimal& Sum() const { return sum_; }

private:
    static bool Rescale(Decimal& value, int places)
    {
        for (; value.Places < places; ++value.Places) {
            if (value.Units > MaxUnits / 10 || value.Units < -(MaxUnits / 10))
                return false;
            value.Units *= 10;
        }
        return true;
    }
    bool AddUnits(std::int64_t units)
    {
        if ((units > 0 && sum_.Units > MaxUnits - units) || (units < 0 && sum_.Units < -MaxUnits - units))
            return false;
        sum_.Units += units;
        return true;
    }

    Decimal sum_;
    bool summable_ = true;
};

std::string DecimalText(const Decimal& value)
{
    std::string digits = std::to_string(value.Units < 0 ? -value.Units : value.Units);
    if (digits.size() <= static_cast<std::size_t>(value.Places))
        digits.insert(0, static_cast<std::size_t>(value.Places) + 1 - digits.size(), '0');
    if (value.Places > 0)
        digits.insert(digits.size() - static_cast<std::size_t>(value.Places), 1, '.');
    return value.Units < 0 ? "-" + digits : digits;
}

std::int32_t DayNumber(const CalendarDate& date)
{
    return date.Year * 10000 + date.Month * 100 + date.Day;
}

// A ddmmyyyy text as yyyymmdd; unset when it is not eight digits of a calendar date.
std::optional<std::int32_t> FiscalDay(std::string_view ddmmyyyy)
{
    if (ddmmyyyy.size() != 8 || !std::all_of(ddmmyyyy.begin(), ddmmyyyy.end(), IsDigit))
        return std::nullopt;
    const auto number = [&](std::size_t at, std::size_t length) {
        int value = 0;
        for (char c : ddmmyyyy.substr(at, length))
            value = value * 10 + (c - '0');
        return value;
    };
    const CalendarDate date{number(4, 4), number(2, 2), number(0, 2)};
    if (!IsValidDate(date.Year, date.Month, date.Day))
        return std::nullopt;
    return DayNumber(date);
}

std::string IsoDate(const CalendarDate& date)
{
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02d", date.Year, date.Month, date.Day);
    return text.data();
}

// One pass over the vouchers, reading each posting as the voucher writer does.
class PostingChecker {
public:
    // year is that of the last dated posting before the first voucher checked here.
    PostingChecker(const TALLOXRec& converter, const TStringGrid& grid, ConversionFindings& findings,
                   std::optional<int> year)
        : rec_(converter), grid_(grid), findings_(findings), yearStart_(FiscalDay(converter.YearStart)),
          yearEnd_(FiscalDay(converter.YearEnd)), year_(year) {}
    void CheckVoucher(std::string_view number, std::span<const std::int32_t> rows);

private:
    struct Block {
        std::optional<int> Year;  // unset before any dated posting
        std::optional<CalendarDate> Date;  // of its first posting, unset when that date is blank
        VoucherSum Sum;
    };

    std::optional<CalendarDate> PostingDate(std::int32_t row);
    Block& YearBlock(const std::optional<CalendarDate>& date);
    bool IsOutsideYear(const CalendarDate& date) const;

    const TALLOXRec& rec_;
    const TStringGrid& grid_;
    ConversionFindings& findings_;
    std::optional<std::int32_t> yearStart_;
    std::optional<std::int32_t> yearEnd_;
    std::string prDate_;
    std::string readCell_;  // the date cell last read, and what it gave
    std::optional<CalendarDate> date_;
    std::optional<int> year_;  // of the last dated posting
    std::vector<Block> blocks_;  // of the voucher being checked, in order of first posting
};

// The export writes a voucher as one #VER per calendar year of its postings, and a
// blank date joins the year of the posting before it, also across vouchers; each
// #VER must balance on its own.
void PostingChecker::CheckVoucher(std::string_view number, std::span<const std::int32_t> rows)
{
    blocks_.clear();
    for (std::int32_t row : rows) {
        const std::string_view account = grid_.CellView(rec_.AccountCol, row);
        if (TrimBlanks(account).empty()) {
            findings_.EmptyAccount.push_back({row, std::string(account)});
            continue;
        }
        AmountCell amount = ReadAmountCell(grid_.CellView(rec_.AmountCol, row));
        if (!amount.IsNumber)
            findings_.AmountNotNumber.push_back({row, std::move(amount.Written)});
        const std::optional<CalendarDate> date = PostingDate(row);
        if (date)
            year_ = date->Year;
        if (date && IsOutsideYear(*date))
            findings_.OutsideYear.push_back({row, std::string(grid_.CellView(rec_.DateCol, row))});
        YearBlock(date).Sum.Add(amount.Value);
    }
    for (const Block& block : blocks_)
        if (block.Sum.Summable() && block.Sum.Sum().Units != 0)
            findings_.Unbalanced.push_back(
                {std::string(number), block.Date ? IsoDate(*block.Date) : std::string(), DecimalText(block.Sum.Sum())});
}

// The block of the current year; a new one takes the date of its first posting, as its #VER line does.
PostingChecker::Block& PostingChecker::YearBlock(const std::optional<CalendarDate>& date)
{
    for (Block& block : blocks_)
        if (block.Year == year_)
            return block;
    blocks_.push_back({year_, date, {}});
    return blocks_.back();
}

// Unset for a blank date, which the export writes blank.
std::optional<CalendarDate> PostingChecker::PostingDate(std::int32_t row)
{
    const std::string_view cell = grid_.CellView(rec_.DateCol, row);
    if (cell == readCell_)
        return date_;
    const DateCell date = ReadDateCell(cell, prDate_, rec_.DateFormat, rec_.DateSep);
    // The export failed on such a date already; this throws the same error, leaving
    // FormatState alone as the checks run on several threads.
    if (!date.Readable())
        ParseDateText(date.Text, rec_.DateFormat, SieDateSep(rec_.DateSep));
    readCell_ = cell;
    date_ = date.Date;
    return date_;
}

bool PostingChecker::IsOutsideYear(const CalendarDate& date) const
{
    if (!yearStart_ || !yearEnd_)
        return false;
    const std::int32_t day = DayNumber(date);
    return day < *yearStart_ || day > *yearEnd_;
}

void CheckBalanceLines(const TStringList* lines, bool opening, ConversionFindings& findings)
{
    if (!lines)
        return;
    for (std::int32_t i = 0; i < lines->Count(); ++i) {
        const BalanceLine balance = opening ? ReadOpeningBalanceLine((*lines)[i]) : ReadClosingBalanceLine((*lines)[i]);
        if (balance.Keyword.empty())
            continue;
        AmountCell amount = ReadAmountCell(balance.Amount);
        if (!amount.IsNumber)
            findings.BalanceNotNumber.push_back({opening, i + 1, std::move(amount.Written)});
    }
}

void SortByRow(std::vector<PostingFinding>& findings)
{
    std::sort(findings.begin(), findings.end(), [](const auto& a, const auto& b) { return a.Row < b.Row; });
}

template <typename Finding>
void Append(std::vector<Finding>& to, std::vector<Finding>& from)
{
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

// Ranges of vouchers are checked on threads of their own, as the export writes them,
// and their findings joined in order.
void CheckVouchers(const TALLOXRec& converter, const TStringGrid& grid, ConversionFindings& findings)
{
    const std::shared_ptr<const VoucherGroups> grouping =
        GroupsOf(converter.VoucherGrouping, grid, converter.VoucherCol, FirstDataRow(converter.HeaderRow));
    const VoucherGroups& groups = *grouping;
    const std::vector<ItemRange> ranges = SplitIntoRanges(groups.Count(), MinVouchersPerRange);
    std::vector<ConversionFindings> found(ranges.size());
    RunRanges(ranges, [&](std::size_t i, ItemRange range) {
        PostingChecker checker(converter, grid, found[i], YearBeforeEntry(converter, grid, groups, range.Begin));
        for (std::size_t k = range.Begin; k < range.End; ++k)
            checker.CheckVoucher(groups.Number(k), groups.Rows(k));
    });
    for (ConversionFindings& part : found) {
        Append(findings.Unbalanced, part.Unbalanced);
        Append(findings.OutsideYear, part.OutsideYear);
        Append(findings.AmountNotNumber, part.AmountNotNumber);
        Append(findings.EmptyAccount, part.EmptyAccount);
    }
}

}  // namespace

bool ConversionFindings::Any() const
{
    return !Unbalanced.empty() || !OutsideYear.empty() || !AmountNotNumber.empty() || !EmptyAccount.empty() ||
           !BalanceNotNumber.empty();
}

ConversionFindings CheckConversion(const TALLOXRec& converter, const TStringGrid& grid)
{
    ConversionFindings findings;
    CheckBalanceLines(converter.OpeningBalanceLines.get(), true, findings);
    CheckBalanceLines(converter.BalanceLines.get(), false, findings);
    if (converter.VoucherCol == NoColumn)
        return findings;
    CheckVouchers(converter, grid, findings);
    for (auto* list : {&findings.OutsideYear, &findings.AmountNotNumber, &findings.EmptyAccount})
        SortByRow(*list);
    return findings;
}
