// Tests on sixteen bytes or sixteen UTF-16 units at once: SSE2 on x86-64 (its baseline, so
// no check at run time), a plain loop with the same results elsewhere.
#pragma once

#include <cstddef>
#include <string_view>

inline constexpr std::size_t kByteBlock = 16;

// The index of the first byte with its high bit set among in[0, 16); 16 when all are ASCII.
std::size_t FirstNonAsciiOf16(const char* in);

// The 16 units at in (32 bytes, little-endian unless bigEndian) narrowed to one byte each
// into out, as far as they run without a unit that is not its own Windows-1252 byte
// (a unit up to U+007F or from U+00A0 to U+00FF); the number of such leading units. Up to
// 16 bytes of out may be written, beyond the count too.
std::size_t NarrowWindows1252UnitsOf16(const char* in, bool bigEndian, char* out);

// The index of the first CR, LF or zero byte at or after from; text.size() when none.
std::size_t FindLineEndOrZero(std::string_view text, std::size_t from);

// How many bytes of text are byte.
std::size_t CountByte(std::string_view text, char byte);

// The plain loops the four use without SSE2, with the same results; here so the tests can
// hold each SSE2 kernel against its loop on every target.
namespace plain {
std::size_t FirstNonAsciiOf16(const char* in);
std::size_t NarrowWindows1252UnitsOf16(const char* in, bool bigEndian, char* out);
std::size_t FindLineEndOrZero(std::string_view text, std::size_t from);
std::size_t CountByte(std::string_view text, char byte);
}  // namespace plain
