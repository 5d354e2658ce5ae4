// Which lines of the balance files the SIE export writes, and with which amount.
#pragma once

#include <string>
#include <string_view>

// A balance line as the export reads it. An empty Keyword: the line is not written
// (a blank account, or a closing line whose type is neither "B" nor "R").
struct BalanceLine {
    std::string Keyword;  // "#IB", "#UB", "#RES" or empty
    std::string Account;  // without double quotes
    std::string Amount;   // the field as it stands, before AmountToSie
};

// ";"-separated: account in field 1, amount in 2; written as #IB.
BalanceLine ReadOpeningBalanceLine(std::string_view line);
// ";"-separated: account in field 3, amount in 4, "B" (#UB) or "R" (#RES) in quotes in field 10.
BalanceLine ReadClosingBalanceLine(std::string_view line);
