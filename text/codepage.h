// Conversions between the engine's Windows-1252 bytes and other encodings.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to
// the C1 control of the same number, as Windows itself does.

char32_t Windows1252ToCodePoint(unsigned char byte);
// The Windows-1252 byte of a code point; -1 when the code page lacks it.
int CodePointToWindows1252(char32_t cp);
std::string Windows1252ToUtf8(std::string_view text);
// Characters Windows-1252 lacks, and malformed UTF-8, become replacement.
std::string Utf8ToWindows1252(std::string_view text, char replacement = '?');
// UTF-16 code units, surrogate pairs decoded. Each character Windows-1252 lacks, and
// each lone surrogate, becomes one "?".
std::string Utf16ToWindows1252(std::u16string_view units);
// The same two, written to out (room for one byte a unit) instead; the bytes written. For
// UTF-8, out may be text's own first byte: a character is written after its bytes are read.
std::size_t Utf8ToWindows1252Into(std::string_view text, char* out, char replacement = '?');
std::size_t Utf16ToWindows1252Into(std::u16string_view units, char* out);
// UTF-16 code units, surrogate pairs decoded; each lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units);
// Every Windows-1252 byte is one UTF-16 code unit.
std::u16string Windows1252ToUtf16(std::string_view text);
// nullopt when the text holds a character Windows-1252 lacks, or a lone surrogate.
std::optional<std::string> Utf16ToWindows1252Exactly(std::u16string_view units);
// nullopt when the text holds a character Windows-1252 lacks, or malformed UTF-8.
std::optional<std::string> Utf8ToWindows1252Exactly(std::string_view text);
// IBM PC 8-bit (code page 437). It lacks ø and Ø: they become ö and Ö; any other
// character it lacks becomes "?".
std::string Windows1252ToPc8(std::string_view text);
