// Reading numbers from text: decimal amounts, and whole numbers as the platform reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Reads an optional sign, digits and at most one decimalMark, with at least one
// digit and nothing else (no blanks, no thousands separators, no exponent).
// nullopt when the text does not read or lies beyond a double's range.
std::optional<double> ReadDecimalNumber(std::string_view text, char decimalMark);

// The platform's integer reading: leading blanks, an optional sign, then decimal
// digits or hexadecimal digits after "$", "0x" or "x"; nothing may follow. Decimal
// must fit 32 bits signed; hexadecimal goes up to $FFFFFFFF, whose bits are taken as
// a signed value ($FFFFFFFF is -1). nullopt when the text does not read.
std::optional<std::int32_t> ReadWholeNumber(std::string_view text);

// Reads a whole number as the platform's StrToInt does; anything else throws
// EConvertError "'<text>' is not a valid integer value" (text as given).
std::int32_t StrToInt(std::string_view text);
