// Every finding of a conversion check as one line of text, for comparing whole results.
#pragma once

#include "engine/conversion_checks.h"

#include <string>
#include <utility>
#include <vector>

// "#UB 1000 line 2: 150.00 150.50 0.50": the keyword, account and line, expected, found, difference.
inline std::string BalanceMismatchText(const BalanceMismatch& m)
{
    return std::string(m.Result ? "#RES " : "#UB ") + m.Account + " line " + std::to_string(m.Line) + ": " +
           m.Expected + " " + m.Found + " " + m.Difference;
}

inline std::vector<std::string> FindingsText(const ConversionFindings& findings)
{
    std::vector<std::string> text;
    for (const UnbalancedVoucher& v : findings.Unbalanced)
        text.push_back("unbalanced " + v.Number + " " + v.Date + " " + v.Difference);
    for (const auto& [kind, list] :
         {std::pair{"outside ", &findings.OutsideYear}, std::pair{"amount ", &findings.AmountNotNumber},
          std::pair{"account ", &findings.EmptyAccount}})
        for (const PostingFinding& f : *list)
            text.push_back(kind + std::to_string(f.Row) + " " + f.Cell);
    for (const BalanceFinding& b : findings.BalanceNotNumber)
        text.push_back(std::string(b.Opening ? "opening " : "closing ") + std::to_string(b.Line) + " " + b.Amount);
    for (const BalanceMismatch& m : findings.BalancesOff)
        text.push_back(BalanceMismatchText(m));
    return text;
}
