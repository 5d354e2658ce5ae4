// Recognising the encoding of a file's bytes, and reading them as engine text (Windows-1252).
#pragma once

#include "text/large_buffer.h"

#include <cstddef>
#include <optional>
#include <string_view>

enum class TextEncoding { Windows1252, Utf8, Utf8WithBom, Utf16LE, Utf16BE };

// The bytes at a file's start that tell UTF-16 without a byte-order mark, and a file
// that is no text at all, by their NUL bytes: enough lines for a pattern, cheap to read.
inline constexpr std::size_t kRecognitionPrefix = 4096;

// The name shown to people: "Windows-1252", "UTF-8", "UTF-8 with BOM", "UTF-16LE", "UTF-16BE".
const char* TextEncodingName(TextEncoding encoding);

// A byte-order mark decides; without one, UTF-16 shows in the first kRecognitionPrefix
// bytes when NUL is most of the bytes on one side of each pair and rare on the other
// (the high byte of every character up to U+00FF, Danish letters included, is NUL);
// bytes that are valid UTF-8 throughout and hold at least one multi-byte sequence are
// UTF-8; anything else is Windows-1252. Text without NUL bytes is never taken for UTF-16.
// The UTF-8 test stops at the first byte that breaks it, so most Windows-1252 files cost little.
TextEncoding RecogniseEncoding(std::string_view bytes);

// A file's bytes as engine text.
struct DecodedText {
    LargeString Text;          // Windows-1252, without the byte-order mark
    TextEncoding Encoding;     // what the bytes were read as
    std::size_t Replaced = 0;  // characters Windows-1252 lacks and broken sequences, each now one "?"
};

// Reads bytes as given, or as recognised when given is unset. A byte-order mark of the
// given encoding is dropped (and UTF-8 reported as "with BOM"). Windows-1252 bytes are
// taken as they are, without a copy; broken UTF-8 or UTF-16 gives a "?" per broken
// sequence, an odd last byte of UTF-16 included.
DecodedText DecodeToWindows1252(LargeString bytes, std::optional<TextEncoding> given = std::nullopt);
