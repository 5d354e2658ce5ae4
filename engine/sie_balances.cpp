#include "engine/amounts.h"
#include "engine/talloxrec.h"
#include "text/ascii.h"
#include "text/tstring.h"

// A list of only blank lines writes nothing because every line is skipped for its
// blank account, so the whole text needs no test of its own.

namespace {

struct Balance {
    std::string Account;  // without double quotes
    std::string Amount;
};

TString LineText(std::string_view line)
{
    TString text;
    text.SetValue(line);
    return text;
}

Balance ReadBalance(const TString& line, int accountField, int amountField)
{
    TString account = LineText(line.GetField(accountField, ";"));
    return {account.RemoveChar('"'), line.GetField(amountField, ";")};
}

void AddBalanceLine(TStringList& lines, std::string_view keyword, const Balance& balance)
{
    lines.Add(std::string(keyword) + "\t0\t" + balance.Account + "\t" + AmountToSie(balance.Amount));
}

}  // namespace

void TALLOXRec::WriteOpeningBalances()
{
    for (std::int32_t i = 0; i < OpeningBalanceLines->Count(); ++i) {
        const Balance balance = ReadBalance(LineText((*OpeningBalanceLines)[i]), 1, 2);
        if (!TrimBlanks(balance.Account).empty())
            AddBalanceLine(*SieLines, "#IB", balance);
    }
}

// The type field keeps its quotes: only "B" and "R" in quotes name a type.
void TALLOXRec::WriteClosingBalances()
{
    for (std::int32_t i = 0; i < BalanceLines->Count(); ++i) {
        const TString line = LineText((*BalanceLines)[i]);
        const Balance balance = ReadBalance(line, 3, 4);
        if (TrimBlanks(balance.Account).empty())
            continue;
        const std::string type = UpperAscii(line.GetField(10, ";"));
        if (type == "\"B\"")
            AddBalanceLine(*SieLines, "#UB", balance);
        else if (type == "\"R\"")
            AddBalanceLine(*SieLines, "#RES", balance);
    }
}
