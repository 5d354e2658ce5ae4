#pragma once

#include <optional>
#include <string_view>

// Reads an optional sign, digits and at most one decimalMark, with at least one
// digit and nothing else (no blanks, no thousands separators, no exponent).
// nullopt when the text does not read or lies beyond a double's range.
std::optional<double> ReadDecimalNumber(std::string_view text, char decimalMark);
