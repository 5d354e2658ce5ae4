// Exact sums of amounts by account.
#include "engine/account_sums.h"

#include "text/ascii.h"

// Keeps one exact sum per account, keyed by the trimmed account text; Add and Join reach it
// through SumOf, which creates a missing entry, while Of only reads.
ExactSum& AccountSums::SumOf(std::string_view account)
{
    const std::string_view key = TrimBlanks(account);
    const auto found = sums_.find(key);
    // Only a new account has its text copied into a key.
    return found != sums_.end() ? found->second : sums_.emplace(std::string(key), ExactSum()).first->second;
}

void AccountSums::Add(std::string_view account, const std::optional<Decimal>& amount)
{
    SumOf(account).Add(amount);
}

void AccountSums::Join(const AccountSums& other)
{
    for (const auto& [account, sum] : other.sums_)
        SumOf(account).Add(sum);
}

ExactSum AccountSums::Of(std::string_view account) const
{
    const auto found = sums_.find(TrimBlanks(account));
    return found != sums_.end() ? found->second : ExactSum();
}
