// Whole-number amounts without blanks, sign and leading zeros.
#include "engine/amounts.h"

#include "text/ascii.h"

// Reduces a whole-number text to its digits from the first nonzero one, keeping minus signs.
std::string NormalizeAmount(std::string_view Text)
{
    const std::string_view trimmed = TrimBlanks(Text);
    // The loop drops zeros before a nonzero digit, so a lone "0" would come out empty.
    if (trimmed == "0")
        return "0";
    std::string result;
    bool significant = false;
    for (char c : trimmed) {
        if (c != '-' && !IsDigit(c))
            continue;
        if (c >= '1' && c <= '9')
            significant = true;
        // "-007" gives "-7".
        if (significant || c == '-')
            result += c;
    }
    return result;
}
