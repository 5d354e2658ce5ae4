// Rewriting an amount for SIE: its decimal mark and thousands separators.
#include "engine/amounts.h"

#include "engine/format_state.h"
#include "text/ascii.h"

#include <algorithm>
#include <array>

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

// Where a copy without the thousands separator ended, and where its first "," is and how
// many it holds.
struct Copied {
    std::size_t size = 0;
    std::size_t firstComma = std::string_view::npos;
    std::size_t commas = 0;
};

// Copies text to out without the thousands separator (any letter case), passing every
// character through map first. Counts the commas kept as it goes, without a branch on
// the characters.
template <typename Map>
Copied CopyWithoutThousands(std::string_view text, char* out, Map map)
{
    const char thousands = UpperAscii(FormatState.ThousandsChar);
    Copied copied;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = map(i, text[i]);
        out[copied.size] = ch;
        const bool kept = UpperAscii(ch) != thousands;
        const bool comma = kept && ch == ',';
        copied.firstComma = comma && copied.commas == 0 ? copied.size : copied.firstComma;
        copied.commas += comma;
        copied.size += kept;
    }
    return copied;
}

// A "," last or second last makes every "," a "."; the usual amount has one.
void CommaLastAsPoint(char* out, const Copied& copied)
{
    const std::size_t afterComma = copied.commas == 0 ? 0 : copied.size - copied.firstComma;
    if (afterComma != 2 && afterComma != 3)
        return;
    if (copied.commas == 1)
        out[copied.firstComma] = '.';
    else
        std::replace(out, out + copied.size, ',', '.');
}

}  // namespace

// The rules in order: a "." two before the end after any "," is an English decimal point
// ("1,234.56" trades "," and "." and any ";" becomes ","); else a "," before the first "."
// and more than two from the end makes every "," a "."; the thousands separator goes; a
// "," last or second last then makes every "," a ".". Every amount written goes through
// here, so it is one pass to find the marks and one to copy, into room on the stack for
// the amounts nearly all are.
std::string AmountToSie(std::string_view M)
{
    const std::size_t length = M.size();
    const Marks marks = MarksOf(M);
    const std::size_t p = marks.point;
    const std::size_t c = marks.comma;
    const bool english = length > 2 && p > 0 && p == length - 2 && c < p;
    const bool commasArePoints = length > 2 && !english && c > 0 && c < length - 2 && c < p;
    std::array<char, 64> room;
    std::string longAmount;
    char* out = room.data();
    if (length > room.size()) {
        longAmount.resize(length);
        out = longAmount.data();
    }
    Copied copied;
    if (english)
        copied = CopyWithoutThousands(M, out, [p](std::size_t i, char ch) {
            return i + 1 == p || ch == ';' ? ',' : ch == ',' ? '.' : ch;
        });
    else if (commasArePoints)
        copied = CopyWithoutThousands(M, out, [](std::size_t, char ch) { return ch == ',' ? '.' : ch; });
    else
        copied = CopyWithoutThousands(M, out, [](std::size_t, char ch) { return ch; });
    CommaLastAsPoint(out, copied);
    if (out != room.data()) {
        longAmount.resize(copied.size);
        return longAmount;
    }
    return std::string(out, copied.size);
}
