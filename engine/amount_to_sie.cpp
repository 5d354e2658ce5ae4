// Rewriting an amount for SIE: its decimal mark, thousands separators and ledgers' forms.
#include "engine/amounts.h"

#include "engine/format_state.h"
#include "text/ascii.h"

#include <algorithm>

namespace {

// 1-based position of the first c in text, 0 if none.
std::size_t Position(const std::string& text, char c)
{
    const auto at = text.find(c);
    return at == std::string::npos ? 0 : at + 1;
}

void Replace(std::string& text, char from, char to)
{
    std::replace(text.begin(), text.end(), from, to);
}

}  // namespace

std::string AmountToSie(std::string_view M)
{
    std::string amount(M);
    const std::size_t length = amount.size();
    const std::size_t p = Position(amount, '.');
    const std::size_t c = Position(amount, ',');
    if (length > 2) {
        if (p > 0 && p == length - 2 && c < p) {
            amount[p - 1] = ';';
            Replace(amount, ',', '.');
            Replace(amount, ';', ',');
        } else if (c > 0 && c < length - 2 && c < p) {
            Replace(amount, ',', '.');
        }
    }
    const char thousands = UpperAscii(FormatState.ThousandsChar);
    std::erase_if(amount, [thousands](char ch) { return UpperAscii(ch) == thousands; });
    const std::size_t comma = Position(amount, ',');
    if (comma > 0 && (comma + 2 == amount.size() || comma + 1 == amount.size()))
        Replace(amount, ',', '.');
    return amount;
}
