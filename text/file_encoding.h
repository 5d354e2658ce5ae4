// Recognising the encoding of a file's bytes, and reading them as engine text (Windows-1252).
#pragma once

#include "text/large_buffer.h"

#include <cstddef>
#include <optional>
#include <string_view>

enum class TextEncoding { Windows1252, Utf8, Utf8WithBom, Utf16LE, Utf16BE };

// The name shown to people: "Windows-1252", "UTF-8", "UTF-8 with BOM", "UTF-16LE", "UTF-16BE".
const char* TextEncodingName(TextEncoding encoding);

// A byte-order mark decides; without one, bytes that are valid UTF-8 throughout and hold
// at least one multi-byte sequence are UTF-8; anything else is Windows-1252. The UTF-8
// test stops at the first byte that breaks it, so most Windows-1252 files cost little.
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
