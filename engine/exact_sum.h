// An exact sum of decimal amounts, wide enough for millions of amounts of 18 digits.
#pragma once

#include "engine/posting_cells.h"

#include <cstdint>
#include <optional>
#include <string>

// Units times 10 to the power -Places, the units a signed 128-bit count kept in two
// halves (two's complement), as not every compiler has a 128-bit integer. Adding an
// amount that is no number, or one the sum cannot hold, makes the sum unknown for good.
class ExactSum {
public:
    ExactSum() = default;
    explicit ExactSum(const Decimal& value);

    // Unset: an amount that is no number, or of more than 18 digits.
    void Add(const std::optional<Decimal>& amount);
    void Add(const ExactSum& other);
    ExactSum Negated() const;

    bool Known() const { return known_; }
    bool IsZero() const { return high_ == 0 && low_ == 0; }
    int Places() const { return places_; }
    // The sum written with at least `places` decimals, e.g. "-0.01"; only for a known sum.
    std::string Text(int places = 0) const;

private:
    bool Rescale(int places);
    void AddWithSamePlaces(const ExactSum& other);
    void Forget() { known_ = false; }

    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
    int places_ = 0;
    bool known_ = true;
};
