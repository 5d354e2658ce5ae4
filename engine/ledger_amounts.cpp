// Reading the amount forms of other ledgers down to a number AmountToSie takes.
#include "engine/ledger_amounts.h"

#include "engine/amounts.h"
#include "engine/posting_cells.h"
#include "text/ascii.h"

#include <array>

namespace {

constexpr char NoBreakSpace = '\xA0';

bool IsSpace(char c)
{
    return c == ' ' || c == NoBreakSpace;
}

std::string_view TrimSpaces(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool StartsWithNoCase(std::string_view text, std::string_view word)
{
    return text.size() >= word.size() && UpperAscii(text.substr(0, word.size())) == UpperAscii(word);
}

bool EndsWithNoCase(std::string_view text, std::string_view word)
{
    return text.size() >= word.size() && UpperAscii(text.substr(text.size() - word.size())) == UpperAscii(word);
}

// "kr." before "kr", so the longer one is taken whole.
constexpr std::array<std::string_view, 3> kCurrencies = {"kr.", "kr", "DKK"};

// One currency word at the start or the end, and the spaces beside it.
std::string_view WithoutCurrency(std::string_view text)
{
    for (std::string_view currency : kCurrencies) {
        if (StartsWithNoCase(text, currency))
            return TrimSpaces(text.substr(currency.size()));
        if (EndsWithNoCase(text, currency))
            return TrimSpaces(text.substr(0, text.size() - currency.size()));
    }
    return text;
}

// The number without its spaces when each space stands before a group of three digits
// ("1 234 567,89"); none when a space stands anywhere else.
std::optional<std::string> WithoutThousandSpaces(std::string_view text)
{
    std::string number;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsSpace(text[i])) {
            number += text[i];
            continue;
        }
        const bool afterDigit = !number.empty() && IsDigit(number.back());
        const bool groupOfThree = i + 3 < text.size() && IsDigit(text[i + 1]) && IsDigit(text[i + 2]) &&
                                  IsDigit(text[i + 3]) && (i + 4 == text.size() || !IsDigit(text[i + 4]));
        if (!afterDigit || !groupOfThree)
            return std::nullopt;
    }
    return number;
}

}  // namespace

std::optional<std::string> LedgerAmountToSie(std::string_view Cell)
{
    std::string_view text = WithoutCurrency(TrimSpaces(Cell));
    bool negative = false;
    if (text.size() > 2 && text.front() == '(' && text.back() == ')') {
        negative = true;
        text = WithoutCurrency(TrimSpaces(text.substr(1, text.size() - 2)));
    }
    if (!negative && text.size() > 1 && text.back() == '-') {
        negative = true;
        text = TrimSpaces(text.substr(0, text.size() - 1));
    }
    if (!text.empty() && (text.front() == '+' || (text.front() == '-' && !negative))) {
        negative = negative || text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !IsDigit(text.front()))
        return std::nullopt;
    const std::optional<std::string> number = WithoutThousandSpaces(text);
    if (!number)
        return std::nullopt;
    std::string written = AmountToSie(*number);
    if (!ReadSieAmount(written).IsNumber)
        return std::nullopt;
    if (negative)
        written.insert(written.begin(), '-');
    return written;
}
