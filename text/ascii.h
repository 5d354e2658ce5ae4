// Byte-level helpers for the engine's 8-bit Windows-1252 text.
#pragma once

#include <string>
#include <string_view>

// Byte-level helpers for 8-bit Windows-1252 text. Only ASCII a-z fold; æ, ø, å never do.
inline char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string UpperAscii(std::string_view text);
inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
// Spaces and control characters (bytes 0..32), as trimming removes them.
inline bool IsBlankOrControl(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}
// A "blank" is the space character only.
std::string_view TrimBlanksAtEnds(std::string_view text);
// Inline for the cells nearly all are, without a blank at either end: the export trims
// several cells a posting.
inline std::string_view TrimBlanks(std::string_view text)
{
    if (!text.empty() && text.front() != ' ' && text.back() != ' ')
        return text;
    return TrimBlanksAtEnds(text);
}
// a == b, byte for byte. Cells compared are mostly a few bytes long, for which a loop
// costs less than the call comparing longer ones.
inline bool SameBytes(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    if (a.size() > 16)
        return a == b;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}
// Strips spaces and control characters (bytes 0..32) at both ends.
std::string_view TrimBlanksAndControls(std::string_view text);
// Every occurrence of `from` becomes `to`.
std::string ReplaceAll(std::string_view text, char from, char to);
