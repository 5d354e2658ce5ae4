// Sixteen bytes at once: SSE2 where the target has it, a plain loop beside it.
#include "text/byte_blocks.h"

#include <algorithm>

std::size_t plain::FindLineEndOrZero(std::string_view text, std::size_t from)
{
    while (from < text.size() && text[from] != '\n' && text[from] != '\r' && text[from] != '\0')
        ++from;
    return from;
}

std::size_t plain::CountByte(std::string_view text, char byte)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), byte));
}

#ifndef TALLOX_SSE2

std::size_t FindLineEndOrZero(std::string_view text, std::size_t from)
{
    return plain::FindLineEndOrZero(text, from);
}

std::size_t CountByte(std::string_view text, char byte)
{
    return plain::CountByte(text, byte);
}

#else

std::size_t FindLineEndOrZero(std::string_view text, std::size_t from)
{
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i zero = _mm_setzero_si128();
    for (; from + kByteBlock <= text.size(); from += kByteBlock) {
        const __m128i bytes = sse2::Load(text.data() + from);
        const __m128i ends =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)), _mm_cmpeq_epi8(bytes, zero));
        if (const int mask = _mm_movemask_epi8(ends); mask != 0)
            return from + sse2::FirstOf16(mask);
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
        const std::size_t run = std::min<std::size_t>((text.size() - i) / kByteBlock, 255);
        __m128i lanes = _mm_setzero_si128();
        for (std::size_t b = 0; b < run; ++b, i += kByteBlock)
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(sse2::Load(text.data() + i), wanted));
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_extract_epi16(sums, 0) + _mm_extract_epi16(sums, 4));
    }
    return count + plain::CountByte(text.substr(i), byte);
}

#endif
