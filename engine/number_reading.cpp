#include "engine/number_reading.h"

#include "text/ascii.h"

#include <charconv>
#include <string>

std::optional<double> ReadDecimalNumber(std::string_view text, char decimalMark)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string plain;  // the digits with "." as decimal point, for from_chars
    bool seenMark = false;
    bool seenDigit = false;
    for (char c : text) {
        if (IsDigit(c)) {
            seenDigit = true;
            plain += c;
        } else if (c == decimalMark && !seenMark) {
            seenMark = true;
            plain += '.';
        } else {
            return std::nullopt;
        }
    }
    if (!seenDigit)
        return std::nullopt;
    if (plain.front() == '.')
        plain.insert(plain.begin(), '0');
    double value = 0;
    if (std::from_chars(plain.data(), plain.data() + plain.size(), value).ec != std::errc())
        return std::nullopt;  // beyond a double's range, as the platform's reading fails
    return negative ? -value : value;
}
