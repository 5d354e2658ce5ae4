// Splitting a text into lines.
#include "text/line_reader.h"

// Cuts a text at its first zero byte, or rebuilds it with each line, an unterminated last one too,
// ended by CR LF.
std::string_view UpToZeroByte(std::string_view bytes)
{
    const auto zero = bytes.find('\0');
    return zero == std::string_view::npos ? bytes : bytes.substr(0, zero);
}

std::string WithCrLfLines(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + 2);
    ForEachLine(text, [&](std::string_view line) {
        result.append(line);
        result.append("\r\n");
    });
    return result;
}
