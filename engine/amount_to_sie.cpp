// Rewriting an amount for SIE: its decimal mark and thousands separators.
#include "engine/amounts.h"

#include "engine/format_state.h"
#include "text/ascii.h"

#include <cstring>

namespace {

// 1-based positions of the first "." and the first "," in text, 0 for none. Read from the
// back without a branch on the characters: an amount's length and digits vary too much
// for a branch to be foreseen.
struct Marks {
    std::size_t point = 0;
    std::size_t comma = 0;
};

Marks MarksOf(std::string_view text)
{
    Marks marks;
    for (std::size_t i = text.size(); i-- > 0;) {
        marks.point = text[i] == '.' ? i + 1 : marks.point;
        marks.comma = text[i] == ',' ? i + 1 : marks.comma;
    }
    return marks;
}

// Copies text to out without the thousands separator (any letter case), passing every
// character through map first; the number of characters written.
template <typename Map>
std::size_t CopyWithoutThousands(std::string_view text, char* out, Map map)
{
    const char thousands = UpperAscii(FormatState.ThousandsChar);
    std::size_t size = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = map(i, text[i]);
        out[size] = ch;
        size += UpperAscii(ch) != thousands;
    }
    return size;
}

}  // namespace

// The rules in order: a "." two before the end after any "," is an English decimal point
// ("1,234.56" trades "," and "." and any ";" becomes ","); else a "," before the first "."
// and more than two from the end makes every "," a "."; the thousands separator goes; a
// "," last or second last then makes every "," a ".". Every amount written goes through
// here, so it is one pass to find the marks and one to copy.
std::string AmountToSie(std::string_view M)
{
    const std::size_t length = M.size();
    const Marks marks = MarksOf(M);
    const std::size_t p = marks.point;
    const std::size_t c = marks.comma;
    const bool english = length > 2 && p > 0 && p == length - 2 && c < p;
    const bool commasArePoints = length > 2 && !english && c > 0 && c < length - 2 && c < p;
    std::string amount(length, '\0');
    char* out = amount.data();
    std::size_t size = 0;
    if (english)
        size = CopyWithoutThousands(M, out, [p](std::size_t i, char ch) {
            return i + 1 == p || ch == ';' ? ',' : ch == ',' ? '.' : ch;
        });
    else if (commasArePoints)
        size = CopyWithoutThousands(M, out, [](std::size_t, char ch) { return ch == ',' ? '.' : ch; });
    else
        size = CopyWithoutThousands(M, out, [](std::size_t, char ch) { return ch; });
    amount.resize(size);
    const char* comma = static_cast<const char*>(std::memchr(out, ',', size));
    const std::size_t afterComma = comma == nullptr ? 0 : static_cast<std::size_t>(out + size - comma);
    if (afterComma == 2 || afterComma == 3)
        for (char& ch : amount)
            ch = ch == ',' ? '.' : ch;
    return amount;
}
