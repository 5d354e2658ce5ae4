#pragma once

#include <string>
#include <string_view>

// Byte-level helpers for 8-bit Windows-1252 text. Only ASCII a-z fold; æ, ø, å never do.
char UpperAscii(char c);
std::string UpperAscii(std::string_view text);
bool IsDigit(char c);
// A "blank" is the space character only.
std::string_view TrimBlanks(std::string_view text);
// Strips spaces and control characters (bytes 0..32) at both ends.
std::string_view TrimBlanksAndControls(std::string_view text);
// Every occurrence of `from` becomes `to`.
std::string ReplaceAll(std::string_view text, char from, char to);
