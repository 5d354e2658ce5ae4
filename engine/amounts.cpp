#include "engine/amounts.h"

#include "text/ascii.h"

#include <cstdint>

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

bool DigitsFit(std::string_view digits, int base, std::uint64_t limit)
{
    if (digits.empty())
        return false;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int digit = HexValue(c);
        if (digit < 0 || digit >= base)
            return false;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        if (value > limit)
            return false;
    }
    return true;
}

}  // namespace

bool ReadsAsInt32(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (const std::size_t prefix = HexPrefixLength(text))
        return DigitsFit(text.substr(prefix), 16, UINT32_MAX);
    return DigitsFit(text, 10, negative ? 2147483648ULL : 2147483647ULL);
}

std::string NormalizeAmount(std::string_view Text)
{
    const std::string_view trimmed = TrimBlanks(Text);
    if (trimmed == "0")
        return "0";
    std::string result;
    bool significant = false;
    for (char c : trimmed) {
        if (c != '-' && !IsDigit(c))
            continue;
        if (c >= '1' && c <= '9')
            significant = true;
        if (significant || c == '-')
            result += c;
    }
    return result;
}
