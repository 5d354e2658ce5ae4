// Byte-level helpers for 8-bit text: upper case, trimming, replacing.
#include "text/ascii.h"

std::string UpperAscii(std::string_view text)
{
    std::string result(text);
    // Bytes outside a-z pass unchanged, so the length stays the same and Windows-1252 letters such
    // as ø keep their case.
    for (char& c : result)
        c = UpperAscii(c);
    return result;
}

std::string_view TrimBlanksAtEnds(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    // A non-blank exists here, so the search from the end cannot fail. For "  ab " first is 2 and
    // the last is 3, giving 3 - 2 + 1 = 2 characters.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view TrimBlanksAndControls(std::string_view text)
{
    // The empty test must come first, since front() needs at least one character.
    while (!text.empty() && IsBlankOrControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlankOrControl(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string ReplaceAll(std::string_view text, char from, char to)
{
    std::string result(text);
    for (char& c : result)
        if (c == from)
            c = to;
    return result;
}
