// Exact sums of decimal amounts in a signed 128-bit count.
#include "engine/exact_sum.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::uint64_t SignBit = std::uint64_t{1} << 63;

// A 128-bit two's complement count; every step says whether its result fits.
struct Units {
    std::uint64_t High = 0;
    std::uint64_t Low = 0;

    bool Negative() const { return (High & SignBit) != 0; }
};

Units Negate(Units u)
{
    u.Low = ~u.Low + 1;
    u.High = ~u.High + (u.Low == 0 ? 1 : 0);
    return u;
}

bool IsMinimum(const Units& u)
{
    return u.High == SignBit && u.Low == 0;
}

bool AddUnits(Units& sum, const Units& u)
{
    Units result;
    result.Low = sum.Low + u.Low;
    result.High = sum.High + u.High + (result.Low < sum.Low ? 1 : 0);
    if (sum.Negative() == u.Negative() && result.Negative() != sum.Negative())
        return false;
    sum = result;
    return true;
}

Units ShiftedLeft(const Units& u, int bits)
{
    return {(u.High << bits) | (u.Low >> (64 - bits)), u.Low << bits};
}

// Ten times a magnitude below 2^127 / 10, as 8 times plus 2 times.
bool TimesTen(Units& u)
{
    const bool negative = u.Negative();
    if (IsMinimum(u))
        return false;
    Units magnitude = negative ? Negate(u) : u;
    constexpr std::uint64_t LimitHigh = 0x0CCCCCCCCCCCCCCCULL;
    constexpr std::uint64_t LimitLow = 0xCCCCCCCCCCCCCCCCULL;
    if (magnitude.High > LimitHigh || (magnitude.High == LimitHigh && magnitude.Low > LimitLow))
        return false;
    Units ten = ShiftedLeft(magnitude, 3);
    AddUnits(ten, ShiftedLeft(magnitude, 1));
    u = negative ? Negate(ten) : ten;
    return true;
}

// The decimal digits of a magnitude, by long division in 32-bit parts.
std::string Digits(Units magnitude)
{
    std::array<std::uint32_t, 4> parts = {
        static_cast<std::uint32_t>(magnitude.High >> 32), static_cast<std::uint32_t>(magnitude.High),
        static_cast<std::uint32_t>(magnitude.Low >> 32), static_cast<std::uint32_t>(magnitude.Low)};
    std::string digits;
    do {
        std::uint64_t remainder = 0;
        for (std::uint32_t& part : parts) {
            const std::uint64_t value = (remainder << 32) | part;
            part = static_cast<std::uint32_t>(value / 10);
            remainder = value % 10;
        }
        digits += static_cast<char>('0' + remainder);
    } while (std::any_of(parts.begin(), parts.end(), [](std::uint32_t part) { return part != 0; }));
    std::reverse(digits.begin(), digits.end());
    return digits;
}

}  // namespace

ExactSum::ExactSum(const Decimal& value)
    : high_(value.Units < 0 ? ~std::uint64_t{0} : 0),
      low_(static_cast<std::uint64_t>(value.Units)),
      places_(value.Places)
{
}

void ExactSum::Add(const std::optional<Decimal>& amount)
{
    if (!amount)
        Forget();
    else
        Add(ExactSum(*amount));
}

void ExactSum::Add(const ExactSum& other)
{
    if (!known_)
        return;
    if (!other.known_) {
        Forget();
        return;
    }
    // A voucher's sum starts from zero: its first amount is taken as it is.
    if (IsZero() && other.places_ >= places_) {
        high_ = other.high_;
        low_ = other.low_;
        places_ = other.places_;
        return;
    }
    // Most amounts of a file have the same decimals: no copy, no rescaling.
    if (other.places_ == places_) {
        AddWithSamePlaces(other);
        return;
    }
    ExactSum addend = other;
    const int places = std::max(places_, other.places_);
    if (!Rescale(places) || !addend.Rescale(places)) {
        Forget();
        return;
    }
    AddWithSamePlaces(addend);
}

void ExactSum::AddWithSamePlaces(const ExactSum& other)
{
    Units sum{high_, low_};
    if (!AddUnits(sum, {other.high_, other.low_})) {
        Forget();
        return;
    }
    high_ = sum.High;
    low_ = sum.Low;
}

ExactSum ExactSum::Negated() const
{
    ExactSum negated = *this;
    const Units units{high_, low_};
    if (IsMinimum(units))
        negated.Forget();
    const Units result = Negate(units);
    negated.high_ = result.High;
    negated.low_ = result.Low;
    return negated;
}

// Unchanged when the units would not fit.
bool ExactSum::Rescale(int places)
{
    // A fresh sum takes the decimals of its first amount: zero needs no multiplying.
    if (IsZero()) {
        places_ = std::max(places_, places);
        return true;
    }
    Units units{high_, low_};
    for (int at = places_; at < places; ++at)
        if (!TimesTen(units))
            return false;
    high_ = units.High;
    low_ = units.Low;
    places_ = std::max(places_, places);
    return true;
}

std::string ExactSum::Text(int places) const
{
    ExactSum shown = *this;
    shown.Rescale(places);
    const Units units{shown.high_, shown.low_};
    const bool negative = units.Negative();
    std::string digits = Digits(negative ? Negate(units) : units);
    const auto decimals = static_cast<std::size_t>(shown.places_);
    if (digits.size() <= decimals)
        digits.insert(0, decimals + 1 - digits.size(), '0');
    if (decimals > 0)
        digits.insert(digits.size() - decimals, 1, '.');
    return negative ? "-" + digits : digits;
}
