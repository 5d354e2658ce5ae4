// Reading a text's lines.
#pragma once

#include "text/byte_blocks.h"

#include <algorithm>
#include <string>
#include <string_view>

// The bytes of a text up to its first zero byte: a zero byte ends the text.
std::string_view UpToZeroByte(std::string_view bytes);

// Calls onLine(line) for each line of text: a line ends at CR, LF or CR LF, a last
// line without a break still counts, an empty tail after the last break is no line.
// One search, sixteen bytes at a time, finds each line's end and the zero byte.
template <typename OnLine>
void ForEachLine(std::string_view text, OnLine onLine)
{
    const std::size_t size = text.size();
    std::size_t start = 0;
    while (start < size) {
        const std::size_t end = FindLineEndOrZero(text, start);
        if (end == size || text[end] == '\0') {
            if (end > start)
                onLine(text.substr(start, end - start));
            return;
        }
        onLine(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < size && text[start] == '\n')
            ++start;
    }
}

// Every line of text followed by CR LF.
std::string WithCrLfLines(std::string_view text);
