// Reading decimal and whole numbers from text.
#include "engine/number_reading.h"

#include "text/ascii.h"
#include "text/exceptions.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Length of a hexadecimal prefix ("$", "0x", "x", any letter case) at the start of text.
std::size_t HexPrefixLength(std::string_view text)
{
    if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X'))
        return 1;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return 2;
    return 0;
}

// The value of at least one digit in base; nullopt past limit, which is below 2^32.
std::optional<std::uint32_t> DigitsValue(std::string_view digits, int base, std::uint64_t limit)
{
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int digit = HexValue(c);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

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

std::optional<std::int32_t> ReadWholeNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t prefix = HexPrefixLength(text);
    const auto magnitude = prefix != 0 ? DigitsValue(text.substr(prefix), 16, UINT32_MAX)
                                       : DigitsValue(text, 10, negative ? 2147483648ULL : 2147483647ULL);
    if (!magnitude)
        return std::nullopt;
    // Unsigned, so -2147483648 and the hexadecimal values from $80000000 wrap as the platform's do.
    return static_cast<std::int32_t>(negative ? 0U - *magnitude : *magnitude);
}

std::int32_t StrToInt(std::string_view text)
{
    if (const auto value = ReadWholeNumber(text))
        return *value;
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}
