// Amounts as the SIE file writes them.
#pragma once

#include <string>
#include <string_view>

// A whole-number text without surrounding blanks, "+" sign and leading zeros.
std::string NormalizeAmount(std::string_view Text);
// An amount rewritten for SIE: "." as decimal mark, no thousands separators.
std::string AmountToSie(std::string_view M);
