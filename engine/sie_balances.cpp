// TALLOXRec's opening and closing balances in the SIE file (#IB, #UB, #RES).
#include "engine/amounts.h"
#include "engine/balance_lines.h"
#include "engine/posting_cells.h"
#include "engine/sie_text.h"
#include "engine/talloxrec.h"
#include "text/ascii.h"
#include "text/tstring.h"

#include <algorithm>

// A list of only blank lines writes nothing because every line is skipped for its
// blank account, so the whole text needs no test of its own. An amount holding a control
// character is written as it is, and counted: it makes the SIE file invalid.

namespace {

TString LineText(std::string_view line)
{
    TString text;
    text.SetValue(line);
    return text;
}

BalanceLine ReadBalance(const TString& line, int accountField, int amountField)
{
    TString account = LineText(line.GetField(accountField, ";"));
    return {{}, account.RemoveChar('"'), line.GetField(amountField, ";")};
}

void AddBalanceLines(TStringList& sieLines, const TStringList& lines, bool opening, InvalidAmounts& invalid)
{
    for (std::int32_t i = 0; i < lines.Count(); ++i) {
        const BalanceLine balance = opening ? ReadOpeningBalanceLine(lines[i]) : ReadClosingBalanceLine(lines[i]);
        if (balance.Keyword.empty())
            continue;
        const std::string amount = WrittenAmountOf(balance.Amount).Text;
        if (std::any_of(amount.begin(), amount.end(), IsSieControlChar))
            invalid.AddBalance(opening, i + 1, amount);
        std::string line = balance.Keyword + "\t0\t";
        AppendSieField(line, balance.Account);
        line += '\t';
        AppendSieField(line, amount);
        sieLines.Add(line);
    }
}

}  // namespace

BalanceLine ReadOpeningBalanceLine(std::string_view text)
{
    BalanceLine balance = ReadBalance(LineText(text), 1, 2);
    if (!TrimBlanks(balance.Account).empty())
        balance.Keyword = "#IB";
    return balance;
}

// The type field keeps its quotes: only "B" and "R" in quotes name a type.
BalanceLine ReadClosingBalanceLine(std::string_view text)
{
    const TString line = LineText(text);
    BalanceLine balance = ReadBalance(line, 3, 4);
    if (TrimBlanks(balance.Account).empty())
        return balance;
    const std::string type = UpperAscii(line.GetField(10, ";"));
    if (type == "\"B\"")
        balance.Keyword = "#UB";
    else if (type == "\"R\"")
        balance.Keyword = "#RES";
    return balance;
}

void TALLOXRec::WriteOpeningBalances()
{
    AddBalanceLines(*SieLines, *OpeningBalanceLines, true, Invalid);
}

void TALLOXRec::WriteClosingBalances()
{
    AddBalanceLines(*SieLines, *BalanceLines, false, Invalid);
}
