// Sixteen bytes at once: SSE2 where the target has it, a plain loop beside it.
#include "text/byte_blocks.h"

std::size_t plain::FindLineEndOrZero(std::string_view text, std::size_t from)
{
    while (from < text.size() && text[from] != '\n' && text[from] != '\r' && text[from] != '\0')
        ++from;
    return from;
}

#ifndef TALLOX_SSE2

std::size_t FindLineEndOrZero(std::string_view text, std::size_t from)
{
    return plain::FindLineEndOrZero(text, from);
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

#endif
