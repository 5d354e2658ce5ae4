// Lines of the client's balance and opening-balance files, reshaped into the layouts the
// converter reads: plain integer account numbers and an account type on every line.
#pragma once

#include <string>
#include <string_view>

// Removes every empty quoted field followed by ";" (‹"";›), also those that the removal
// of others brings together, so the fields behind them move forward.
std::string PreClean(std::string_view text);

// A pre-cleaned balance line ‹f1;account;f3;amount;f5;f6;f7;f8;type› becomes
// ‹"";"";account;amount;amount;f5;f6;f7;f1;type›. A numeric account is written as its
// integer value in double quotes; the amount loses its double quotes; the type is
// AccountType's. Throws EConvertError for a numeric account that is no 32-bit integer.
std::string ReshapeBalanceLine(const std::string& line);

// A pre-cleaned opening-balance line ‹account;amount;type› becomes ‹account;amount;type›
// reshaped as in a balance line, or the empty line when that is 4 characters or fewer.
std::string ReshapeOpeningBalanceLine(const std::string& line);
