// Sixteen bytes or units at once: SSE2 where the target has it, a plain loop beside it.
#include "text/byte_blocks.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#define TALLOX_SSE2 1
#include <emmintrin.h>
#endif

namespace {

// A unit that Windows-1252 holds as the byte of the same number.
constexpr bool IsOwnWindows1252Byte(unsigned unit)
{
    return unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF);
}

constexpr bool IsLineEndOrZero(char c)
{
    return c == '\n' || c == '\r' || c == '\0';
}

#ifdef TALLOX_SSE2
__m128i Load(const char* in)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
}

// The index of the first set bit of a 16-bit mask, 16 when none is set.
std::size_t FirstOf16(int mask)
{
    return static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask) | 0x10000u));
}

// Eight units, byte-swapped first when big-endian: their low bytes into lowBytes, and each
// lane all ones where the unit is its own Windows-1252 byte (no high byte, not U+0080..U+009F).
__m128i OwnBytes(__m128i units, bool bigEndian, __m128i& lowBytes)
{
    if (bigEndian)
        units = _mm_or_si128(_mm_slli_epi16(units, 8), _mm_srli_epi16(units, 8));
    lowBytes = _mm_and_si128(units, _mm_set1_epi16(0x00FF));
    const __m128i noHighByte = _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFF00))), _mm_setzero_si128());
    const __m128i c1 = _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFFE0))), _mm_set1_epi16(0x0080));
    return _mm_andnot_si128(c1, noHighByte);
}
#endif

}  // namespace

namespace plain {

std::size_t FirstNonAsciiOf16(const char* in)
{
    std::size_t k = 0;
    while (k < kByteBlock && static_cast<unsigned char>(in[k]) < 0x80)
        ++k;
    return k;
}

std::size_t NarrowWindows1252UnitsOf16(const char* in, bool bigEndian, char* out)
{
    const std::size_t low = bigEndian ? 1 : 0;
    std::size_t k = 0;
    for (; k < kByteBlock; ++k) {
        const unsigned unit = static_cast<unsigned char>(in[2 * k + low]) |
                              static_cast<unsigned>(static_cast<unsigned char>(in[2 * k + 1 - low])) << 8;
        if (!IsOwnWindows1252Byte(unit))
            break;
        out[k] = static_cast<char>(unit);
    }
    return k;
}

std::size_t FindLineEndOrZero(std::string_view text, std::size_t from)
{
    while (from < text.size() && !IsLineEndOrZero(text[from]))
        ++from;
    return from;
}

std::size_t CountByte(std::string_view text, char byte)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), byte));
}

}  // namespace plain

#ifndef TALLOX_SSE2

std::size_t FirstNonAsciiOf16(const char* in)
{
    return plain::FirstNonAsciiOf16(in);
}

std::size_t NarrowWindows1252UnitsOf16(const char* in, bool bigEndian, char* out)
{
    return plain::NarrowWindows1252UnitsOf16(in, bigEndian, out);
}

std::size_t FindLineEndOrZero(std::string_view text, std::size_t from)
{
    return plain::FindLineEndOrZero(text, from);
}

std::size_t CountByte(std::string_view text, char byte)
{
    return plain::CountByte(text, byte);
}

#else

std::size_t FirstNonAsciiOf16(const char* in)
{
    return FirstOf16(_mm_movemask_epi8(Load(in)));
}

std::size_t NarrowWindows1252UnitsOf16(const char* in, bool bigEndian, char* out)
{
    __m128i lowFirst;
    __m128i lowSecond;
    const __m128i ownFirst = OwnBytes(Load(in), bigEndian, lowFirst);
    const __m128i ownSecond = OwnBytes(Load(in + 16), bigEndian, lowSecond);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(lowFirst, lowSecond));
    return FirstOf16(~_mm_movemask_epi8(_mm_packs_epi16(ownFirst, ownSecond)) & 0xFFFF);
}

std::size_t FindLineEndOrZero(std::string_view text, std::size_t from)
{
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i zero = _mm_setzero_si128();
    for (; from + kByteBlock <= text.size(); from += kByteBlock) {
        const __m128i bytes = Load(text.data() + from);
        const __m128i ends =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)), _mm_cmpeq_epi8(bytes, zero));
        if (const int mask = _mm_movemask_epi8(ends); mask != 0)
            return from + FirstOf16(mask);
    }
    return plain::FindLineEndOrZero(text, from);
}

// Each byte lane counts up to 255 blocks before the lanes are summed.
std::size_t CountByte(std::string_view text, char byte)
{
    const __m128i wanted = _mm_set1_epi8(byte);
    std::size_t count = 0;
    std::size_t i = 0;
    while (i + kByteBlock <= text.size()) {
        const std::size_t blocks = std::min<std::size_t>((text.size() - i) / kByteBlock, 255);
        __m128i lanes = _mm_setzero_si128();
        for (std::size_t b = 0; b < blocks; ++b, i += kByteBlock)
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(Load(text.data() + i), wanted));
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_extract_epi16(sums, 0) + _mm_extract_epi16(sums, 4));
    }
    return count + plain::CountByte(text.substr(i), byte);
}

#endif
