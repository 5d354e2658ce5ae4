// The balance files' checks: amounts that are no numbers, and accounts that do not add up.
#include "engine/balance_checks.h"

#include "engine/amounts.h"
#include "engine/balance_lines.h"
#include "engine/posting_cells.h"
#include "engine/talloxrec.h"
#include "text/ascii.h"

#include <unordered_map>
#include <vector>

namespace {

// An account of the closing-balance file: its first line, and what all its lines say.
struct ClosingAccount {
    std::string Account;
    bool Result = false;
    std::int32_t Line = 0;
    ExactSum Amount;
};

// Calls use(balance, line from 1, amount read) for each line the export writes, after
// adding a finding when its amount is no number.
template <typename Use>
void ReadBalanceLines(const TStringList* lines, bool opening, ConversionFindings& findings, Use use)
{
    if (!lines)
        return;
    for (std::int32_t i = 0; i < lines->Count(); ++i) {
        const BalanceLine balance = opening ? ReadOpeningBalanceLine((*lines)[i]) : ReadClosingBalanceLine((*lines)[i]);
        if (balance.Keyword.empty())
            continue;
        WrittenAmount written = WrittenAmountOf(balance.Amount);
        if (!written.Read.IsNumber)
            findings.BalanceNotNumber.push_back({opening, i + 1, written.Text});
        use(balance, i + 1, written.Read);
    }
}

AccountSums OpeningBalances(const TStringList* lines, ConversionFindings& findings)
{
    AccountSums opening;
    ReadBalanceLines(lines, true, findings, [&](const BalanceLine& balance, std::int32_t, const SieAmount& read) {
        opening.Add(balance.Account, read.Value);
    });
    return opening;
}

std::vector<ClosingAccount> ClosingAccounts(const TStringList* lines, ConversionFindings& findings)
{
    std::vector<ClosingAccount> accounts;
    std::unordered_map<std::string, std::size_t> index;  // by the account without blanks at either end
    ReadBalanceLines(lines, false, findings, [&](const BalanceLine& balance, std::int32_t line, const SieAmount& read) {
        const auto [entry, added] = index.try_emplace(std::string(TrimBlanks(balance.Account)), accounts.size());
        if (added)
            accounts.push_back({balance.Account, balance.Keyword == "#RES", line, ExactSum()});
        accounts[entry->second].Amount.Add(read.Value);
    });
    return accounts;
}

}  // namespace

void CheckBalances(const TALLOXRec& converter, const AccountSums& posted, ConversionFindings& findings)
{
    const AccountSums opening = OpeningBalances(converter.OpeningBalanceLines.get(), findings);
    for (const ClosingAccount& closing : ClosingAccounts(converter.BalanceLines.get(), findings)) {
        ExactSum found = posted.Of(closing.Account);
        if (!closing.Result)
            found.Add(opening.Of(closing.Account));
        ExactSum difference = found;
        difference.Add(closing.Amount.Negated());
        if (!difference.Known() || difference.IsZero())
            continue;
        const int places = difference.Places();
        findings.BalancesOff.push_back({closing.Account, closing.Result, closing.Line, closing.Amount.Text(places),
                                        found.Text(places), difference.Text()});
    }
}
