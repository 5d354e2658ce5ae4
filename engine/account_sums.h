// Amounts summed exactly by account, as the balance check needs them: the opening
// balances, and the postings of the fiscal year, which each range of vouchers sums on
// its own before the sums are joined.
#pragma once

#include "engine/exact_sum.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class AccountSums {
public:
    // Accounts are told apart as SIE readers see them: without blanks at either end.
    void Add(std::string_view account, const std::optional<Decimal>& amount);
    void Join(const AccountSums& other);
    // A known zero for an account without amounts.
    ExactSum Of(std::string_view account) const;

private:
    // Looks accounts up by string_view, so adding a posting copies no text.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    ExactSum& SumOf(std::string_view account);

    std::unordered_map<std::string, ExactSum, Hash, std::equal_to<>> sums_;
};
