// Reading a text's lines.
#pragma once

#include "text/byte_blocks.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

// The bytes of a text up to its first zero byte: a zero byte ends the text.
std::string_view UpToZeroByte(std::string_view bytes);

// Calls onLine(line) for each line of text: a line ends at CR, LF or CR LF, a last
// line without a break still counts, an empty tail after the last break is no line.
// False when a zero byte ended the text. The line ends of 64 bytes at a time are found
// as one mask, and the lines taken from its bits; the bytes after the last whole block
// are searched sixteen at a time.
template <typename OnLine>
bool ForEachLine(std::string_view text, OnLine onLine)
{
    const std::size_t size = text.size();
    std::size_t start = 0;
    // Ends a line at end, a line end or a zero byte; false at a zero byte, which ends the text.
    const auto endLine = [&](std::size_t end) {
        if (text[end] == '\0') {
            if (end > start)
                onLine(text.substr(start, end - start));
            return false;
        }
        onLine(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < size && text[start] == '\n')
            ++start;
        return true;
    };
    std::size_t block = 0;
    for (; block + kLineEndBlock <= size; block += kLineEndBlock)
        for (std::uint64_t ends = LineEndsOf64(text.data() + block); ends != 0; ends &= ends - 1) {
            const std::size_t end = block + static_cast<std::size_t>(std::countr_zero(ends));
            if (end >= start && !endLine(end))  // before start: the LF of a CR LF
                return false;
        }
    while (start < size) {
        const std::size_t end = FindLineEndOrZero(text, std::max(start, block));
        if (end == size) {
            onLine(text.substr(start));
            return true;
        }
        if (!endLine(end))
            return false;
    }
    return true;
}

// Every line of text followed by CR LF.
std::string WithCrLfLines(std::string_view text);
