// The checks the voucher writer makes as it writes each posting.
#include "engine/voucher_checks.h"

#include "engine/talloxrec.h"
#include "text/ascii.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// Packs the date as yyyymmdd, so comparing two results as integers orders them by calendar: 5
// March 2024 gives 20240305. The difference between two results is not a number of days.
std::int32_t DayNumber(const CalendarDate& date)
{
    return date.Year * 10000 + date.Month * 100 + date.Day;
}

// A ddmmyyyy text as yyyymmdd; unset when it is not eight digits of a calendar date.
std::optional<std::int32_t> FiscalDay(std::string_view ddmmyyyy)
{
    // The length test comes first because the fixed offsets below need all eight characters.
    if (ddmmyyyy.size() != 8 || !std::all_of(ddmmyyyy.begin(), ddmmyyyy.end(), IsDigit))
        return std::nullopt;
    const auto number = [&](std::size_t at, std::size_t length) {
        int value = 0;
        for (char c : ddmmyyyy.substr(at, length))
            value = value * 10 + (c - '0');
        return value;
    };
    // "31122024" is read from the back: year 2024 at offset 4, month 12 at 2, day 31 at 0.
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

}  // namespace

// The fiscal year is parsed once here, so later changes to rec's year texts have no effect.
// findings and posted are held by reference and must outlive this object.
VoucherChecks::VoucherChecks(const TALLOXRec& rec, ConversionFindings& findings, AccountSums& posted)
    : findings_(findings),
      posted_(posted),
      sumAccounts_(rec.BalanceLines != nullptr),
      yearStart_(FiscalDay(rec.YearStart)),
      yearEnd_(FiscalDay(rec.YearEnd))
{
}

void VoucherChecks::SkippedPosting(std::int32_t row, std::string_view account)
{
    findings_.EmptyAccount.push_back({row, std::string(account)});
}

// Blank dates count as the fiscal year's: nothing says they are outside it.
void VoucherChecks::Written(const WrittenPosting& posting, std::size_t block)
{
    if (!posting.Read.IsNumber)
        findings_.AmountNotNumber.push_back({posting.Row, std::string(posting.Amount)});
    // A posting outside the year is left out of the account sums but still counts towards its
    // block's balance below.
    const bool outside = posting.Date && IsOutsideYear(*posting.Date);
    if (outside)
        findings_.OutsideYear.push_back({posting.Row, std::string(posting.DateCell)});
    else if (sumAccounts_)
        posted_.Add(posting.Account, posting.Read.Value);
    // Blocks must arrive numbered without gaps: an index equal to the size opens a new block, and
    // a larger one would reach past the end.
    if (block == blocks_.size())
        blocks_.push_back({posting.Date, {}});
    blocks_[block].Amounts.Add(posting.Read.Value);
}

void VoucherChecks::EndVoucher(std::string_view number)
{
    // A block whose sum is not Known is passed over, not reported as unbalanced.
    for (const Block& block : blocks_)
        if (block.Amounts.Known() && !block.Amounts.IsZero())
            findings_.Unbalanced.push_back(
                {std::string(number), block.Date ? IsoDate(*block.Date) : std::string(), block.Amounts.Text()});
}

bool VoucherChecks::IsOutsideYear(const CalendarDate& date) const
{
    // Without both limits no date counts as outside; with them, the first and last day are both
    // inside.
    if (!yearStart_ || !yearEnd_)
        return false;
    const std::int32_t day = DayNumber(date);
    return day < *yearStart_ || day > *yearEnd_;
}
