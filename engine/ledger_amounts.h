// Amounts as other ledgers write them: a trailing minus, parentheses for negative, a
// leading "+", "kr", "kr." or "DKK" beside the number, blanks as thousands separators.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The SIE amount of a cell in one of those forms ("1.234,56-" gives "-1234.56"), or none
// when the cell is no number in any of them. Only for cells AmountToSie makes no number
// of: the cells it reads keep its result.
std::optional<std::string> LedgerAmountToSie(std::string_view Cell);
