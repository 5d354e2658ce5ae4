// Byte-level helpers for the engine's 8-bit Windows-1252 text.
#pragma once

#include <cstdint>
#include <cstring>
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
    if (text.empty() || (text.front() != ' ' && text.back() != ' '))
        return text;
    return TrimBlanksAtEnds(text);
}
// The word of sizeof(Word) bytes at p, read as it lies.
template <typename Word>
Word BytesAt(const char* p)
{
    Word word;
    std::memcpy(&word, p, sizeof word);
    return word;
}
// a == b, byte for byte. Cells compared are mostly a few bytes long: 4 to 16 bytes are
// compared as the two words at their ends, which may overlap, without the call
// comparing longer ones.
inline bool SameBytes(std::string_view a, std::string_view b)
{
    const std::size_t size = a.size();
    if (size != b.size())
        return false;
    const char* x = a.data();
    const char* y = b.data();
    if (size >= 8) {
        if (size > 16)
            return a == b;
        return BytesAt<std::uint64_t>(x) == BytesAt<std::uint64_t>(y) &&
               BytesAt<std::uint64_t>(x + size - 8) == BytesAt<std::uint64_t>(y + size - 8);
    }
    if (size >= 4)
        return BytesAt<std::uint32_t>(x) == BytesAt<std::uint32_t>(y) &&
               BytesAt<std::uint32_t>(x + size - 4) == BytesAt<std::uint32_t>(y + size - 4);
    for (std::size_t i = 0; i < size; ++i)
        if (x[i] != y[i])
            return false;
    return true;
}
// Strips spaces and control characters (bytes 0..32) at both ends.
std::string_view TrimBlanksAndControls(std::string_view text);
// Every occurrence of `from` becomes `to`.
std::string ReplaceAll(std::string_view text, char from, char to);
