// Every finding of a conversion check as one line of text, for comparing whole results.
#pragma once

#include "engine/conversion_checks.h"

#include <string>
#include <utility>
#include <vector>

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
    return text;
}
