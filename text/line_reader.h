#pragma once

#include <string>
#include <string_view>

// The bytes of a text up to its first zero byte: a zero byte ends the text.
std::string_view UpToZeroByte(std::string_view bytes);

// Calls onLine(line) for each line of text: a line ends at CR, LF or CR LF, a last
// line without a break still counts, an empty tail after the last break is no line.
template <typename OnLine>
void ForEachLine(std::string_view text, OnLine onLine)
{
    text = UpToZeroByte(text);
    std::size_t start = 0;
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        onLine(text.substr(start, i - start));
        if (c == '\r' && i + 1 < size && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        onLine(text.substr(start));
}

// Every line of text followed by CR LF.
std::string WithCrLfLines(std::string_view text);
