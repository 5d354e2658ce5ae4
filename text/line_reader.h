// Reading a text's lines.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// The bytes of a text up to its first zero byte: a zero byte ends the text.
std::string_view UpToZeroByte(std::string_view bytes);

// Calls onLine(line) for each line of text: a line ends at CR, LF or CR LF, a last
// line without a break still counts, an empty tail after the last break is no line.
// Lines are found with two vectorised searches per line instead of a test per byte.
template <typename OnLine>
void ForEachLine(std::string_view text, OnLine onLine)
{
    text = UpToZeroByte(text);
    const std::size_t size = text.size();
    std::size_t start = 0;
    std::size_t lf = std::string_view::npos;  // the next LF at or after start, or size
    while (start < size) {
        if (lf == std::string_view::npos || lf < start)
            lf = std::min(text.find('\n', start), size);
        const std::size_t cr = text.substr(start, lf - start).find('\r');
        if (cr != std::string_view::npos) {
            const std::size_t end = start + cr;
            onLine(text.substr(start, cr));
            start = (end + 1 < size && text[end + 1] == '\n') ? end + 2 : end + 1;
            continue;
        }
        onLine(text.substr(start, lf - start));
        start = lf + 1;
    }
}

// Every line of text followed by CR LF.
std::string WithCrLfLines(std::string_view text);
