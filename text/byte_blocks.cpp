// Sixteen bytes at once: SSE2 where the target has it, a plain loop beside it.
#include "text/byte_blocks.h"

std::size_t plain::FindLineEndOrZero(std::string_view text, std::size_t from)
{
    while (from < text.size() && !IsLineEndOrZero(text[from]))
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
    for (; from + kByteBlock <= text.size(); from += kByteBlock)
        if (const unsigned mask = sse2::LineEndsOf16(text.data() + from); mask != 0)
            return from + sse2::FirstOf16(static_cast<int>(mask));
    return plain::FindLineEndOrZero(text, from);
}

#endif
