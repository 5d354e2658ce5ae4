#include "engine/voucher_checks.h"

#include "engine/talloxrec.h"
#include "text/ascii.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

namespace {

constexpr std::int64_t MaxUnits = std::numeric_limits<std::int64_t>::max();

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

}  // namespace

void VoucherChecks::Sum::Add(const std::optional<Decimal>& amount)
{
    if (!amount) {
        summable_ = false;
        return;
    }
    Decimal value = *amount;
    if (!Rescale(sum_, std::max(sum_.Places, value.Places)) || !Rescale(value, sum_.Places) || !AddUnits(value.Units))
        summable_ = false;
}

bool VoucherChecks::Sum::Rescale(Decimal& value, int places)
{
    for (; value.Places < places; ++value.Places) {
        if (value.Units > MaxUnits / 10 || value.Units < -(MaxUnits / 10))
            return false;
        value.Units *= 10;
    }
    return true;
}

bool VoucherChecks::Sum::AddUnits(std::int64_t units)
{
    if ((units > 0 && sum_.Units > MaxUnits - units) || (units < 0 && sum_.Units < -MaxUnits - units))
        return false;
    sum_.Units += units;
    return true;
}

VoucherChecks::VoucherChecks(const TALLOXRec& rec, ConversionFindings& findings)
    : findings_(findings), yearStart_(FiscalDay(rec.YearStart)), yearEnd_(FiscalDay(rec.YearEnd))
{
}

void VoucherChecks::SkippedPosting(std::int32_t row, std::string_view account)
{
    findings_.EmptyAccount.push_back({row, std::string(account)});
}

void VoucherChecks::WrittenPosting(std::int32_t row, std::string_view amount, std::string_view dateCell,
                                   const std::optional<CalendarDate>& date, std::size_t block)
{
    const SieAmount read = ReadSieAmount(amount);
    if (!read.IsNumber)
        findings_.AmountNotNumber.push_back({row, std::string(amount)});
    if (date && IsOutsideYear(*date))
        findings_.OutsideYear.push_back({row, std::string(dateCell)});
    if (block == blocks_.size())
        blocks_.push_back({date, {}});
    blocks_[block].Amounts.Add(read.Value);
}

void VoucherChecks::EndVoucher(std::string_view number)
{
    for (const Block& block : blocks_)
        if (block.Amounts.Summable() && block.Amounts.Value().Units != 0)
            findings_.Unbalanced.push_back({std::string(number), block.Date ? IsoDate(*block.Date) : std::string(),
                                            DecimalText(block.Amounts.Value())});
}

bool VoucherChecks::IsOutsideYear(const CalendarDate& date) const
{
    if (!yearStart_ || !yearEnd_)
        return false;
    const std::int32_t day = DayNumber(date);
    return day < *yearStart_ || day > *yearEnd_;
}
