#pragma once

#include <string>
#include <string_view>

// The platform's integer reading: leading blanks, an optional sign, then decimal
// digits or hexadecimal digits after "$", "0x" or "x"; nothing may follow; the value
// must fit 32 bits (hexadecimal up to $FFFFFFFF).
bool ReadsAsInt32(std::string_view text);
// A whole-number text without surrounding blanks, "+" sign and leading zeros.
std::string NormalizeAmount(std::string_view Text);
// An amount rewritten for SIE: "." as decimal mark, no thousands separators.
std::string AmountToSie(std::string_view M);
